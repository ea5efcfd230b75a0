/*
 * Holds the state that the frame and the building read while drawing: position, heading, door
 * angles, lift offset and models. LoadModels fills the two meshes but not SkinTexture; drawing
 * skips any of the three pointers that is null.
 */
#include "scene/SceneState.h"

#include "models/Mesh.h"
#include "models/TextureGL.h"

double CameraX = 0.0;
double CameraY = 0.0;
double CameraZ = 0.0;
std::int32_t CameraYaw = 0;

std::int32_t FloorLevel = 0;
std::int32_t LiftStep = 0;
double LiftOffset = 0.0;

std::int32_t DoorAngle1 = 0;
std::int32_t DoorAngle2 = 0;
std::int32_t DoorAngle3 = 0;

std::unique_ptr<TGLMultyMesh> SofaMesh;
std::unique_ptr<TGLMultyMesh> AnimatedMesh;
std::unique_ptr<TTextureGL> SkinTexture;

// Colours above 1.0 are meant: lighting clamps the lit colour.
const float MaterialColor[4] = {5.0f, 5.0f, 5.0f, 0.5f};
// w = 0: a directional light shining from (1, 1, 1) of the base view.
const float LightPosition[4] = {1.0f, 1.0f, 1.0f, 0.0f};

void LoadModels(const TMessageSink& Messages)
{
    // The pointer is set before loading, so if the sofa's load throws, SofaMesh stays non-null and
    // AnimatedMesh keeps its earlier value.
    SofaMesh = std::make_unique<TGLMultyMesh>();
    SofaMesh->LoadFromFile("Диван.gms", Messages);
    AnimatedMesh = std::make_unique<TGLMultyMesh>();
    AnimatedMesh->LoadFromFile("Tor3.gms", Messages);
    AnimatedMesh->FitToExtent = true;
    SofaMesh->FitToExtent = true;
    AnimatedMesh->Smooth = true;
    // Flips whatever value the mesh holds after loading, so the result depends on it.
    AnimatedMesh->Animated = !AnimatedMesh->Animated;
}

void ResetSceneStateToLoadValues()
{
    CameraX = CameraY = CameraZ = 0.0;
    CameraYaw = 0;
    FloorLevel = 0;
    LiftStep = 0;
    LiftOffset = 0.0;
    DoorAngle1 = DoorAngle2 = DoorAngle3 = 0;
    SofaMesh.reset();
    AnimatedMesh.reset();
    SkinTexture.reset();
}
