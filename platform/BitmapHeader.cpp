#include "platform/BitmapHeader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

namespace {
std::int64_t LittleEndian(std::string_view Bytes, std::size_t Offset, int Size)
{
    std::uint64_t value = 0;
    for (int i = Size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(Bytes[Offset + i]);
    return static_cast<std::int64_t>(value);
}

constexpr std::size_t FileHeaderSize = 14;
constexpr std::int64_t CoreHeaderSize = 12;      // OS/2 1.x: 16-bit sizes, never compressed
constexpr std::int64_t InfoHeaderSize = 40;      // Windows, and every later header that extends it
constexpr std::int64_t Os2InfoHeaderSize = 64;   // OS/2 2.x: its method 3 is Huffman coding, not bit fields

enum TCompression : std::int64_t { Uncompressed = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3 };

// The compression methods read, each with the bits a pixel may have under it.
struct TCompressionMethod {
    TCompression Method;
    std::array<std::int64_t, 6> BitCounts;  // unused places are 0
};
constexpr TCompressionMethod CompressionMethods[] = {
    {Uncompressed, {1, 4, 8, 16, 24, 32}},
    {RunLength8, {8}},
    {RunLength4, {4}},
    {BitFields, {16, 32}},
};

// What the headers say, as far as the checks below need it.
struct TBitmapHeader {
    std::int64_t HeaderSize = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;  // rows; the file stores a negative height for rows top row first
    std::int64_t BitCount = 0;
    std::int64_t Compression = Uncompressed;
    std::int64_t PixelOffset = 0;  // where the pixel data starts in the file
};

// The headers of a file of FileSize bytes, from Start: its first FileHeaderSize + InfoHeaderSize bytes,
// or all of it when it is shorter.
TBitmapHeader ReadHeader(std::string_view Start, std::uint64_t FileSize)
{
    if (Start.size() < FileHeaderSize + 4 || Start[0] != 'B' || Start[1] != 'M') NotABitmap();
    TBitmapHeader header;
    header.PixelOffset = LittleEndian(Start, 10, 4);
    header.HeaderSize = LittleEndian(Start, 14, 4);
    const bool core = header.HeaderSize == CoreHeaderSize;
    if ((!core && header.HeaderSize < InfoHeaderSize) ||
        static_cast<std::uint64_t>(header.HeaderSize) > FileSize - FileHeaderSize)
        NotABitmap();
    if (core) {
        header.Width = LittleEndian(Start, 18, 2);
        header.Height = LittleEndian(Start, 20, 2);
        header.BitCount = LittleEndian(Start, 24, 2);
    } else {
        header.Width = static_cast<std::int32_t>(LittleEndian(Start, 18, 4));
        header.Height = std::llabs(static_cast<std::int32_t>(LittleEndian(Start, 22, 4)));
        header.BitCount = LittleEndian(Start, 28, 2);
        header.Compression = LittleEndian(Start, 30, 4);
    }
    return header;
}

bool RunLengthEncoded(const TBitmapHeader& Header)
{
    return Header.Compression == RunLength8 || Header.Compression == RunLength4;
}

std::int64_t RowBytes(const TBitmapHeader& Header) { return (Header.Width * Header.BitCount + 31) / 32 * 4; }

bool KnownCompression(const TBitmapHeader& Header)
{
    // 0 fills the table's unused places and is never a bit count.
    if (Header.BitCount == 0 || (Header.HeaderSize == Os2InfoHeaderSize && Header.Compression == BitFields)) return false;
    for (const TCompressionMethod& method : CompressionMethods)
        if (method.Method == Header.Compression)
            return std::find(method.BitCounts.begin(), method.BitCounts.end(), Header.BitCount) != method.BitCounts.end();
    return false;
}

// Whether the file holds the pixels its header claims: every row of an uncompressed image, and for
// run-length encoding at least one byte for every MaxRunLengthExpansion pixels.
bool PixelsFitInFile(const TBitmapHeader& Header, std::uint64_t FileSize)
{
    const auto size = static_cast<std::int64_t>(FileSize);
    if (Header.PixelOffset < static_cast<std::int64_t>(FileHeaderSize) + Header.HeaderSize || Header.PixelOffset > size)
        return false;
    const std::int64_t dataBytes = size - Header.PixelOffset;
    if (RunLengthEncoded(Header)) return Header.Width * Header.Height <= MaxRunLengthExpansion * dataBytes;
    return Header.Height <= dataBytes / RowBytes(Header);
}

// The headers are checked before a decoder reads the file: SDL would allocate the whole surface a
// header claims before it finds that the file is too short for it, decode an unknown compression
// method as if it were none, and decode run-length codes into pixels of any size. Start is the start
// of a file of FileSize bytes, as ReadHeader takes it.
TBitmapHeader CheckedHeader(std::string_view Start, std::uint64_t FileSize)
{
    const TBitmapHeader header = ReadHeader(Start, FileSize);
    if (header.Width <= 0 || header.Height <= 0 || !KnownCompression(header) || !PixelsFitInFile(header, FileSize))
        NotABitmap();
    if (header.Width * header.Height > MaxBitmapPixels) throw EOutOfMemory("Out of memory");
    return header;
}

// Bytes from the start of the file to the end of its picture, for a header that passed the checks:
// the headers and palette, then the pixel rows, or for run-length encoding as many bytes as codes
// can take without codes that do nothing. Anything after them is not part of the picture.
std::uint64_t PictureLength(const TBitmapHeader& Header, std::uint64_t FileSize)
{
    const std::int64_t pixelBytes = RunLengthEncoded(Header) ? MaxRunLengthBytes(Header.Width, Header.Height)
                                                             : Header.Height * RowBytes(Header);
    return std::min(static_cast<std::uint64_t>(Header.PixelOffset + pixelBytes), FileSize);
}
}  // namespace

void NotABitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

std::uint64_t CheckedPictureLength(std::string_view Start, std::uint64_t FileSize)
{
    return PictureLength(CheckedHeader(Start, FileSize), FileSize);
}
