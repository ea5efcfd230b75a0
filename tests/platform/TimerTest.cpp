/*
 * Checks the schedule of a single timer with no message loop around it. Enabling sets the next due
 * time one period ahead; TickIfDue is given the current time, and when that has reached the due
 * time it ticks and moves the due time on. Because the time is an argument, the tests can jump
 * hours ahead without waiting.
 */
#include <gtest/gtest.h>

#include "platform/Timer.h"
#include "tests/support/HandClock.h"

namespace {
constexpr std::int64_t Period = TTimer::ResolutionMicroseconds;
constexpr std::int64_t HourMicroseconds = 3600LL * 1000 * 1000;
}

TEST(Timer, IntervalsAreRoundedUpToTheResolution)
{
    // A period is 15.625 ms, so 15 fits in one and 16 needs two; 100 makes 6.4, rounded up to 7.
    // An interval of 0 still takes one period.
    const struct { unsigned interval; std::int64_t period; } cases[] = {
        {1, Period}, {15, Period}, {16, 2 * Period}, {100, 7 * Period}, {0, Period},
    };
    TTimer timer;
    for (const auto& c : cases) {
        timer.Interval = c.interval;
        EXPECT_EQ(timer.PeriodMicroseconds(), c.period) << c.interval;
    }
}

TEST(Timer, EnablingAnEnabledTimerDoesNotRestartIt)
{
    TTimer timer;
    timer.Interval = 1;
    timer.SetEnabled(true);
    // A tick an hour on puts the next one far from where a restart now would.
    const std::int64_t later = timer.NextDue() + HourMicroseconds;
    ASSERT_TRUE(timer.TickIfDue(later));
    ASSERT_EQ(timer.NextDue(), later + Period);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.NextDue(), later + Period);
}

TEST(Timer, DisablingStopsTheTicksAndEnablingAgainStartsAFullPeriodFromNow)
{
    TTimer timer;
    timer.Interval = 1;
    timer.SetEnabled(true);
    const std::int64_t later = timer.NextDue() + HourMicroseconds;
    ASSERT_TRUE(timer.TickIfDue(later));
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    // No due time can lie beyond this, so only the timer being off can hold the tick back.
    EXPECT_FALSE(timer.TickIfDue(INT64_MAX));

    // From here the time stands still, so the new due time can be compared exactly.
    const HandClock clock;
    timer.SetEnabled(true);
    EXPECT_EQ(timer.NextDue(), HandClock::Now + Period);
}

TEST(Timer, TicksOncePerPeriodAndNotBeforeItIsDue)
{
    TTimer timer;
    timer.Interval = 1;
    timer.SetEnabled(true);
    const std::int64_t due = timer.NextDue();
    EXPECT_FALSE(timer.TickIfDue(due - 1));
    EXPECT_TRUE(timer.TickIfDue(due));
    EXPECT_FALSE(timer.TickIfDue(due + 1));
    EXPECT_EQ(timer.NextDue(), due + Period);
}

TEST(Timer, AStallIsNotCaughtUpWithABurst)
{
    TTimer timer;
    timer.Interval = 1;
    timer.SetEnabled(true);
    const std::int64_t stalledUntil = timer.NextDue() + 20 * Period + 123;
    int ticks = 0;
    // The same late time on every pass: the first ticks, the other nine find nothing due.
    for (int pass = 0; pass < 10; ++pass) ticks += timer.TickIfDue(stalledUntil) ? 1 : 0;
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.NextDue(), stalledUntil + Period);
}

TEST(Timer, ADisabledTimerNeverTicks)
{
    TTimer timer;
    timer.Interval = 1;
    EXPECT_FALSE(timer.TickIfDue(INT64_MAX));
}
