#include "assets/Png.h"

// Kept inside this file, so that a program linking a library with its own copy of the writer (as
// tinygltf may be built) sees no second definition.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <stdexcept>

namespace {

constexpr int BytesPerPixel = 4;

void AppendBytes(void* Context, void* Data, int Size)
{
    auto& Out = *static_cast<std::vector<std::uint8_t>*>(Context);
    const auto* Bytes = static_cast<const std::uint8_t*>(Data);
    Out.insert(Out.end(), Bytes, Bytes + Size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TRgbaImage& Image)
{
    std::vector<std::uint8_t> Out;
    if (!stbi_write_png_to_func(AppendBytes, &Out, Image.Width, Image.Height, BytesPerPixel, Image.Bytes.data(),
                                Image.Width * BytesPerPixel))
        throw std::runtime_error("cannot encode a PNG picture");
    return Out;
}
