/*
 * Counts each swap before running OnSwap, so the callback sees the current frame included.
 */
#include "tests/scene/SwapCount.h"

int Swaps = 0;
std::function<void()> OnSwap;

extern "C" {
struct SDL_Window;
void __real_SDL_GL_SwapWindow(SDL_Window* Window);
void __wrap_SDL_GL_SwapWindow(SDL_Window* Window)
{
    ++Swaps;
    if (OnSwap) OnSwap();
    __real_SDL_GL_SwapWindow(Window);
}
}
