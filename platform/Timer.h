// Timers of the form framework. They tick on the GUI thread, in the message loop between events, at
// 64 Hz at most (15.625 ms resolution): an interval is rounded up to a whole number of those periods.
// A late tick does not bunch up: missed ticks are not caught up.
#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/FormTypes.h"

class TTimer {
public:
    TTimer() = default;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    unsigned Interval = 1000;     // milliseconds
    TNotifyEvent OnTimer;

    bool Enabled() const { return FEnabled; }
    // Setting the value it already has does nothing: a running timer is not restarted.
    void SetEnabled(bool Value);

    // The period the timer really ticks at, in microseconds.
    std::int64_t PeriodMicroseconds() const;
    // For the message loop: ticks the timer if it is due at Now (microseconds); a late tick moves the
    // next one a full period past Now instead of catching up.
    bool TickIfDue(std::int64_t Now);
    std::int64_t NextDue() const { return FNextDue; }

    static constexpr std::int64_t ResolutionMicroseconds = 15625;

private:
    bool FEnabled = false;
    std::int64_t FNextDue = 0;
};

// The clock timers are switched on and ticked by, in microseconds: MonotonicMicroseconds, unless a
// test has put a clock of its own in its place to move time by hand.
extern std::int64_t (*TimerClock)();
