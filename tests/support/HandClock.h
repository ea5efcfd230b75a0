// While it lives, timers and the message loop go by a clock the test moves by hand, so no test
// sleeps or waits for real time to pass.
#pragma once

#include <cstdint>

#include "platform/Timer.h"

class HandClock {
public:
    HandClock()
    {
        Now = Start;
        TimerClock = [] { return Now; };
    }
    ~HandClock() { TimerClock = MonotonicMicroseconds; }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    // Any start will do; one far from 0 catches a timer that counts from 0 rather than from now.
    static constexpr std::int64_t Start = 1000LL * 1000 * 1000;
    static inline std::int64_t Now = Start;
};
