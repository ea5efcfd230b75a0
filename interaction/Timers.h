// What the animation timers do on each tick: the door swing, the two lift trips and the start-up view.
// Each tick moves a fixed step; no time is measured, so slow ticks slow the animations down. Each is
// given its own timer, which it switches off when its animation is over.
#pragma once

#include "platform/Timer.h"

// Upper level: door 1. Lower level: door 2 until it is open, then door 3.
void SwingDoors(TTimer& DoorTimer);
// One tick of a trip down to the lower level, or up to the upper one.
void MoveLiftDown(TTimer& Trip);
void MoveLiftUp(TTimer& Trip);
// Turns the base view to the view the walk opens with, once: it must come after the first resize has
// set the base view, and a later resize drops it for good.
void TurnToStartUpView(TTimer& StartUpTimer);
