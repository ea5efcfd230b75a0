// The form's window in the browser: the page's canvas. What it implements and what not:
// - The window is the browser's and always maximised: the canvas fills the page, its drawing buffer
//   has the page's size in device pixels (ClientWidth, ClientHeight), and mouse positions are CSS
//   pixels. Resizing the page, or its zoom, is a resize.
// - No restored bounds, no minimise and no restore: a browser tab has none of them; SetClientSize
//   does nothing, as the page sets the size.
// - ShowWindow makes the form's caption the page's title and its colour the page's background.
// - A paint request runs Paint, then draws the labels into the same picture before the page shows it.
// What every backend's form does alike is in platform/Form.cpp.
#include "platform/Form.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/WindowImpl.h"

// The page behind the canvas, seen until the first frame, as the window system erases a window with
// the form's colour.
EM_JS(void, SetPageColour, (int Red, int Green, int Blue),
      { document.body.style.background = 'rgb(' + Red + ',' + Green + ',' + Blue + ')'; });

void FitCanvasToPage(TWindowImpl& Window)
{
    emscripten_get_element_css_size(CanvasSelector, &Window.CssWidth, &Window.CssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_canvas_element_size(CanvasSelector, static_cast<int>(std::lround(Window.CssWidth * ratio)),
                                       static_cast<int>(std::lround(Window.CssHeight * ratio)));
}

TForm::TForm() = default;

TForm::~TForm() = default;

bool TForm::HandleAllocated() const { return FWindow != nullptr; }

TWindowImpl& TForm::Handle()
{
    if (!FWindow) {
        FWindow = std::make_unique<TWindowImpl>();
        FitCanvasToPage(*FWindow);
    }
    return *FWindow;
}

int TForm::ClientWidth() const
{
    if (!HandleAllocated()) return Width;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &width, &height);
    return width;
}

int TForm::ClientHeight() const
{
    if (!HandleAllocated()) return Height;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &width, &height);
    return height;
}

void TForm::SetClientSize(int, int) {}

void TForm::ShowWindow()
{
    TWindowImpl& window = Handle();
    emscripten_set_window_title(Caption.c_str());
    SetPageColour(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF), static_cast<int>((Color >> 16) & 0xFF));
    FitCanvasToPage(window);
    window.Shown = true;
}

bool TForm::Exposed() const { return HandleAllocated() && FWindow->Shown; }

bool TForm::MaximisedByManager() const { return Exposed(); }

void TForm::DoDestroy()
{
    if (FDestroyed) return;
    FDestroyed = true;
    Guard([this] {
        if (OnDestroy) OnDestroy(this);
    });
    FWindow.reset();
}

void TForm::DoPaintRequest()
{
    FPaintRequested = false;
    Guard([this] {
        Paint();
        if (!HandleAllocated()) return;
        DrawLabels(FLabels, ClientWidth(), ClientHeight(), static_cast<int>(std::lround(FWindow->CssWidth)));
    });
}
