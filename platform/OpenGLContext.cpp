// The OpenGL binding on SDL2. Every request becomes the same format: window-drawable, double-buffered
// RGBA 8/8/8, a depth buffer (24 bits, else 16), compatibility profile. The window's visual is fixed
// when the window is made, so the window is made with these attributes and the request only confirms
// them.
#include "platform/OpenGLContext.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/WindowImpl.h"

void ApplyPixelFormatAttributes(int DepthBits)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DepthBits);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

TDeviceContext GetDC(TForm& Form) { return {&Form.Handle()}; }

void ReleaseDC(TForm&, TDeviceContext) {}

int ChoosePixelFormat(TDeviceContext DC, const TPixelFormatDescriptor&) { return DC.Window ? 1 : 0; }

bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor&)
{
    return DC.Window && DC.Window->Window && Format == 1;
}

void (*OnRenderingContextMade)() = nullptr;

TRenderingContext CreateRenderingContext(TDeviceContext DC)
{
    if (!DC.Window || !DC.Window->Window) return {};
    // SDL makes the new context current on the window.
    const SDL_GLContext context = SDL_GL_CreateContext(DC.Window->Window);
    if (context && OnRenderingContextMade) OnRenderingContextMade();
    return {context};
}

bool MakeCurrent(TDeviceContext DC, TRenderingContext RC)
{
    if (!RC.Context) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (!DC.Window || !DC.Window->Window) return false;
    if (SDL_GL_MakeCurrent(DC.Window->Window, static_cast<SDL_GLContext>(RC.Context)) != 0) return false;
    SDL_GL_SetSwapInterval(1);
    return true;
}

void DeleteRenderingContext(TRenderingContext RC)
{
    if (RC.Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(RC.Context));
}

void SwapBuffers(TDeviceContext DC)
{
    if (DC.Window && DC.Window->Window) SDL_GL_SwapWindow(DC.Window->Window);
}

bool AnyContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }
