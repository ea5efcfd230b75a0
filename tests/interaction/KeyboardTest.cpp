// The keyboard: steps along the heading, turning, the lift-call zone and the stair rule.
#include <cmath>

#include "tests/interaction/FormFixture.h"

namespace {
using Keyboard = FormWithoutWindow;
using Wheel = FormWithoutWindow;
using Handlers = FormWithoutWindow;

TEST_F(Keyboard, StepsMoveAlongTheHeading)
{
    // Forward is (sin h, -cos h) in (x, z), a step back half as far the other way: sin 45 = sqrt(2)/2,
    // sin 50 = 0.766044443118978035..., cos 50 = 0.642787609686539326...; -50 is the heading the
    // start-up view leaves. On the axes a step worked out in single precision leaves a residue near
    // 1e-8; in double it stays far below 1e-16.
    const struct { std::int32_t yaw; std::uint16_t key; double dx, dz, tolerance; } cases[] = {
        {0, Keys::Up, 0.0, -0.2, 1e-16},
        {90, Keys::Up, 0.2, 0.0, 1e-16},
        {0, Keys::Down, 0.0, 0.1, 1e-16},
        {90, Keys::Down, -0.1, 0.0, 1e-16},
        {180, Keys::Up, 0.0, 0.2, 1e-16},
        {-90, Keys::Up, -0.2, 0.0, 1e-16},
        {45, Keys::Up, 0.14142135623730950, -0.14142135623730950, 1e-15},
        {-50, Keys::Up, -0.15320888862379561, -0.12855752193730787, 1e-15},
        {-50, Keys::Down, 0.07660444431189780, 0.06427876096865393, 1e-15},
        {135, Keys::Down, -0.07071067811865475, -0.07071067811865475, 1e-15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.yaw << " key " << c.key);
        // On the lower level the stair rule stays out of the way, so only X and Z may move.
        FloorLevel = 2;
        // Starting each case at the origin makes the position after the key equal to the step
        // itself, so dx and dz can be compared directly.
        CameraX = 0.0;
        CameraY = 7.0;
        CameraZ = 0.0;
        CameraYaw = c.yaw;
        Press(c.key);
        EXPECT_NEAR(CameraX, c.dx, c.tolerance);
        EXPECT_NEAR(CameraZ, c.dz, c.tolerance);
        // Compared exactly, because a step on this level must not write the height at all.
        EXPECT_EQ(CameraY, 7.0);
        EXPECT_EQ(CameraYaw, c.yaw);
    }
}

// Relies on the fixture's reset for a start at X = Z = 0. The step of 0.2 forward less 0.1 back
// leaves 0.1 along the heading.
TEST_F(Keyboard, UpThenDownLeavesTheViewerHalfAStepFurtherOn)
{
    // Heading 30: 0.1 along (sin 30, -cos 30) = (1/2, -sqrt(3)/2).
    FloorLevel = 2;
    CameraYaw = 30;
    Press(Keys::Up);
    Press(Keys::Down);
    EXPECT_NEAR(CameraX, 0.05, 1e-15);
    EXPECT_NEAR(CameraZ, -0.08660254037844386, 1e-15);
}

// A key turns by 5 degrees and the handler does not wrap the result: 73 * 5 = 365, and -50 - 63 *
// 5 = -365.
TEST_F(Keyboard, TurningCarriesTheHeadingPastAFullCircleUntilTheNextFrame)
{
    PressTimes(Keys::Right, 73);
    EXPECT_EQ(CameraYaw, 365);

    CameraYaw = -50;
    PressTimes(Keys::Left, 63);
    EXPECT_EQ(CameraYaw, -365);
}

TEST_F(Keyboard, LiftKeysWorkOnlyStrictlyInsideTheCallZoneOnTheirLevel)
{
    // The zone is -12 < x < -6 and z < 1, with no lower bound on z. std::nextafter gives the
    // closest double on the inner side of a bound, so a pair of rows tells a strict comparison
    // from one that admits the bound. down and up are the expected states of Timer3 and Timer5.
    const struct { const char* what; double x, z; std::int32_t level; std::uint16_t key; bool down, up; } cases[] = {
        {"middle of the zone, 2 on level 3", -9.0, 0.5, 3, Keys::Digit2, true, false},
        {"middle of the zone, 3 on level 2", -9.0, 0.5, 2, Keys::Digit3, false, true},
        {"x exactly -6", -6.0, 0.5, 3, Keys::Digit2, false, false},
        {"x just inside -6", std::nextafter(-6.0, -7.0), 0.5, 3, Keys::Digit2, true, false},
        {"x exactly -12", -12.0, 0.5, 2, Keys::Digit3, false, false},
        {"x just inside -12", std::nextafter(-12.0, -11.0), 0.5, 2, Keys::Digit3, false, true},
        {"z exactly 1", -9.0, 1.0, 3, Keys::Digit2, false, false},
        {"z just below 1", -9.0, std::nextafter(1.0, 0.0), 3, Keys::Digit2, true, false},
        {"z far behind", -9.0, -40.0, 2, Keys::Digit3, false, true},
        {"2 on level 2", -9.0, 0.5, 2, Keys::Digit2, false, false},
        {"3 on level 3", -9.0, 0.5, 3, Keys::Digit3, false, false},
        {"keypad 2 is not bound", -9.0, 0.5, 3, Keys::Keypad2, false, false},
        {"outside the zone towards +x", 0.0, 0.5, 3, Keys::Digit2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A lift timer started by one case would still be on in the next, so both are switched off
        // first.
        Form.Timer3->SetEnabled(false);
        Form.Timer5->SetEnabled(false);
        CameraX = c.x;
        CameraZ = c.z;
        FloorLevel = c.level;
        Press(c.key);
        EXPECT_EQ(Form.Timer3->Enabled(), c.down);
        EXPECT_EQ(Form.Timer5->Enabled(), c.up);
        EXPECT_EQ(FloorLevel, c.level);  // only the arrival tick changes the level
    }
}

TEST_F(Keyboard, StairRuleRunsAfterEveryKeyInsideTheSpanOnTheUpperLevel)
{
    // Inside the span the height is -1.5 - x, which stays between -6.5 and 2, so 100 can only mean
    // that the rule did not write.
    const double untouched = 100.0;
    // The span is -3.5 < x < 5, tested after the key has acted. From -3.6 a step of 0.2 at heading
    // 90 reaches -3.4, giving -1.5 + 3.4 = 1.9; from 4.9 it reaches 5.1, outside, and the height
    // is kept.
    const struct { const char* what; std::int32_t level; double x; std::int32_t yaw; std::uint16_t key; double y; } cases[] = {
        {"unbound Shift in the middle", 3, 0.0, 0, Keys::Shift, -1.5},
        {"unbound letter", 3, -3.0, 0, Keys::LetterA, 1.5},
        {"Space", 3, 4.5, 0, Keys::Space, -6.0},
        {"x exactly -3.5", 3, -3.5, 0, Keys::Shift, untouched},
        {"x exactly 5", 3, 5.0, 0, Keys::Shift, untouched},
        {"lower level", 2, 0.0, 0, Keys::Shift, untouched},
        {"a step into the span sets the height at the new place", 3, -3.6, 90, Keys::Up, 1.9},
        {"a step out of the span keeps the old height", 3, 4.9, 90, Keys::Up, untouched},
        {"a turn inside the span", 3, 2.0, 0, Keys::Right, -3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FloorLevel = c.level;
        CameraX = c.x;
        CameraY = untouched;
        CameraYaw = c.yaw;
        EXPECT_EQ(Press(c.key), c.key) << "the handler must leave the key code alone";
        // The tolerance absorbs the rounding of x after a step, such as -3.6 + 0.2.
        EXPECT_NEAR(CameraY, c.y, 1e-12);
    }
}

TEST_F(Keyboard, AnyKeyPutsTheHeightBackOnTheStairsAfterAWheelNotch)
{
    // On the stairs at x = 1 the height is -1.5 - 1 = -2.5. The wheel adds 1 without applying the
    // stair rule, so the offset lasts only until the next key, even an unbound one.
    CameraX = 1.0;
    Press(Keys::Shift);
    EXPECT_EQ(CameraY, -2.5);

    bool handled = false;
    Form.FormMouseWheelDown(nullptr, TShiftState{}, TPoint{}, handled);
    EXPECT_EQ(CameraY, -1.5);

    Press(Keys::Shift);
    EXPECT_EQ(CameraY, -2.5);
}

// Needs the door timer to be off in a fresh form. No tick runs between the presses, so only the
// key can switch it off again.
TEST_F(Keyboard, SpaceTogglesTheDoorTimer)
{
    Press(Keys::Space);
    EXPECT_TRUE(Form.Timer2->Enabled());
    Press(Keys::Space);
    EXPECT_FALSE(Form.Timer2->Enabled());
}

TEST_F(Wheel, NotchesMoveTheViewerOneUnitAndLeaveHandledAlone)
{
    FloorLevel = 2;
    // Both starting values of handled are tried, since a handler that always stored the same value
    // would pass with one of them. The height goes 0 + 1 = 1, then 1 - 2 = -1.
    for (bool handledBefore : {false, true}) {
        SCOPED_TRACE(handledBefore);
        CameraY = 0.0;
        bool handled = handledBefore;
        Form.FormMouseWheelDown(nullptr, TShiftState{}, TPoint{}, handled);
        EXPECT_EQ(CameraY, 1.0);
        EXPECT_EQ(handled, handledBefore);
        Form.FormMouseWheelUp(nullptr, TShiftState{}, TPoint{}, handled);
        Form.FormMouseWheelUp(nullptr, TShiftState{}, TPoint{}, handled);
        EXPECT_EQ(CameraY, -1.0);
        EXPECT_EQ(handled, handledBefore);
    }
}

TEST_F(Wheel, TurnedAwayFromTheUserRaisesTheViewerThroughTheForm)
{
    // The form's wheel dispatch: positive notches are turned away from the user.
    FloorLevel = 2;
    // Raising the viewer lowers CameraY: two notches away from the user take it from 0 to -2, and
    // one notch back brings it to -1.
    Form.DoMouseWheel(2.0, TShiftState{}, TPoint{});
    EXPECT_EQ(CameraY, -2.0);
    Form.DoMouseWheel(-1.0, TShiftState{}, TPoint{});
    EXPECT_EQ(CameraY, -1.0);
}

TEST_F(Handlers, KeysWheelAndDoorAndLiftTicksNeverDrawOrAskForARepaint)
{
    // Space comes first and starts the door timer, but that has no bearing on the ticks below,
    // which are called directly.
    for (std::uint16_t key : {Keys::Space, Keys::Left, Keys::Up, Keys::Right, Keys::Down, Keys::Digit2,
                              Keys::Digit3, Keys::Shift})
        Press(key);
    bool handled = false;
    Form.FormMouseWheelDown(nullptr, TShiftState{}, TPoint{}, handled);
    Form.FormMouseWheelUp(nullptr, TShiftState{}, TPoint{}, handled);
    // The button goes down and up with no move between, so dragging is not covered here.
    Form.FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, 3, 4);
    Form.FormMouseUp(nullptr, TMouseButton::mbLeft, TShiftState{}, 3, 4);
    Form.Timer2Timer(nullptr);
    Form.Timer3Timer(nullptr);
    Form.Timer5Timer(nullptr);
    // Frames counts calls of OnPaint, which catches drawing at once; PaintRequested catches a
    // repaint left for later. Both are needed to show that the repaint timer alone leads to a
    // frame.
    EXPECT_EQ(Frames, 0);
    EXPECT_FALSE(Form.PaintRequested());
}

TEST_F(Handlers, RepaintTickDrawsOneFrameThroughThePaintMethod)
{
    // Each tick paints before it returns, so two ticks make exactly two frames and no request is
    // left pending.
    Form.Timer4Timer(nullptr);
    Form.Timer4Timer(nullptr);
    EXPECT_EQ(Frames, 2);
    EXPECT_FALSE(Form.PaintRequested());
}
}  // namespace
