// Labels: a box in the label's colour with its caption in the font colour, drawn after a paint
// request's frame over the frame just shown: on the desktop straight into the front buffer, in the
// browser into the canvas's picture before the page shows it (web/Label.cpp). The next frame covers
// it, as any frame covers what the window system drew. Only the caption "1" has a glyph; other text
// draws the box alone. On a screen with more pixels than window units the box and the glyph grow with
// it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FormTypes.h"

class TLabel {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Caption;
    TColor Color = clBlack;
    TColor FontColor = clWhite;
};

// Draws the labels with the current context over a client area of ClientWidth x ClientHeight pixels
// that is WindowWidth window units wide; with no current context, nothing. All OpenGL state the
// drawing touches is restored (in the browser all but the clear colour, which the GL layer cannot
// give back; every frame sets its own).
void DrawLabels(const std::vector<std::unique_ptr<TLabel>>& Labels, int ClientWidth, int ClientHeight, int WindowWidth);
