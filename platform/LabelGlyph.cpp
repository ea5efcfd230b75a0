/*
 * Converts a label's window units to drawable pixels and enlarges the glyph bitmap by the whole
 * factor LabelBox picks.
 */
#include "platform/LabelGlyph.h"

#include <algorithm>
#include <cmath>

const std::uint8_t DigitOneGlyph[GlyphHeight] = {0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x60, 0x20, 0x00, 0x00};

TLabelBox LabelBox(const TLabel& Label, int ClientHeight, float Scale)
{
    TLabelBox box;
    box.X = static_cast<int>(Label.Left * Scale);
    box.Width = static_cast<int>(Label.Width * Scale);
    box.Height = static_cast<int>(Label.Height * Scale);
    // Top counts down, Y counts up: client height 600, Top 10 and Height 20 at scale 1 give 570.
    box.Y = ClientHeight - static_cast<int>(Label.Top * Scale) - box.Height;
    // A scale below 0.5 would round to 0 and leave ScaledGlyph's bitmap empty.
    box.GlyphFactor = std::max(1, static_cast<int>(std::lround(Scale)));
    return box;
}

std::vector<std::uint8_t> ScaledGlyph(int Factor)
{
    std::vector<std::uint8_t> bits(static_cast<size_t>(Factor) * GlyphHeight * Factor, 0);
    // At factor 2, column 5 reads source mask 0x20 and sets 0x04 in the row's first byte.
    for (int row = 0; row < GlyphHeight * Factor; ++row)
        for (int column = 0; column < GlyphWidth * Factor; ++column)
            if (DigitOneGlyph[row / Factor] & (0x80 >> (column / Factor)))
                bits[static_cast<size_t>(row * Factor + column / 8)] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
    return bits;
}

void ColorOf(TColor Color, std::uint8_t Rgb[3])
{
    Rgb[0] = static_cast<std::uint8_t>(Color & 0xFF);
    Rgb[1] = static_cast<std::uint8_t>((Color >> 8) & 0xFF);
    Rgb[2] = static_cast<std::uint8_t>((Color >> 16) & 0xFF);
}
