// The fixed OpenGL state every frame relies on, the display lists compiled once at start-up, and the
// stair flights drawn with them.
// Each list specifies its own texture image again when called (recorded at compile time), so a list
// call also decides the image of whatever is drawn after it.
#pragma once

#include <cstdint>

#include <GL/gl.h>

constexpr GLuint StepList = 1;      // one step, 8 units wide: "Копия Ступенька2.bmp"
constexpr GLuint DoorList = 3;      // one door panel, hinged along the list's z axis: "Дверь.bmp"
constexpr GLuint WideStepList = 4;  // one step, 14 units wide: "ступен2.bmp"

// Depth test, lighting with light 0, normalisation, the colour, nearest texture filters and texturing
// on; then the three lists, each reading its bitmap once. A bitmap that cannot be read raises its error
// and leaves its list (and the lists after it) uncompiled.
void SetFixedStateAndCompileLists();

// A flight of n + 2 stairs, each (0, 1, -1) above the one before: n + 1 passes that each draw a stair
// and the one above it, so every stair but the first and the last is drawn twice; nothing for a
// negative n. The matrix is left at the top of the flight, so what follows is placed from there.
void DrawStairs(std::int32_t N);
void DrawWideStairs(std::int32_t N);
