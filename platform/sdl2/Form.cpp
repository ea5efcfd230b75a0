// The form's window on SDL 2: made hidden with the drawable its pixel format asks for, shown maximised
// (on Wayland, shown in its normal state and then maximised), sized in drawable pixels, and destroyed
// after the destruction handler. A paint request draws the labels over the frame. What every backend's
// form does alike is in platform/Form.cpp.
#include "platform/Form.h"

#include <optional>

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/Exceptions.h"
#include "platform/sdl2/WindowImpl.h"
#include "platform/sdl2/WindowManagerState.h"

namespace {
// Wayland maps a window only with its first picture. A window made maximised there keeps the size it
// was made with (SDL 2.26 with libdecor drops the compositor's first, maximised size), so the form's
// window is made in its normal state and maximised once shown.
bool OnWayland()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "wayland";
}

void SetDrawableAttributes(const TWindowFormat& Format, int DepthBits)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, Format.DoubleBuffered ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DepthBits);
    // The fixed-function calls need a compatibility profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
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

bool TForm::HandleAllocated() const { return FWindow && FWindow->Window; }

TWindowImpl& TForm::Handle()
{
    if (HandleAllocated()) return *FWindow;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) throw EPlatformFatal("the window system has not been started");
    FWindow = std::make_unique<TWindowImpl>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (WindowState == TWindowState::wsMaximized && !OnWayland()) flags |= SDL_WINDOW_MAXIMIZED;
    const int fallbackDepth = WindowFormat.DepthBits > 0 ? 16 : 0;
    for (int depth : {WindowFormat.DepthBits, fallbackDepth}) {
        SetDrawableAttributes(WindowFormat, depth);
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

void TForm::ShowWindow()
{
    TWindowImpl& window = Handle();
    const bool maximised = WindowState == TWindowState::wsMaximized;
    SDL_ShowWindow(window.Window);
    // A maximise asked for on Wayland before the window is mapped comes back as three resizes
    // (maximised, restored, maximised again): the window is mapped with its background first.
    if (OnWayland()) PresentBackground(*this, window);
    if (maximised) SDL_MaximizeWindow(window.Window);
}

// A Wayland window is mapped with its first picture, which ShowWindow gives it.
bool TForm::Exposed() const { return HandleAllocated() && (FWindow->Exposed || OnWayland()); }

bool TForm::MaximisedByManager() const
{
    if (!HandleAllocated()) return false;
    const std::optional<TWindowManagerState> state = WindowManagerState(FWindow->Window);
    if (!state) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(FWindow->Window, &width, &height);
    return state->Maximized && (width != Width || height != Height);
}

void TForm::DoDestroy()
{
    if (FDestroyed) return;
    FDestroyed = true;
    if (HandleAllocated()) SDL_HideWindow(FWindow->Window);
    Guard([this] {
        if (OnDestroy) OnDestroy(this);
    });
    if (HandleAllocated()) {
        SDL_DestroyWindow(FWindow->Window);
        FWindow->Window = nullptr;
    }
}

void TForm::DoPaintRequest()
{
    FPaintRequested = false;
    Guard([this] {
        Paint();
        if (!HandleAllocated()) return;
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(FWindow->Window, &windowWidth, &windowHeight);
        DrawLabels(FLabels, ClientWidth(), ClientHeight(), windowWidth);
    });
}
