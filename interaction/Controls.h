// The numbers behind the keyboard, the mouse and the animation timers, kept in one place. (The frame's
// own limits on the viewer are the frame's, in scene/Frame.cpp.)
#pragma once

#include <cstdint>

namespace Controls {

// Windows virtual-key codes of the bound keys; the platform maps physical keys to them, so the
// digits are those of the main keyboard (the keypad's have codes of their own and stay unbound).
constexpr std::uint16_t KeySpace = 32;
constexpr std::uint16_t KeyLeft = 37;
constexpr std::uint16_t KeyUp = 38;
constexpr std::uint16_t KeyRight = 39;
constexpr std::uint16_t KeyDown = 40;
constexpr std::uint16_t KeyDigit2 = 50;
constexpr std::uint16_t KeyDigit3 = 51;

constexpr std::int32_t TurnStep = 5;  // degrees per arrow press
constexpr double ForwardStep = 0.2;
constexpr double BackStep = 0.1;

// The lift can be called only from in front of its doors: CameraZ below the limit and CameraX
// strictly between the two bounds.
constexpr double LiftCallMaxZ = 1.0;
constexpr double LiftCallMaxX = -6.0;
constexpr double LiftCallMinX = -12.0;

// On the upper level, between these bounds of CameraX (exclusive), the viewer's height follows the
// stairs: CameraY = -CameraX - StairHeightOffset.
constexpr double StairSpanMinX = -3.5;
constexpr double StairSpanMaxX = 5.0;
constexpr double StairHeightOffset = 1.5;

constexpr double WheelStep = 1.0;  // per notch
constexpr double DragDegreesPerPixel = 1.0;

constexpr std::int32_t DoorStep = 3;    // degrees per tick
constexpr std::int32_t DoorLimit = 80;  // fully open

// A trip is LiftMovingTicks ticks of LiftTickLength each, then one arrival tick that only changes
// the level: 50 x 0.25 = 12.5 between the levels, exact in binary, so trips never drift.
constexpr std::int32_t LiftMovingTicks = 50;
constexpr double LiftTickLength = 0.25;

// The view the walk opens with: a tilt about X, then a turn about Y, facing this heading.
constexpr float StartUpTiltX = 55.0f;
constexpr float StartUpTurnY = 135.0f;
constexpr std::int32_t StartUpHeading = -50;

}  // namespace Controls
