/*
 * Turns the base-colour picture of one glTF material into a small bottom-up 24-bit bitmap.
 * GltfSkinBitmap follows a chain of indices, from the triangle counts to a material, its texture,
 * that texture's image and the image's bytes, and refuses the file at the first broken link. The
 * picture's signature and size are checked from its header before the pixels are decoded. The
 * decoded pixels are then scaled to the sides SkinSide gives, flipped and encoded.
 */
#include "tools/GltfTexture.h"

#include <cmath>
#include <memory>

#include <stb_image.h>
#include <stb_image_resize.h>

#include "assets/Bitmap.h"
#include "tools/GltfAccessors.h"
#include "tools/GltfFile.h"

namespace {
// Must itself be a power of two, since SkinSide returns it unrounded for larger sizes.
constexpr int LargestSide = 256;
// A picture of more pixels is refused before it is decoded: 64 million pixels take 192 MB.
constexpr std::int64_t MaxPicturePixels = std::int64_t(1) << 26;


// Index is not checked here; GltfSkinBitmap calls this only once it has checked it against the
// material list.
std::string MaterialName(const TGltfFile& File, int Index)
{
    const std::string& name = File.Model.materials[std::size_t(Index)].name;
    return "material " + std::to_string(Index) + (name.empty() ? "" : " \"" + name + "\"");
}

// The map runs in ascending order and only a larger count replaces the choice, so a tie goes to
// the lower number: counts {0: 5, 1: 9, 2: 9} give 1. The result is -1 for an empty map, and also
// when the triangles without a material win or tie.
int MostUsedMaterial(const std::map<int, std::size_t>& TrianglesPerMaterial)
{
    int most = -1;
    std::size_t count = 0;
    for (const auto& [material, triangles] : TrianglesPerMaterial)
        if (triangles > count) most = material, count = triangles;
    return most;
}

// The picture's bytes as they are in its file or buffer view.
std::string_view PictureBytes(const TGltfFile& File, const tinygltf::Image& Image, const std::string& Source)
{
    if (Image.bufferView >= 0) return GltfBufferViewBytes(File, Image.bufferView, Source);
    if (Image.image.empty()) Refuse(File, "The " + Source + " is missing or cannot be read");
    // The view borrows the model's storage, so it is good only while File is alive and unchanged.
    return {reinterpret_cast<const char*>(Image.image.data()), Image.image.size()};
}

bool IsPngOrJpeg(std::string_view Bytes)
{
    // stb_image also decodes formats such as BMP and GIF, so the signature is what limits pictures
    // to PNG and JPEG. Data shorter than a signature simply compares unequal.
    return Bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) || Bytes.substr(0, 3) == "\xFF\xD8\xFF";
}

struct TFreePixels {
    void operator()(unsigned char* Pixels) const { stbi_image_free(Pixels); }
};
}  // namespace

int SkinSide(int Size)
{
    // Rounding the logarithm puts the boundary at the geometric middle: between 128 and 256 it
    // lies near 181.02, so 181 gives 128 and 182 gives 256.
    const int side = 1 << std::max(0, int(std::lround(std::log2(double(Size)))));
    return std::min(side, LargestSide);
}

TGltfSkin GltfSkinBitmap(const TGltfFile& File, const std::map<int, std::size_t>& TrianglesPerMaterial)
{
    const tinygltf::Model& model = File.Model;
    const int material = MostUsedMaterial(TrianglesPerMaterial);
    if (material < 0) Refuse(File, "Most triangles have no material, so the model has no base-colour texture");
    if (std::size_t(material) >= model.materials.size())
        Refuse(File, "A mesh names " + std::to_string(material) + ", a material the file does not have");
    const int texture = model.materials[std::size_t(material)].pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0)
        Refuse(File, "The " + MaterialName(File, material) + ", which most triangles use, has no base-colour texture");
    if (std::size_t(texture) >= model.textures.size())
        Refuse(File, "The " + MaterialName(File, material) + " names texture " + std::to_string(texture) + ", which the file does not have");
    const int source = model.textures[std::size_t(texture)].source;
    if (source < 0 || std::size_t(source) >= model.images.size())
        Refuse(File, "Texture " + std::to_string(texture) + " has no PNG or JPEG picture in the file");
    const tinygltf::Image& picture = model.images[std::size_t(source)];
    const std::string label = !picture.name.empty() ? picture.name : picture.uri;
    TGltfSkin skin;
    skin.Source = "image " + std::to_string(source) + (label.empty() ? "" : " \"" + label + "\"");

    const std::string_view bytes = PictureBytes(File, picture, "picture of " + skin.Source);
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so a longer buffer is cut at the largest int.
    const int size = int(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF));
    if (!IsPngOrJpeg(bytes) || !stbi_info_from_memory(data, size, &width, &height, &channels))
        Refuse(File, "The picture of " + skin.Source + " is not a PNG or JPEG picture");
    // Multiplied in 64 bits, because the product of two int sides can overflow an int.
    if (std::int64_t(width) * height > MaxPicturePixels)
        Refuse(File, "The picture of " + skin.Source + " is " + std::to_string(width) + " x " + std::to_string(height) +
                         ", larger than the tool decodes (" + std::to_string(MaxPicturePixels) + " pixels)");
    // The final 3 asks for RGB whatever the file holds, so the buffer has three bytes a pixel even
    // when channels reports 1 or 4.
    const std::unique_ptr<unsigned char, TFreePixels> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 3));
    if (!pixels) Refuse(File, "The picture of " + skin.Source + " cannot be decoded: " + stbi_failure_reason());

    // The sides are rounded separately, so proportions can change: 300 x 100 becomes 256 x 128.
    skin.Width = SkinSide(width);
    skin.Height = SkinSide(height);
    std::vector<unsigned char> scaled(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 3);
    if (skin.Width != width || skin.Height != height) {
        scaled.resize(std::size_t(skin.Width) * std::size_t(skin.Height) * 3);
        // The sRGB variant averages in linear light, which keeps fine detail from darkening. The
        // zero strides mean rows without padding.
        stbir_resize_uint8_srgb(pixels.get(), width, height, 0, scaled.data(), skin.Width, skin.Height, 0, 3,
                                STBIR_ALPHA_CHANNEL_NONE, 0);
    }
    // The picture's first row is its top; the bitmap's row 0 is its bottom.
    TRgbImage image(skin.Width, skin.Height);
    for (int y = 0; y < skin.Height; ++y)
        for (int x = 0; x < skin.Width; ++x) {
            const unsigned char* p = &scaled[(std::size_t(skin.Height - 1 - y) * std::size_t(skin.Width) + std::size_t(x)) * 3];
            image.At(x, y) = Rgb(p[0], p[1], p[2]);
        }
    skin.Bitmap = EncodeBmp24(image);
    return skin;
}
