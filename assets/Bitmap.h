// Pictures in memory and our own Windows bitmap writer: 24-bit pixels or 8-bit palette indices,
// uncompressed, rows bottom first and padded to four bytes, as every bitmap reader expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRgb {
    float R = 0, G = 0, B = 0;  // 0..1
};

TRgb Mix(TRgb A, TRgb B, float T);
TRgb Scale(TRgb C, float K);
TRgb Rgb(int R, int G, int B);  // from 0..255
std::uint8_t ToByte(float V);     // 0..1 to 0..255, clamped

// Row 0 is the bottom row, so a texture coordinate t = 0 addresses row 0.
struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<TRgb> Pixels;

    TRgbImage(int W, int H) : Width(W), Height(H), Pixels(static_cast<std::size_t>(W) * H) {}
    TRgb& At(int X, int Y) { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
    TRgb At(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y) * Width + X]; }
};

struct TPaletteImage {
    int Width = 0;
    int Height = 0;
    std::vector<TRgb> Palette;  // at most 256 entries
    std::vector<std::uint8_t> Indices;

    TPaletteImage(int W, int H) : Width(W), Height(H), Indices(static_cast<std::size_t>(W) * H) {}
    std::uint8_t& At(int X, int Y) { return Indices[static_cast<std::size_t>(Y) * Width + X]; }
    std::uint8_t At(int X, int Y) const { return Indices[static_cast<std::size_t>(Y) * Width + X]; }
};

std::vector<std::uint8_t> EncodeBmp24(const TRgbImage& Image);
std::vector<std::uint8_t> EncodeBmp8(const TPaletteImage& Image);

// Throws std::runtime_error naming the file when it cannot be written completely.
void WriteFileBytes(const std::string& Path, const std::vector<std::uint8_t>& Bytes);
