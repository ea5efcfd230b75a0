#pragma once

#include <optional>

struct SDL_Window;

// Whether the window manager has the window in its normal state (neither maximised nor minimised),
// read from the window system at the time of the call; empty where the window system cannot say.
// SDL's own window flags lag behind this around un-minimising a maximised window.
std::optional<bool> WindowManagerSaysNormal(SDL_Window* Window);
