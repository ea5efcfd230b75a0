// What every backend's labels draw: where a label's box lies in the client area, and the glyph of its
// caption "1", the only one there is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Label.h"

// The digit "1", GlyphWidth x GlyphHeight bits, bottom row first, drawn from the box's bottom-left
// corner.
constexpr int GlyphWidth = 8, GlyphHeight = 13;
extern const std::uint8_t DigitOneGlyph[GlyphHeight];

// A label's box in drawable pixels, from the client area's bottom-left corner as OpenGL counts, and
// the whole factor its glyph is enlarged by.
struct TLabelBox {
    int X = 0, Y = 0, Width = 0, Height = 0;
    int GlyphFactor = 1;
};

// For a client area ClientHeight pixels high with Scale drawable pixels to a window unit.
TLabelBox LabelBox(const TLabel& Label, int ClientHeight, float Scale);

// The glyph enlarged by a whole factor, each bit a Factor x Factor block; rows of Factor bytes.
std::vector<std::uint8_t> ScaledGlyph(int Factor);

// The label's colour as red, green and blue bytes.
void ColorOf(TColor Color, std::uint8_t Rgb[3]);
