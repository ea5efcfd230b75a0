// A tick that comes late moves the next one a full period past the late moment: missed ticks are
// dropped, never delivered in a burst.
#include "platform/Timer.h"

std::int64_t (*TimerClock)() = MonotonicMicroseconds;

std::int64_t TTimer::PeriodMicroseconds() const
{
    const std::int64_t asked = static_cast<std::int64_t>(Interval) * 1000;
    const std::int64_t periods = (asked + ResolutionMicroseconds - 1) / ResolutionMicroseconds;
    return (periods < 1 ? 1 : periods) * ResolutionMicroseconds;
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled) return;
    FEnabled = Value;
    if (FEnabled) FNextDue = TimerClock() + PeriodMicroseconds();
}

bool TTimer::TickIfDue(std::int64_t Now)
{
    if (!FEnabled || Now < FNextDue) return false;
    FNextDue += PeriodMicroseconds();
    if (FNextDue <= Now) FNextDue = Now + PeriodMicroseconds();
    return true;
}
