// The SDL window behind a form; only platform/ sees it.
#pragma once

#include <SDL.h>

#include "platform/sdl2/RestoredBounds.h"

struct TWindowImpl {
    SDL_Window* Window = nullptr;
    bool Exposed = false;    // the window system has shown it at least once
    bool Minimized = false;  // as the last dispatched event left it
    TRestoredBounds RestoredBounds;
};
