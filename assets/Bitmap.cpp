/*
 * Encodes pictures held in memory as Windows bitmaps and writes byte buffers to disk. Both
 * encoders begin with Headers, which computes the whole file size in advance, and then append
 * pixels or a palette with indices, padding each row to the same stride that Headers counted. Row
 * 0 is the bottom row in memory and the header's height is positive, so rows go out in memory
 * order without a flip. Colours stay floats until ToByte.
 */
#include "assets/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

TRgb Mix(TRgb A, TRgb B, float T)
{
    // T = 0 gives A; T is not clamped, so values outside 0..1 run past the two colours.
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

TRgb Scale(TRgb C, float K)
{
    return {C.R * K, C.G * K, C.B * K};
}

TRgb Rgb(int R, int G, int B)
{
    return {R / 255.0f, G / 255.0f, B / 255.0f};
}

std::uint8_t ToByte(float V)
{
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(V, 0.0f, 1.0f) * 255.0f));
}

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PixelsPerMetre = 2835;  // 72 dots per inch

void Put16(std::vector<std::uint8_t>& Out, std::uint32_t V)
{
    // The low byte goes first whatever the machine's own byte order: 0x1234 is written as 34 12.
    Out.push_back(static_cast<std::uint8_t>(V));
    Out.push_back(static_cast<std::uint8_t>(V >> 8));
}

void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V)
{
    Put16(Out, V & 0xFFFFu);
    Put16(Out, V >> 16);
}

std::uint32_t RowStride(int Width, int BitsPerPixel)
{
    // Rounds the row up to whole 32-bit words, then counts bytes: 5 pixels of 24 bits are 120
    // bits, (120 + 31) / 32 = 4 words, 16 bytes.
    return ((static_cast<std::uint32_t>(Width) * BitsPerPixel + 31) / 32) * 4;
}

std::vector<std::uint8_t> Headers(int Width, int Height, int BitsPerPixel, std::uint32_t PaletteEntries)
{
    // A palette entry takes four bytes, so pixels start at 54 without a palette and at 54 + 1024 =
    // 1078 with 256 entries.
    const std::uint32_t PixelOffset = FileHeaderSize + InfoHeaderSize + PaletteEntries * 4;
    const std::uint32_t ImageSize = RowStride(Width, BitsPerPixel) * static_cast<std::uint32_t>(Height);
    std::vector<std::uint8_t> Out;
    Out.reserve(PixelOffset + ImageSize);
    // BITMAPFILEHEADER
    Out.push_back('B');
    Out.push_back('M');
    Put32(Out, PixelOffset + ImageSize);
    Put16(Out, 0);
    Put16(Out, 0);
    Put32(Out, PixelOffset);
    // BITMAPINFOHEADER; a positive height stores the bottom row first
    Put32(Out, InfoHeaderSize);
    Put32(Out, static_cast<std::uint32_t>(Width));
    Put32(Out, static_cast<std::uint32_t>(Height));
    Put16(Out, 1);
    Put16(Out, static_cast<std::uint32_t>(BitsPerPixel));
    Put32(Out, 0);  // no compression
    Put32(Out, ImageSize);
    Put32(Out, PixelsPerMetre);
    Put32(Out, PixelsPerMetre);
    Put32(Out, PaletteEntries);
    Put32(Out, 0);
    return Out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const TRgbImage& Image)
{
    std::vector<std::uint8_t> Out = Headers(Image.Width, Image.Height, 24, 0);
    // A width of 5 leaves 16 - 15 = 1 byte of padding; a width divisible by 4 leaves none.
    const std::uint32_t Padding = RowStride(Image.Width, 24) - static_cast<std::uint32_t>(Image.Width) * 3;
    for (int Y = 0; Y < Image.Height; ++Y) {
        for (int X = 0; X < Image.Width; ++X) {
            const TRgb C = Image.At(X, Y);
            Out.push_back(ToByte(C.B));
            Out.push_back(ToByte(C.G));
            Out.push_back(ToByte(C.R));
        }
        Out.insert(Out.end(), Padding, 0);
    }
    return Out;
}

std::vector<std::uint8_t> EncodeBmp8(const TPaletteImage& Image)
{
    if (Image.Palette.empty() || Image.Palette.size() > 256)
        throw std::runtime_error("an 8-bit bitmap needs 1 to 256 palette entries");
    const auto Entries = static_cast<std::uint32_t>(Image.Palette.size());
    // All indices are checked before encoding starts, so a bad picture throws and yields no bytes.
    for (std::uint8_t Index : Image.Indices)
        if (Index >= Entries)
            throw std::runtime_error("a pixel of an 8-bit bitmap names a missing palette entry");
    std::vector<std::uint8_t> Out = Headers(Image.Width, Image.Height, 8, Entries);
    for (const TRgb& C : Image.Palette) {
        Out.push_back(ToByte(C.B));
        Out.push_back(ToByte(C.G));
        Out.push_back(ToByte(C.R));
        Out.push_back(0);
    }
    const std::uint32_t Padding = RowStride(Image.Width, 8) - static_cast<std::uint32_t>(Image.Width);
    for (int Y = 0; Y < Image.Height; ++Y) {
        for (int X = 0; X < Image.Width; ++X)
            Out.push_back(Image.At(X, Y));
        Out.insert(Out.end(), Padding, 0);
    }
    return Out;
}

void WriteFileBytes(const std::string& Path, const std::vector<std::uint8_t>& Bytes)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    // Closing pushes out the last buffered bytes, and a failure there marks the stream, so the
    // test must follow it. A file that could not be opened is caught by the same test.
    File.close();
    if (!File)
        throw std::runtime_error("cannot write " + Path);
}
