// The keyboard: arrows turn and step, Space starts and pauses the doors, 2 and 3 call the lift.
// Keys only change the scene state or switch timers; the repaint timer shows the result.
#pragma once

#include <cstdint>

#include "platform/Timer.h"

// One key pressed (a virtual-key code, Controls.h), with the timers it may switch: the door swing and
// the two lift trips. Every key, bound or not, then puts the viewer's height back on the stairs.
void PressKey(std::uint16_t Key, TTimer& DoorTimer, TTimer& LiftDownTimer, TTimer& LiftUpTimer);
