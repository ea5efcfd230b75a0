// The keyboard: arrows turn and step, Space starts and pauses the doors, 2 and 3 call the lift.
// Keys only change the scene state or switch timers; the repaint timer shows the result.
#include <cmath>
#include <numbers>

#include "app/Unit1.h"
#include "interaction/Controls.h"
#include "interaction/SceneState.h"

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

void TfrmGL::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState)
{
    switch (Key) {
    case KeySpace: Timer2->SetEnabled(!Timer2->Enabled()); break;
    case KeyLeft: CameraYaw = CameraYaw - TurnStep; break;
    case KeyUp: StepForward(); break;
    case KeyRight: CameraYaw = CameraYaw + TurnStep; break;
    case KeyDown: StepBack(); break;
    case KeyDigit2: CallLift(*Timer3, UpperLevel); break;
    case KeyDigit3: CallLift(*Timer5, LowerLevel); break;
    default: break;
    }
    // Every key, bound or not, puts the height back on the stairs.
    ApplyStairRule();
}
