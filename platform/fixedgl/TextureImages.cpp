/*
 * Converts client pixels to packed RGBA, uploads them as GLES textures and finds recent textures
 * again by their texels. RgbaFromClientBytes makes the bytes that RecentImages::Find takes over;
 * Find returns the texture of an equal entry or uploads a new one. Uploads need the GLES functions
 * loaded and the context current.
 */
#include "platform/fixedgl/TextureImages.h"

#include <algorithm>

#include "platform/fixedgl/Gles3.h"

namespace FixedGL {

// Rgba must hold Width * Height * 4 bytes, as GL reads that many from it. The new texture stays
// bound; ApplyDrawState binds the one it needs before drawing.
TextureImage::TextureImage(int Width, int Height, const std::vector<std::uint8_t>& Rgba)
{
    gles.GenTextures(1, &FTexture);
    gles.BindTexture(GL_TEXTURE_2D, FTexture);
    gles.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gles.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, Rgba.data());
    // Filters and wrapping come from the layer's sampler; one level, so no mipmaps are looked for.
    gles.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

TextureImage::~TextureImage()
{
    if (gles.DeleteTextures) gles.DeleteTextures(1, &FTexture);
}

std::vector<std::uint8_t> RgbaFromClientBytes(int Width, int Height, int ComponentsPerPixel, const void* Pixels,
                                              int Alignment, bool KeepAlpha)
{
    const std::size_t width = static_cast<std::size_t>(std::max(Width, 0));
    const std::size_t height = static_cast<std::size_t>(std::max(Height, 0));
    std::vector<std::uint8_t> rgba(width * height * 4, 0);
    if (!Pixels) return rgba;
    const auto* bytes = static_cast<const std::uint8_t*>(Pixels);
    const std::size_t components = static_cast<std::size_t>(ComponentsPerPixel);
    const std::size_t alignment = static_cast<std::size_t>(Alignment);
    // Rounds a row up to the alignment: 3 RGB pixels take 9 bytes, and (9 + 3) / 4 * 4 = 12 at
    // alignment 4, so 3 bytes of padding are skipped.
    const std::size_t rowBytes = (width * components + alignment - 1) / alignment * alignment;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = bytes + y * rowBytes;
        std::uint8_t* out = &rgba[y * width * 4];
        for (std::size_t x = 0; x < width; ++x, row += components, out += 4) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
            out[3] = components == 4 && KeepAlpha ? row[3] : 255;
        }
    }
    return rgba;
}

std::shared_ptr<const TextureImage> RecentImages::Find(int Width, int Height, std::vector<std::uint8_t>&& Rgba)
{
    // The sizes are compared first, so texels are looked at only for an image of the same shape.
    const auto same = [&](const Entry& E) { return E.Width == Width && E.Height == Height && E.Rgba == Rgba; };
    const auto found = std::find_if(FEntries.begin(), FEntries.end(), same);
    if (found != FEntries.end()) {
        Entry entry = std::move(*found);
        FEntries.erase(found);
        FEntries.push_front(std::move(entry));
    } else {
        // The upload reads Rgba, so it must come before the bytes are moved into the entry.
        auto image = std::make_shared<const TextureImage>(Width, Height, Rgba);
        FEntries.push_front({Width, Height, std::move(Rgba), std::move(image)});
        DropOldestBeyondLimits();
    }
    return FEntries.front().Image;
}

// Adds up texels from the newest on and cuts at the first entry over a limit, with all older ones.
// Images of 40, 20 and 10 MiB reach 70 at the third, which goes. A dropped texture lives on while
// someone else holds its pointer.
void RecentImages::DropOldestBeyondLimits()
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        bytes += FEntries[i].Rgba.size();
        if (i > 0 && (i >= MaxImages || bytes > MaxBytes)) {
            FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(i), FEntries.end());
            return;
        }
    }
}

}  // namespace FixedGL
