#include "interaction/Timers.h"

#include <GL/gl.h>

#include "interaction/Controls.h"
#include "scene/SceneState.h"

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

// Door 3 is tested after door 2 has moved and before the limit is applied, so the tick that takes
// door 2 past the limit (to 81) does not start door 3 as well: the lower level needs a second press.
void SwingDoors(TTimer& DoorTimer)
{
    if (FloorLevel == UpperLevel) SwingDoor(DoorAngle1, DoorTimer);
    if (FloorLevel == LowerLevel && DoorAngle2 != DoorLimit) SwingDoor(DoorAngle2, DoorTimer);
    if (FloorLevel == LowerLevel && DoorAngle2 == DoorLimit) SwingDoor(DoorAngle3, DoorTimer);
    StopAtLimit(DoorAngle1);
    StopAtLimit(DoorAngle2);
    StopAtLimit(DoorAngle3);
}

// The platform moves with the viewer (both by the same step), so the building slides past it.
// The level changes on the arrival tick, which moves nothing.
void MoveLiftDown(TTimer& Trip)
{
    LiftStep = LiftStep + 1;
    if (LiftStep > LiftMovingTicks) {
        FloorLevel = LowerLevel;
        Trip.SetEnabled(false);
        return;
    }
    CameraY = CameraY + LiftTickLength;
    LiftOffset = LiftOffset + LiftTickLength;
}

void MoveLiftUp(TTimer& Trip)
{
    LiftStep = LiftStep - 1;
    if (LiftStep < 1) {
        FloorLevel = UpperLevel;
        Trip.SetEnabled(false);
        return;
    }
    CameraY = CameraY - LiftTickLength;
    LiftOffset = LiftOffset - LiftTickLength;
}

void TurnToStartUpView(TTimer& StartUpTimer)
{
    StartUpTimer.SetEnabled(false);
    glRotatef(StartUpTiltX, 1.0f, 0.0f, 0.0f);
    glRotatef(StartUpTurnY, 0.0f, 1.0f, 0.0f);
    CameraYaw = StartUpHeading;
}
