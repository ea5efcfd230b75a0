// The door swing, tick by tick, as the frames drawn between the ticks see it.
#include <array>
#include <vector>

#include "tests/interaction/FormFixture.h"

namespace {
using Angles = std::array<std::int32_t, 3>;

// Records all three door angles at each painted frame, so a test can check the whole course of a
// swing and not just its end.
class Doors : public FormWithoutWindow {
protected:
    void SetUp() override
    {
        FormWithoutWindow::SetUp();
        // Set after the base SetUp, which puts its frame counter in OnPaint; in the other order
        // the counter would replace this recorder.
        Form.OnPaint = [this](TObject*) { Seen.push_back({DoorAngle1, DoorAngle2, DoorAngle3}); };
    }

    // Door ticks, each followed by a repaint tick, while the door timer stays on (at most Limit).
    int RunDoorTimer(int Limit = 200)
    {
        // One repaint per door tick gives Seen one entry per tick. Limit ends the loop if the
        // timer never goes off.
        int ticks = 0;
        while (Form.Timer2->Enabled() && ticks < Limit) {
            Form.Timer2Timer(nullptr);
            Form.Timer4Timer(nullptr);
            ++ticks;
        }
        return ticks;
    }

    std::vector<Angles> Seen;  // door angles in every frame drawn
};

// 3, 6, ..., 78 and then 80 for the door that moves.
std::vector<std::int32_t> FullSwing()
{
    // 26 steps of 3 reach 78 and the last is cut to 2, ending at 80 rather than 81: 27 entries,
    // one per tick.
    std::vector<std::int32_t> angles;
    for (std::int32_t a = 3; a <= 78; a += 3) angles.push_back(a);
    angles.push_back(80);
    return angles;
}

TEST_F(Doors, OnePressSwingsTheLevelsNextDoorFromWhereTheDoorsStand)
{
    // moving indexes Angles; -1 means no door has anywhere to go, and the single tick only
    // switches the timer off.
    const struct { const char* what; std::int32_t level; Angles start; int moving; int ticks; Angles end; } cases[] = {
        {"level 3 from closed", 3, {0, 0, 0}, 0, 27, {80, 0, 0}},
        {"level 2, first press: door 2 only", 2, {0, 0, 0}, 1, 27, {0, 80, 0}},
        {"level 2, second press: door 3", 2, {0, 80, 0}, 2, 27, {0, 80, 80}},
        {"level 2 never touches door 1", 2, {27, 0, 0}, 1, 27, {27, 80, 0}},
        {"level 3 never touches doors 2 and 3", 3, {0, 12, 0}, 0, 27, {80, 12, 0}},
        {"level 3 with door 1 open", 3, {80, 0, 0}, -1, 1, {80, 0, 0}},
        {"level 2 with both doors open", 2, {0, 80, 80}, -1, 1, {0, 80, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seen.clear();
        FloorLevel = c.level;
        DoorAngle1 = c.start[0];
        DoorAngle2 = c.start[1];
        DoorAngle3 = c.start[2];

        // Space toggles the timer, so this starts a swing only because the case before ran until
        // the timer was off.
        Press(Keys::Space);
        EXPECT_EQ(RunDoorTimer(), c.ticks);
        EXPECT_FALSE(Form.Timer2->Enabled());
        EXPECT_EQ((Angles{DoorAngle1, DoorAngle2, DoorAngle3}), c.end);

        ASSERT_EQ(Seen.size(), static_cast<size_t>(c.ticks));
        if (c.moving >= 0) {
            std::vector<std::int32_t> moving;
            for (const Angles& frame : Seen) moving.push_back(frame[c.moving]);
            EXPECT_EQ(moving, FullSwing());
        }
        for (const Angles& frame : Seen)
            for (int door = 0; door < 3; ++door) {
                if (door == c.moving) continue;
                EXPECT_EQ(frame[door], c.start[door]) << "door " << door + 1;
            }
    }
}

TEST_F(Doors, SpaceDuringASwingPausesTheDoorAndTheNextPressResumesIt)
{
    Press(Keys::Space);
    // These ticks have no repaint, so Seen stays empty: 4 * 3 = 12 degrees, and the first frame
    // recorded after resuming shows 15, with 27 - 4 = 23 ticks left.
    for (int i = 0; i < 4; ++i) Form.Timer2Timer(nullptr);
    Press(Keys::Space);
    EXPECT_FALSE(Form.Timer2->Enabled());
    EXPECT_EQ(DoorAngle1, 12);

    Press(Keys::Space);
    EXPECT_EQ(RunDoorTimer(), 23);
    EXPECT_EQ(Seen.front()[0], 15);
    EXPECT_EQ(DoorAngle1, 80);
}

TEST_F(Doors, ALiftTripDuringASwingHandsTheSwingToTheNewLevelsDoor)
{
    // Inside the lift-call zone, so that Digit2 below starts the lift.
    CameraX = -9.0;
    CameraZ = 0.5;
    Press(Keys::Space);
    for (int i = 0; i < 5; ++i) Form.Timer2Timer(nullptr);
    ASSERT_EQ(DoorAngle1, 15);

    Press(Keys::Digit2);
    int liftTicks = 0;
    while (Form.Timer3->Enabled() && liftTicks < 100) {
        Form.Timer3Timer(nullptr);
        ++liftTicks;
    }
    ASSERT_EQ(FloorLevel, 2);

    // The door timer stayed on through the trip. Its ticks now move door 2 through a full swing,
    // while door 1 stays at 15.
    EXPECT_EQ(RunDoorTimer(), 27);
    EXPECT_EQ((Angles{DoorAngle1, DoorAngle2, DoorAngle3}), (Angles{15, 80, 0}));
}
}  // namespace
