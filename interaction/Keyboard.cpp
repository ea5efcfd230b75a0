#include "interaction/Keyboard.h"

#include <cmath>
#include <numbers>

#include "interaction/Controls.h"
#include "scene/SceneState.h"

using namespace Controls;

namespace {
// The heading is turned into the direction of a step from the integer heading, in double precision:
// at headings 0 and 90 the sideways residue of a step then stays far below 1e-15.
double StepAngle()
{
    return static_cast<double>(CameraYaw - 90) * std::numbers::pi / 180.0;
}

void StepForward()
{
    const double theta = StepAngle();
    CameraX = CameraX + ForwardStep * std::cos(theta);
    CameraZ = CameraZ + ForwardStep * std::sin(theta);
}

void StepBack()
{
    const double theta = StepAngle();
    CameraX = CameraX - BackStep * std::cos(theta);
    CameraZ = CameraZ - BackStep * std::sin(theta);
}

bool InLiftCallZone()
{
    return CameraZ < LiftCallMaxZ && CameraX < LiftCallMaxX && CameraX > LiftCallMinX;
}

// A lift timer that is already on keeps ticking as it was, and the level changes only when a trip
// ends, so neither key can restart or reverse a trip under way.
void CallLift(TTimer& Trip, std::int32_t FromLevel)
{
    if (InLiftCallZone() && FloorLevel == FromLevel) Trip.SetEnabled(true);
}

// Keeps the centre of the view at a fixed height over the upper flight of stairs, which rises one
// unit for each unit towards -x. Outside the span the last height stays.
void ApplyStairRule()
{
    if (FloorLevel == UpperLevel && CameraX > StairSpanMinX && CameraX < StairSpanMaxX)
        CameraY = -CameraX - StairHeightOffset;
}
}  // namespace

void PressKey(std::uint16_t Key, TTimer& DoorTimer, TTimer& LiftDownTimer, TTimer& LiftUpTimer)
{
    switch (Key) {
    case KeySpace: DoorTimer.SetEnabled(!DoorTimer.Enabled()); break;
    case KeyLeft: CameraYaw = CameraYaw - TurnStep; break;
    case KeyUp: StepForward(); break;
    case KeyRight: CameraYaw = CameraYaw + TurnStep; break;
    case KeyDown: StepBack(); break;
    case KeyDigit2: CallLift(LiftDownTimer, UpperLevel); break;
    case KeyDigit3: CallLift(LiftUpTimer, LowerLevel); break;
    default: break;
    }
    ApplyStairRule();
}
