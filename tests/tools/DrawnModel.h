// A converted model drawn by the program's own model and texture code on the offscreen GL context.
#pragma once

#include <cstdint>
#include <string>

// The ".gms" file Model, loaded and drawn as the walk-through loads and draws a model, in a 64 x 64
// view, textured with the bitmap file as the walk-through textures its animated model: the colours
// (0xRRGGBB) at the middle of the view's upper and lower halves.
struct DrawnHalves {
    std::uint32_t Upper = 0, Lower = 0;
};
DrawnHalves DrawTextured(const std::string& Model, const std::string& Bitmap);
