#include "platform/OpenGLContext.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/sdl2/WindowImpl.h"

namespace {
// The formats, by number from 1: double-buffered before single, each with a depth buffer and without.
constexpr TWindowFormat Formats[] = {{true, 24}, {true, 0}, {false, 24}, {false, 0}};

SDL_Window* WindowOf(TDeviceContext DC)
{
    return DC.Form && DC.Form->HandleAllocated() ? DC.Form->Handle().Window : nullptr;
}
}  // namespace

TDeviceContext GetDC(TForm& Form) { return {&Form}; }

void ReleaseDC(TForm&, TDeviceContext) {}

int ChoosePixelFormat(TDeviceContext DC, const TPixelFormatDescriptor& Request)
{
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (!DC.Form || (Request.dwFlags & needed) != needed) return 0;
    const bool doubleBuffered = (Request.dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool depth = Request.cDepthBits != 0;
    return 1 + (doubleBuffered ? 0 : 2) + (depth ? 0 : 1);
}

bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor&)
{
    if (!DC.Form || DC.Form->HandleAllocated() || Format < 1 || Format > int(std::size(Formats))) return false;
    DC.Form->WindowFormat = Formats[Format - 1];
    return DC.Form->Handle().Window != nullptr;
}

void (*OnRenderingContextMade)() = nullptr;

TRenderingContext CreateRenderingContext(TDeviceContext DC)
{
    SDL_Window* window = WindowOf(DC);
    if (!window) return {};
    // SDL makes the new context current on the window.
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context && OnRenderingContextMade) OnRenderingContextMade();
    return {context};
}

bool MakeCurrent(TDeviceContext DC, TRenderingContext RC)
{
    if (!RC.Context) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    SDL_Window* window = WindowOf(DC);
    if (!window) return false;
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(RC.Context)) != 0) return false;
    SDL_GL_SetSwapInterval(1);
    return true;
}

void DeleteRenderingContext(TRenderingContext RC)
{
    if (RC.Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(RC.Context));
}

void SwapBuffers(TDeviceContext DC)
{
    if (SDL_Window* window = WindowOf(DC)) SDL_GL_SwapWindow(window);
}

bool AnyContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }
