// Lift trips between the levels, tick by tick.
#include <vector>

#include "tests/interaction/FormFixture.h"

namespace {
// The lift's handlers are called by hand, so a trip takes no real time. A key press only starts a
// timer; the helpers then make its ticks themselves. The tests assume that the fixture starts on
// level 3, with the lift at step 0.
class Lift : public FormWithoutWindow {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the position set below is the one the key presses
        // see.
        FormWithoutWindow::SetUp();
        // In front of the lift doors, clear of the stairs.
        CameraX = -9.0;
        CameraZ = 0.5;
    }

    struct Tick { std::int32_t level; std::int32_t step; double offset; double y; };

    // Ticks the trip's timer until it switches itself off; records the state after each tick.
    std::vector<Tick> Ride(TTimer* Trip, void (TfrmGL::*Handler)(TObject*))
    {
        std::vector<Tick> ticks;
        // A timer that never switches off ends at the cap of 200 instead of hanging the test, and
        // one that never started gives an empty list. Either way the caller's check for 51 ticks
        // fails.
        while (Trip->Enabled() && ticks.size() < 200) {
            (Form.*Handler)(nullptr);
            // Entry i holds the state after tick i + 1. The tick that switches the timer off is
            // recorded too, because the timer is tested only before the call.
            ticks.push_back({FloorLevel, LiftStep, LiftOffset, CameraY});
        }
        return ticks;
    }
    std::vector<Tick> RideDown()
    {
        Press(Keys::Digit2);
        return Ride(Form.Timer3, &TfrmGL::Timer3Timer);
    }
    std::vector<Tick> RideUp()
    {
        Press(Keys::Digit3);
        return Ride(Form.Timer5, &TfrmGL::Timer5Timer);
    }
};

TEST_F(Lift, EachTripIsFiftyMovingTicksAndAnArrivalTickThatChangesTheLevel)
{
    // The second trip starts from the state the first one leaves, so the order matters. Going
    // down, 50 ticks bring the step from 0 to 50 and the arrival tick makes it 51, with an offset
    // of 50 x 0.25 = 12.5. Going up, the step falls from 51 to 1 and then to 0. The height grows
    // on the way down.
    const struct { const char* what; std::int32_t from, to; int firstStep, stepDelta; double offsetDelta; } trips[] = {
        {"down to level 2", 3, 2, 0, +1, +0.25},
        {"up to level 3", 2, 3, 51, -1, -0.25},
    };
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.what);
        const double startY = CameraY;
        const double startOffset = LiftOffset;
        ASSERT_EQ(FloorLevel, trip.from);
        ASSERT_EQ(LiftStep, trip.firstStep);

        const std::vector<Tick> ticks = trip.from == 3 ? RideDown() : RideUp();
        // Fatal, because the checks below index entries 0 to 50.
        ASSERT_EQ(ticks.size(), 51u);
        for (int i = 0; i < 50; ++i) {
            SCOPED_TRACE(testing::Message() << "moving tick " << i + 1);
            EXPECT_EQ(ticks[i].level, trip.from);
            EXPECT_EQ(ticks[i].step, trip.firstStep + (i + 1) * trip.stepDelta);
            // Exact comparison works because quarters add up in a double without rounding at these
            // sizes.
            EXPECT_EQ(ticks[i].offset, startOffset + (i + 1) * trip.offsetDelta);
            EXPECT_EQ(ticks[i].y, startY + (i + 1) * trip.offsetDelta);
        }
        // The arrival tick's step is checked by the next trip's first step, 51, and by the final
        // check for 0.
        const Tick& arrival = ticks[50];
        EXPECT_EQ(arrival.level, trip.to);
        EXPECT_EQ(arrival.offset, ticks[49].offset) << "the arrival tick moves nothing";
        EXPECT_EQ(arrival.y, ticks[49].y);
        EXPECT_FALSE(Form.Timer3->Enabled());
        EXPECT_FALSE(Form.Timer5->Enabled());
    }
    EXPECT_EQ(LiftStep, 0);
}

