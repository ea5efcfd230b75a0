// The clock the timers tick by: microseconds since some fixed moment, never going back. Each backend
// reads its own (sdl2/Clock.cpp: SDL's performance counter; web/Clock.cpp: the page's clock).
#pragma once

#include <cstdint>

std::int64_t MonotonicMicroseconds();
