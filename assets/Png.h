// The PNG writer of the icon and of the glTF samples' skin: 8-bit RGBA, by stb's image writer.
#pragma once

#include <cstdint>
#include <vector>

// Row 0 is the top row, as in PNG and SVG; four bytes a pixel, red, green, blue, alpha.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;

    TRgbaImage(int W, int H) : Width(W), Height(H), Bytes(static_cast<std::size_t>(W) * H * 4) {}
};

std::vector<std::uint8_t> EncodePng(const TRgbaImage& Image);
