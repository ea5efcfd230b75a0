#include "platform/Form.h"

#include <optional>

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/Application.h"
#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/OpenGLContext.h"
#include "platform/WindowImpl.h"
#include "platform/WindowManagerState.h"

namespace {
// Wayland maps a window only with its first picture. A window made maximised there keeps the size it
// was made with (SDL 2.26 with libdecor drops the compositor's first, maximised size), so the form's
// window is made in its normal state and maximised once shown.
bool OnWayland()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "wayland";
}

// Dispatches events until Done holds, the form is closed or a second has passed; no timer ticks.
template <class Condition>
void DispatchForAWhileUntil(TForm& Form, Condition Done)
{
    const std::int64_t giveUp = MonotonicMicroseconds() + 1000000;
    SDL_Event event;
    while (!Done() && !Form.CloseRequested() && MonotonicMicroseconds() < giveUp)
        if (SDL_WaitEventTimeout(&event, 10)) Dispatch(Form, event);
}

// The window manager says the window is maximised, and has given it its maximised size: a manager
// that maximises after mapping the window (fluxbox) keeps the state SDL asked for before the window
// gets its size. Where no window manager runs, nothing will change.
bool ManagerHasMaximised(const TForm& Form, TWindowImpl& Window)
{
    const std::optional<TWindowManagerState> state = WindowManagerState(Window.Window);
    if (!state) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(Window.Window, &width, &height);
    return state->Maximized && (width != Form.Width || height != Form.Height);
}

// The form's background, as the window system has it erased, presented as the window's first picture.
void PresentBackground(const TForm& Form, TWindowImpl& Window)
{
    if (!SDL_GL_GetCurrentContext()) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glClearColor(static_cast<float>(Form.Color & 0xFF) / 255.0f, static_cast<float>((Form.Color >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((Form.Color >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    SDL_GL_SwapWindow(Window.Window);
}
}  // namespace

TForm::TForm() = default;

TForm::~TForm()
{
    if (FWindow && FWindow->Window && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DestroyWindow(FWindow->Window);
}

TTimer* TForm::AddTimer()
{
    FTimers.push_back(std::make_unique<TTimer>());
    return FTimers.back().get();
}

TLabel* TForm::AddLabel()
{
    FLabels.push_back(std::make_unique<TLabel>());
    return FLabels.back().get();
}

bool TForm::HandleAllocated() const { return FWindow && FWindow->Window; }

TWindowImpl& TForm::Handle()
{
    if (HandleAllocated()) return *FWindow;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) throw EPlatformFatal("the window system has not been started");
    FWindow = std::make_unique<TWindowImpl>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (WindowState == TWindowState::wsMaximized && !OnWayland()) flags |= SDL_WINDOW_MAXIMIZED;
    for (int depth : {24, 16}) {
        ApplyPixelFormatAttributes(depth);
        FWindow->Window = SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           Width, Height, flags);
        if (FWindow->Window) break;
    }
    if (!FWindow->Window)
        throw EPlatformFatal(std::string("cannot open a window with OpenGL: ") + SDL_GetError());
    return *FWindow;
}

int TForm::ClientWidth() const
{
    if (!HandleAllocated()) return Width;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(FWindow->Window, &width, &height);
    return width;
}

int TForm::ClientHeight() const
{
    if (!HandleAllocated()) return Height;
    if (FWindow->Minimized) return 0;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(FWindow->Window, &width, &height);
    return height;
}

void TForm::SetClientSize(int NewWidth, int NewHeight)
{
    SDL_SetWindowSize(Handle().Window, NewWidth, NewHeight);
}

void TForm::Show()
{
    TWindowImpl& window = Handle();
    const bool maximised = WindowState == TWindowState::wsMaximized;
    SDL_ShowWindow(window.Window);
    if (OnWayland()) {
        // A maximise asked for before the window is mapped comes back as three resizes (maximised,
        // restored, maximised again): the window is mapped with its background first.
        PresentBackground(*this, window);
        if (maximised) SDL_MaximizeWindow(window.Window);
    } else {
        if (maximised) SDL_MaximizeWindow(window.Window);
        // Showing is asynchronous on X: the window is on the screen with its first expose.
        DispatchForAWhileUntil(*this, [&] { return window.Exposed; });
    }
    // The first resize must see the maximised client area, and the start-up view's tick come after it,
    // also where the manager maximises only after mapping the window. A manager that never maximises
    // the window costs the wait's bound (i3 keeps the state SDL asked for and gives the window a tile:
    // no wait).
    if (maximised) DispatchForAWhileUntil(*this, [&] { return ManagerHasMaximised(*this, window); });
    DoResize();
}

void TForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TForm::Invalidate() { FPaintRequested = true; }

void TForm::Close() { FCloseRequested = true; }

void TForm::DoCreate()
{
    Application->Guard([this] {
        if (OnCreate) OnCreate(this);
    });
}

void TForm::DoDestroy()
{
    if (FDestroyed) return;
    FDestroyed = true;
    if (HandleAllocated()) SDL_HideWindow(FWindow->Window);
    Application->Guard([this] {
        if (OnDestroy) OnDestroy(this);
    });
    if (HandleAllocated()) {
        SDL_DestroyWindow(FWindow->Window);
        FWindow->Window = nullptr;
    }
}

void TForm::DoResize()
{
    const int width = ClientWidth(), height = ClientHeight();
    if (width == FLastResizeWidth && height == FLastResizeHeight) return;
    FLastResizeWidth = width;
    FLastResizeHeight = height;
    Application->Guard([this] {
        if (OnResize) OnResize(this);
    });
}

void TForm::DoPaintRequest()
{
    FPaintRequested = false;
    Application->Guard([this] {
        Paint();
        if (!HandleAllocated()) return;
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(FWindow->Window, &windowWidth, &windowHeight);
        DrawLabels(FLabels, ClientWidth(), ClientHeight(), windowWidth);
    });
}

void TForm::DoKeyDown(std::uint16_t Key, TShiftState Shift)
{
    Application->Guard([&] {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
    });
}

void TForm::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseMove(TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
    });
}

void TForm::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseWheel(double Notches, TShiftState Shift, TPoint MousePos)
{
    FWheelRemainder += Notches;
    while (FWheelRemainder >= 1.0) {
        FWheelRemainder -= 1.0;
        bool handled = false;
        Application->Guard([&] {
            if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
        });
    }
    while (FWheelRemainder <= -1.0) {
        FWheelRemainder += 1.0;
        bool handled = false;
        Application->Guard([&] {
            if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
        });
    }
}
