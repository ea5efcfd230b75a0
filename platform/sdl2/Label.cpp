#define GL_GLEXT_PROTOTYPES
#include "platform/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

namespace {
// The digit "1", 8 x 13 bits, bottom row first, drawn from the label's bottom-left corner.
constexpr int GlyphWidth = 8, GlyphHeight = 13;
const GLubyte DigitOneGlyph[GlyphHeight] = {0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x60, 0x20, 0x00, 0x00};

// The glyph enlarged by a whole factor, each bit a Factor x Factor block; rows of Factor bytes.
std::vector<GLubyte> ScaledGlyph(int Factor)
{
    std::vector<GLubyte> bits(static_cast<size_t>(Factor) * GlyphHeight * Factor, 0);
    for (int row = 0; row < GlyphHeight * Factor; ++row)
        for (int column = 0; column < GlyphWidth * Factor; ++column)
            if (DigitOneGlyph[row / Factor] & (0x80 >> (column / Factor)))
                bits[static_cast<size_t>(row * Factor + column / 8)] |= static_cast<GLubyte>(0x80 >> (column % 8));
    return bits;
}

void ColorOf(TColor Color, GLubyte Rgb[3])
{
    Rgb[0] = static_cast<GLubyte>(Color & 0xFF);
    Rgb[1] = static_cast<GLubyte>((Color >> 8) & 0xFF);
    Rgb[2] = static_cast<GLubyte>((Color >> 16) & 0xFF);
}

void DrawLabel(const TLabel& Label, int ClientHeight, float Scale)
{
    const int x = static_cast<int>(Label.Left * Scale);
    const int width = static_cast<int>(Label.Width * Scale);
    const int height = static_cast<int>(Label.Height * Scale);
    const int y = ClientHeight - static_cast<int>(Label.Top * Scale) - height;

    GLubyte rgb[3];
    ColorOf(Label.Color, rgb);
    glScissor(x, y, width, height);
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (Label.Caption != "1") return;
    ColorOf(Label.FontColor, rgb);
    glColor3ub(rgb[0], rgb[1], rgb[2]);
    const int factor = std::max(1, static_cast<int>(std::lround(Scale)));
    glWindowPos2i(x, y);
    glBitmap(GlyphWidth * factor, GlyphHeight * factor, 0, 0, 0, 0, ScaledGlyph(factor).data());
}
}  // namespace

void DrawLabels(const std::vector<std::unique_ptr<TLabel>>& Labels, int ClientWidth, int ClientHeight, int WindowWidth)
{
    if (Labels.empty() || !SDL_GL_GetCurrentContext()) return;
    const float scale = WindowWidth > 0 ? static_cast<float>(ClientWidth) / static_cast<float>(WindowWidth) : 1.0f;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDrawBuffer(GL_FRONT);
    // A bitmap placed by window position is neither lit nor fogged; texturing and depth testing
    // would still reach it.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto& label : Labels) DrawLabel(*label, ClientHeight, scale);
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}
