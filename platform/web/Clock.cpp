// The timers' clock in the browser: the page's monotonic clock (performance.now), in whole
// microseconds. Browsers coarsen it (to 5 us to 100 us); the timers' period of 15.625 ms is far above.
#include "platform/Clock.h"

#include <cmath>

#include <emscripten.h>

std::int64_t MonotonicMicroseconds() { return static_cast<std::int64_t>(std::floor(emscripten_get_now() * 1000.0)); }
