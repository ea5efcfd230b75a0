// Two pictures of the same size compared pixel by pixel on red, green and blue (the layer writes
// alpha 1 where GL keeps the material's alpha, which no window shows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelDifference {
    int Pixels = 0;      // pixels with a channel more than the tolerance apart
    int Largest = 0;     // the largest difference of a channel anywhere
    std::string First;   // where the first such pixel is and what each picture has there
};

// Rgba pictures, 4 bytes a pixel, Width pixels a row.
PixelDifference ComparePictures(const std::vector<std::uint8_t>& Expected, const std::vector<std::uint8_t>& Actual,
                                int Width, int Tolerance);

// Writes an RGBA picture, bottom row first as GL reads it, as a binary PPM file, top row first.
void WritePpm(const std::string& Path, const std::vector<std::uint8_t>& Rgba, int Width, int Height);
