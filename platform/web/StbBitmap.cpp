#include "platform/web/StbBitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/BitmapHeader.h"
#include "platform/Exceptions.h"

// stb_image's functions are made here, private to this file, for bitmaps alone and from memory.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace {
struct StbDeleter {
    void operator()(stbi_uc* Pixels) const { stbi_image_free(Pixels); }
};

std::uint32_t LittleEndian(std::string_view Bytes, std::size_t Offset, int Size)
{
    std::uint32_t value = 0;
    for (int i = Size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(Bytes[Offset + i]);
    return value;
}

// The colours a palette image may name: those its palette holds in the file (the bytes between the
// headers and the pixels, which stb reads) and those its header counts (which SDL reads), whichever
// are fewer. Picture has passed the header checks, so its headers are all there.
std::int64_t PaletteColours(std::string_view Picture, std::uint32_t HeaderSize, int BitCount)
{
    const bool core = HeaderSize == 12;
    const std::int64_t entry = core ? 3 : 4;
    const std::int64_t inFile = (static_cast<std::int64_t>(LittleEndian(Picture, 10, 4)) - 14 - HeaderSize) / entry;
    const std::int64_t counted = core ? 0 : LittleEndian(Picture, 46, 4);
    const std::int64_t allowed = counted > 0 && counted < (std::int64_t(1) << BitCount) ? counted : std::int64_t(1) << BitCount;
    return std::min(inFile, allowed);
}

int BitCount(std::uint32_t Mask)
{
    int count = 0;
    for (; Mask; Mask &= Mask - 1) ++count;
    return count;
}

// The bits each of red, green and blue has in the file's pixels: fewer than 8 only in 16-bit pixels
// and in bit fields.
std::array<int, 3> ChannelBits(std::string_view Picture)
{
    if (LittleEndian(Picture, 14, 4) == 12) return {8, 8, 8};
    const int bitCount = static_cast<int>(LittleEndian(Picture, 28, 2));
    if (LittleEndian(Picture, 30, 4) == 3)
        return {BitCount(LittleEndian(Picture, 54, 4)), BitCount(LittleEndian(Picture, 58, 4)), BitCount(LittleEndian(Picture, 62, 4))};
    if (bitCount == 16) return {5, 5, 5};
    return {8, 8, 8};
}

// stb widens a channel of fewer than 8 bits by repeating its bits (5 bits of 4 give 33), SDL by
// scaling it down from 255 (4 of 31 gives 32): the same channel value, SDL's way. stb keeps the
// channel's own bits as the top bits of its byte.
void WidenChannelsAsSdlDoes(std::uint8_t* Pixels, std::size_t Count, const std::array<int, 3>& Bits)
{
    for (int channel = 0; channel < 3; ++channel) {
        const int bits = Bits[static_cast<std::size_t>(channel)];
        if (bits >= 8 || bits <= 0) continue;
        const int top = (1 << bits) - 1;
        for (std::size_t i = static_cast<std::size_t>(channel); i < Count * 3; i += 3)
            Pixels[i] = static_cast<std::uint8_t>((Pixels[i] >> (8 - bits)) * 255 / top);
    }
}

// Refuses a palette image that names a colour its palette does not hold.
void CheckPaletteIndices(std::string_view Picture)
{
    const std::uint32_t headerSize = LittleEndian(Picture, 14, 4);
    const bool core = headerSize == 12;
    const int bitCount = static_cast<int>(LittleEndian(Picture, core ? 24 : 28, 2));
    if (bitCount > 8) return;
    const std::int64_t width = core ? LittleEndian(Picture, 18, 2) : static_cast<std::int32_t>(LittleEndian(Picture, 18, 4));
    std::int64_t height = core ? LittleEndian(Picture, 20, 2) : static_cast<std::int32_t>(LittleEndian(Picture, 22, 4));
    height = std::llabs(height);
    const std::int64_t colours = PaletteColours(Picture, headerSize, bitCount);
    const std::size_t rowBytes = static_cast<std::size_t>((width * bitCount + 31) / 32 * 4);
    const std::size_t offset = LittleEndian(Picture, 10, 4);
    for (std::int64_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(Picture.data()) + offset + static_cast<std::size_t>(y) * rowBytes;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::int64_t bit = x * bitCount;
            const int index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1 << bitCount) - 1);
            if (index >= colours) NotABitmap();
        }
    }
}
}  // namespace

TBitmapRGB DecodeBitmapWithStb(std::string_view Bytes, TRowOrder Order)
{
    const std::uint64_t length = CheckedPictureLength(Bytes, Bytes.size());
    if (length > static_cast<std::uint64_t>(INT32_MAX)) NotABitmap();
    const std::string_view picture = Bytes.substr(0, static_cast<std::size_t>(length));
    const std::uint32_t compression = LittleEndian(picture, 14, 4) == 12 ? 0 : LittleEndian(picture, 30, 4);
    if (compression == 1 || compression == 2) NotABitmap();  // stb reads no run-length codes
    CheckPaletteIndices(picture);

    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, StbDeleter> decoded(stbi_load_from_memory(
        reinterpret_cast<const stbi_uc*>(picture.data()), static_cast<int>(picture.size()), &width, &height, &channels, 3));
    if (!decoded && std::strcmp(stbi_failure_reason(), "outofmem") == 0) throw EOutOfMemory("Out of memory");
    if (!decoded) NotABitmap();

    WidenChannelsAsSdlDoes(decoded.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ChannelBits(picture));

    TBitmapRGB image;
    image.Width = width;
    image.Height = height;
    image.Stride = RowStride(width);
    image.Pixels.resize(image.Stride * static_cast<std::size_t>(height));
    // stb gives the top row first, whichever way the file stores them.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const int targetRow = Order == TRowOrder::TopRowFirst ? y : height - 1 - y;
        std::memcpy(image.Pixels.data() + static_cast<std::size_t>(targetRow) * image.Stride,
                    decoded.get() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return image;
}
