// The scene state: where the viewer stands and faces, the lift, the doors, and the models and
// texture loaded at start-up. Handlers read and write these directly; the next frame shows the change.
#pragma once

#include <cstdint>
#include <memory>

#include "models/GmsModel.h"

class TGLMultyMesh;
class TTextureGL;

// Offset by which the frame moves the building after turning it by CameraYaw; the viewer stands at
// the opposite point.
extern double CameraX;
extern double CameraY;
extern double CameraZ;
extern std::int32_t CameraYaw;  // degrees, a multiple of 5

constexpr std::int32_t UpperLevel = 3;  // where the walk starts
constexpr std::int32_t LowerLevel = 2;

extern std::int32_t FloorLevel;  // UpperLevel or LowerLevel
extern std::int32_t LiftStep;    // 0 at rest on level 3, 51 at rest on level 2
extern double LiftOffset;        // 0.0 on level 3, 12.5 on level 2

extern std::int32_t DoorAngle1;  // lift door of level 3
extern std::int32_t DoorAngle2;  // lift door of level 2
extern std::int32_t DoorAngle3;  // door in the cross wall of level 2

extern std::unique_ptr<TGLMultyMesh> SofaMesh;
extern std::unique_ptr<TGLMultyMesh> AnimatedMesh;
extern std::unique_ptr<TTextureGL> SkinTexture;

extern const float MaterialColor[4];
extern const float LightPosition[4];

// Loads the two models of start-up: the sofa, then the animated figure ("Диван.gms", "Tor3.gms"),
// both fitted to their extent, the figure smoothed and animated. What a load reports goes to Messages;
// an error it raises stops the loading there.
void LoadModels(const TMessageSink& Messages);

// Puts every variable back to its value at program load (tests use this between cases).
void ResetSceneStateToLoadValues();
