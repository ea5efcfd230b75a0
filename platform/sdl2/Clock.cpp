// The timers' clock on SDL 2: its performance counter, in whole microseconds.
#include "platform/Clock.h"

#include <SDL.h>

std::int64_t MonotonicMicroseconds()
{
    static const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    return static_cast<std::int64_t>(counter / frequency * 1000000 + counter % frequency * 1000000 / frequency);
}
