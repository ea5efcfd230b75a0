// Labels in the browser: drawn through the program's GL layer into the canvas's picture, after a paint
// request's frame and before the page shows it, so that a picture of the canvas holds them; the next
// frame covers them, as the next swap does on the desktop. WebGL draws no bitmaps, so the glyph's bits
// are cleared one run at a time, each clipped to the label's box as the desktop's scissor clips its
// bitmap. The scissor test and box are restored; the clear colour is left as the labels set it, as the
// layer cannot be asked for it and every frame sets its own before it clears.
#include "platform/Label.h"

#include <algorithm>

#include <GL/gl.h>

#include "platform/LabelGlyph.h"
#include "platform/OpenGLContext.h"

namespace {
void ClearRectangle(int X, int Y, int Width, int Height, const std::uint8_t Rgb[3])
{
    glScissor(X, Y, Width, Height);
    glClearColor(Rgb[0] / 255.0f, Rgb[1] / 255.0f, Rgb[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Each run of set bits in a row of the glyph, enlarged by the box's factor and cut to the box.
void DrawGlyph(const TLabelBox& Box, const std::uint8_t Rgb[3])
{
    const int factor = Box.GlyphFactor;
    for (int row = 0; row < GlyphHeight; ++row)
        for (int column = 0; column < GlyphWidth;) {
            if (!(DigitOneGlyph[row] & (0x80 >> column))) {
                ++column;
                continue;
            }
            int end = column;
            while (end < GlyphWidth && (DigitOneGlyph[row] & (0x80 >> end))) ++end;
            const int left = Box.X + column * factor, right = std::min(Box.X + end * factor, Box.X + Box.Width);
            const int bottom = Box.Y + row * factor, top = std::min(bottom + factor, Box.Y + Box.Height);
            if (right > left && top > bottom) ClearRectangle(left, bottom, right - left, top - bottom, Rgb);
            column = end;
        }
}

void DrawLabel(const TLabel& Label, int ClientHeight, float Scale)
{
    const TLabelBox box = LabelBox(Label, ClientHeight, Scale);
    std::uint8_t rgb[3];
    ColorOf(Label.Color, rgb);
    ClearRectangle(box.X, box.Y, box.Width, box.Height, rgb);
    if (Label.Caption != "1") return;
    ColorOf(Label.FontColor, rgb);
    DrawGlyph(box, rgb);
}
}  // namespace

void DrawLabels(const std::vector<std::unique_ptr<TLabel>>& Labels, int ClientWidth, int ClientHeight, int WindowWidth)
{
    if (Labels.empty() || !AnyContextCurrent()) return;
    const float scale = WindowWidth > 0 ? static_cast<float>(ClientWidth) / static_cast<float>(WindowWidth) : 1.0f;

    GLint scissorBox[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    const GLboolean scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& label : Labels) DrawLabel(*label, ClientHeight, scale);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissorTest) glDisable(GL_SCISSOR_TEST);
    glFlush();
}