TEST_F(Lift, RoundTripsLeaveTheLiftAndTheViewerExactlyWhereTheyStarted)
{
    // All four heights are multiples of a quarter, so even a million and a half gains and loses
    // 12.5 without rounding.
    for (double startY : {0.0, 1.25, -3.75, 1e6 + 0.5}) {
        SCOPED_TRACE(startY);
        CameraY = startY;
        // The rounds run on without a reset, so a small drift in one would show in the next.
        for (int round = 0; round < 3; ++round) {
            ASSERT_EQ(RideDown().size(), 51u);
            EXPECT_EQ(FloorLevel, 2);
            EXPECT_EQ(LiftStep, 51);
            EXPECT_EQ(LiftOffset, 12.5);
            EXPECT_EQ(CameraY, startY + 12.5);
            ASSERT_EQ(RideUp().size(), 51u);
            EXPECT_EQ(FloorLevel, 3);
            EXPECT_EQ(LiftStep, 0);
            EXPECT_EQ(LiftOffset, 0.0);
            EXPECT_EQ(CameraY, startY);
        }
    }
}

TEST_F(Lift, LiftKeysDuringATripNeitherRestartNorReverseIt)
{
    const struct { const char* what; bool down; } trips[] = {{"on the way down", true}, {"on the way up", false}};
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.what);
        TTimer* running = trip.down ? Form.Timer3 : Form.Timer5;
        TTimer* other = trip.down ? Form.Timer5 : Form.Timer3;
        void (TfrmGL::*handler)(TObject*) = trip.down ? &TfrmGL::Timer3Timer : &TfrmGL::Timer5Timer;

        Press(trip.down ? Keys::Digit2 : Keys::Digit3);
        ASSERT_TRUE(running->Enabled());
        for (int i = 0; i < 20; ++i) (Form.*handler)(nullptr);
        // These values are read before the timer's own tick below and must still hold after it, so
        // here that tick moves the due time and not the lift.
        const std::int32_t level = FloorLevel, step = LiftStep;
        const double offset = LiftOffset, y = CameraY;
        // The timer's own tick, an hour on: a restart now would bring its next tick back to now.
        const std::int64_t later = running->NextDue() + 3600LL * 1000 * 1000;
        ASSERT_TRUE(running->TickIfDue(later));
        const std::int64_t due = running->NextDue();

        // Both keys are pressed in both directions, so each trip gets its own key again and the
        // opposite one.
        Press(Keys::Digit2);
        Press(Keys::Digit3);

        EXPECT_TRUE(running->Enabled());
        EXPECT_FALSE(other->Enabled());
        EXPECT_EQ(running->NextDue(), due) << "the running timer was restarted";
        EXPECT_EQ(FloorLevel, level);
        EXPECT_EQ(LiftStep, step);
        EXPECT_EQ(LiftOffset, offset);
        EXPECT_EQ(CameraY, y);
        // 20 of the 51 ticks were made by hand, which leaves 31. Finishing the trip also puts the
        // lift on level 2 for the second row.
        EXPECT_EQ(Ride(running, handler).size(), 31u);
    }
}

TEST_F(Lift, WalkingDuringATripAddsToTheLiftsMovement)
{
    Press(Keys::Digit2);
    for (int i = 0; i < 10; ++i) Form.Timer3Timer(nullptr);
    bool handled = false;
    Form.FormMouseWheelDown(nullptr, TShiftState{}, TPoint{}, handled);
    Ride(Form.Timer3, &TfrmGL::Timer3Timer);
    // The lift adds its 12.5 in full and the wheel step accounts for the other 1.0, which must not
    // enter the lift's own offset.
    EXPECT_EQ(CameraY, 13.5);
    EXPECT_EQ(LiftOffset, 12.5);
}
}  // namespace
