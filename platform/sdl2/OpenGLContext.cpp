/*
 * Binds OpenGL contexts to a form's window through SDL. Setting the pixel format makes the window
 * if there is none; creating a context, making it current and swapping only look the window up,
 * and fail or do nothing without one.
 */
#include "platform/OpenGLContext.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/PixelFormats.h"
#include "platform/sdl2/WindowImpl.h"

namespace {
SDL_Window* WindowOf(TDeviceContext DC)
{
    return DC.Form && DC.Form->HandleAllocated() ? DC.Form->Handle().Window : nullptr;
}
}  // namespace

bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor&)
{
    if (!TakePixelFormat(DC, Format)) return false;
    return DC.Form->Handle().Window != nullptr;
}

TRenderingContext CreateRenderingContext(TDeviceContext DC)
{
    SDL_Window* window = WindowOf(DC);
    if (!window) return {};
    // SDL makes the new context current on the window.
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    // Runs with the new context current, so the hook may call OpenGL.
    if (context && OnRenderingContextMade) OnRenderingContextMade();
    return {context};
}

bool MakeCurrent(TDeviceContext DC, TRenderingContext RC)
{
    // An empty context releases the current one, whatever DC holds.
    if (!RC.Context) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    SDL_Window* window = WindowOf(DC);
    if (!window) return false;
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(RC.Context)) != 0) return false;
    // The interval belongs to the current context, so it is set after SDL_GL_MakeCurrent; a
    // refusal does not fail the call.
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
