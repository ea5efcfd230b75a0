// The browser's window behind a form: the page's canvas, which fills the page.
#pragma once

struct TWindowImpl {
    bool Shown = false;
    // The canvas's size in CSS pixels (the form's window units) as last fitted to the page.
    double CssWidth = 0, CssHeight = 0;
};

// The canvas the form draws on, as html5.h names it.
inline constexpr const char* CanvasSelector = "#canvas";

// Fits the canvas's drawing buffer to the page: its CSS size times the screen's pixels per CSS pixel.
void FitCanvasToPage(TWindowImpl& Window);
