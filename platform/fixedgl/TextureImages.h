// Texture images as the layer keeps them: RGBA bytes in a GLES texture of their own, so that a
// display list's image is uploaded once and an image given again outside lists is found again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace FixedGL {

// A GLES texture holding one image, deleted with the object.
class TextureImage {
public:
    TextureImage(int Width, int Height, const std::vector<std::uint8_t>& Rgba);
    ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;
    unsigned Texture() const { return FTexture; }

private:
    unsigned FTexture = 0;
};

// GL client bytes (GL_RGB or GL_RGBA, one byte a component, rows starting at multiples of Alignment)
// as tightly packed RGBA; alpha is 255 unless the data has it and KeepAlpha says the internal format
// keeps it. Null Pixels give zeros, as an image whose texels are never given.
std::vector<std::uint8_t> RgbaFromClientBytes(int Width, int Height, int ComponentsPerPixel, const void* Pixels,
                                              int Alignment, bool KeepAlpha);

// The last images uploaded outside lists, newest first, each with its texels: an image given again
// with the same texels is not uploaded again. Holds at most MaxImages images and MaxBytes of texels
// (besides the newest, however large).
class RecentImages {
public:
    static constexpr std::size_t MaxImages = 16;
    static constexpr std::size_t MaxBytes = 64u << 20;
    std::shared_ptr<const TextureImage> Find(int Width, int Height, std::vector<std::uint8_t>&& Rgba);
    void Clear() { FEntries.clear(); }

private:
    struct Entry {
        int Width, Height;
        std::vector<std::uint8_t> Rgba;
        std::shared_ptr<const TextureImage> Image;
    };
    void DropOldestBeyondLimits();
    std::deque<Entry> FEntries;
};

}  // namespace FixedGL
