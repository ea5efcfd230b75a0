// The frames a program presents, counted: a program that compiles SwapCount.cpp is linked with
// --wrap=SDL_GL_SwapWindow, so each presentation passes here first.
#pragma once

#include <functional>

// Frames presented since the last time a test set it to 0.
extern int Swaps;
// Runs at each presentation, before the real swap.
extern std::function<void()> OnSwap;
