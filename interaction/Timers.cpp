// The timers: the repaint, the door swing, the two lift trips and the start-up view. Each tick moves
// a fixed step; no time is measured, so slow ticks slow the animations down.
#include <GL/gl.h>

#include "app/Unit1.h"
#include "interaction/Controls.h"
#include "interaction/SceneState.h"

using namespace Controls;

namespace {
void SwingDoor(std::int32_t& Angle, TTimer& DoorTimer)
{
    Angle = Angle + DoorStep;
    if (Angle > DoorLimit) DoorTimer.SetEnabled(false);
}

void StopAtLimit(std::int32_t& Angle)
{
    if (Angle > DoorLimit) Angle = DoorLimit;
}
}  // namespace

// The frame is drawn inside the tick: no paint request is made or awaited.
void TfrmGL::Timer4Timer(TObject*) { Paint(); }

// Upper level: door 1. Lower level: door 2 until it is open, then door 3. Door 3 is tested after
// door 2 has moved and before the limit is applied, so the tick that takes door 2 past the limit
// (to 81) does not start door 3 as well: the lower level needs a second press.
void TfrmGL::Timer2Timer(TObject*)
{
    if (FloorLevel == UpperLevel) SwingDoor(DoorAngle1, *Timer2);
    if (FloorLevel == LowerLevel && DoorAngle2 != DoorLimit) SwingDoor(DoorAngle2, *Timer2);
    if (FloorLevel == LowerLevel && DoorAngle2 == DoorLimit) SwingDoor(DoorAngle3, *Timer2);
    StopAtLimit(DoorAngle1);
    StopAtLimit(DoorAngle2);
    StopAtLimit(DoorAngle3);
}

// The platform moves with the viewer (both by the same step), so the building slides past it.
// The level changes on the arrival tick, which moves nothing.
void TfrmGL::Timer3Timer(TObject*)
{
    LiftStep = LiftStep + 1;
    if (LiftStep > LiftMovingTicks) {
        FloorLevel = LowerLevel;
        Timer3->SetEnabled(false);
        return;
    }
    CameraY = CameraY + LiftTickLength;
    LiftOffset = LiftOffset + LiftTickLength;
}

void TfrmGL::Timer5Timer(TObject*)
{
    LiftStep = LiftStep - 1;
    if (LiftStep < 1) {
        FloorLevel = UpperLevel;
        Timer5->SetEnabled(false);
        return;
    }
    CameraY = CameraY - LiftTickLength;
    LiftOffset = LiftOffset - LiftTickLength;
}

// Runs once, after the first resize has set the base view; a later resize drops it for good.
void TfrmGL::Timer6Timer(TObject*)
{
    Timer6->SetEnabled(false);
    glRotatef(StartUpTiltX, 1.0f, 0.0f, 0.0f);
    glRotatef(StartUpTurnY, 0.0f, 1.0f, 0.0f);
    CameraYaw = StartUpHeading;
}
