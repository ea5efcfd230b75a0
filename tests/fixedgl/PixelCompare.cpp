/*
 * Judges each pixel by its worst colour channel, and writes pictures out without their alpha.
 */
#include "tests/fixedgl/PixelCompare.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {
std::string Describe(const std::uint8_t* P)
{
    return "(" + std::to_string(P[0]) + ", " + std::to_string(P[1]) + ", " + std::to_string(P[2]) + ")";
}
}  // namespace

PixelDifference ComparePictures(const std::vector<std::uint8_t>& Expected, const std::vector<std::uint8_t>& Actual,
                                int Width, int Tolerance)
{
    PixelDifference difference;
    // Only the pixels both pictures have are read, so a shorter or empty one is not overrun.
    const std::size_t count = std::min(Expected.size(), Actual.size()) / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = &Expected[i * 4];
        const std::uint8_t* a = &Actual[i * 4];
        int largest = 0;
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(e[c]) - int(a[c])));
        // Taken before the tolerance check, so Largest also reports differences that are
        // tolerated.
        difference.Largest = std::max(difference.Largest, largest);
        if (largest <= Tolerance) continue;
        // True for the first differing pixel only. With Width 685, pixel 1375 is at (5, 2), rows
        // counted in storage order.
        if (difference.Pixels++ == 0)
            difference.First = "at (" + std::to_string(i % std::size_t(Width)) + ", " +
                               std::to_string(i / std::size_t(Width)) + "): expected " + Describe(e) + ", got " +
                               Describe(a);
    }
    // Replaces the count, because a missing picture would otherwise show 0 differences and pass an
    // upper limit.
    if (Expected.size() != Actual.size()) difference.Pixels = -1;
    return difference;
}

// Rgba must hold Width * Height * 4 bytes.
void WritePpm(const std::string& Path, const std::vector<std::uint8_t>& Rgba, int Width, int Height)
{
    std::ofstream out(Path, std::ios::binary);
    out << "P6 " << Width << " " << Height << " 255\n";
    for (int y = Height - 1; y >= 0; --y)
        for (int x = 0; x < Width; ++x)
            out.write(reinterpret_cast<const char*>(&Rgba[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 4]), 3);
}
