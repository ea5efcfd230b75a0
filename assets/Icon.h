// The program's icon: a cut through the two-level building, with its stair flight, a door and the
// ring that turns at the centre of the view. Drawn once as filled outlines, written both as a
// scalable SVG and, through our own rasteriser, as the PNG sizes that menus ask for.
#pragma once

#include <string>
#include <vector>

#include "assets/Bitmap.h"
#include "assets/Png.h"

// The outlines' coordinates: x right, y down, on a square of this side.
constexpr float IconCanvasSize = 256;

struct TIconPoint {
    float X = 0, Y = 0;
};

// Filled by the even-odd rule across all its contours, so a contour inside another cuts a hole.
struct TIconShape {
    std::vector<std::vector<TIconPoint>> Contours;
    TRgb Fill;
};

// In painting order, the background first.
std::vector<TIconShape> DrawIcon();

std::string FormatSvg(const std::vector<TIconShape>& Shapes);

// Size x Size pixels, transparent where no shape is; edges anti-aliased by their covered area.
TRgbaImage RasterizeIcon(const std::vector<TIconShape>& Shapes, int Size);
