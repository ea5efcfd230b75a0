#include "tests/fixedgl/BuildingFrame.h"

#include <iostream>
#include <memory>

#include <GL/gl.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/DisplayLists.h"
#include "scene/Frame.h"
#include "scene/SceneState.h"
#include "scene/View.h"

const std::vector<BuildingView>& BuildingViews()
{
    static const std::vector<BuildingView> views = {
        {"StartUp", 0, 0, 0, 0, UpperLevel, 0, 0, 0, 0, 0},
        {"TwentyStepsBack", 0, 0, 2, 0, UpperLevel, 0, 0, 0, 0, 0},
        {"TurnedTowardsTheStairsWithDoorsOpen", 1.5, -3, 1.5, 60, UpperLevel, 0, 80, 0, 0, 0},
        {"LowerLevelAfterTheLift", -9, 0, 0.5, -150, LowerLevel, 12.5, 80, 80, 80, 0},
    };
    return views;
}

const BuildingView* FindBuildingView(const std::string& Name)
{
    for (const BuildingView& view : BuildingViews())
        if (view.Name == Name) return &view;
    return nullptr;
}

namespace {
// What the main form does at its creation, but the context, which the caller has made.
void CreateAsTheMainFormDoes()
{
    const TMessageSink toStandardError = [](const std::string& Message) { std::cerr << Message << "\n"; };
    glShadeModel(GL_FLAT);
    glDisable(GL_FOG);
    SetFixedStateAndCompileLists();
    SofaMesh = std::make_unique<TGLMultyMesh>();
    SofaMesh->LoadFromFile("Диван.gms", toStandardError);
    AnimatedMesh = std::make_unique<TGLMultyMesh>();
    AnimatedMesh->LoadFromFile("Tor3.gms", toStandardError);
    AnimatedMesh->FitToExtent = true;
    SofaMesh->FitToExtent = true;
    AnimatedMesh->Smooth = true;
    AnimatedMesh->Animated = !AnimatedMesh->Animated;
    SkinTexture = std::make_unique<TTextureGL>();
    SkinTexture->LoadFromFile("casual02_m_251.bmp");
}

void PlaceTheViewer(const BuildingView& View)
{
    CameraX = View.CameraX;
    CameraY = View.CameraY;
    CameraZ = View.CameraZ;
    CameraYaw = View.CameraYaw;
    FloorLevel = View.FloorLevel;
    LiftOffset = View.LiftOffset;
    DoorAngle1 = View.DoorAngle1;
    DoorAngle2 = View.DoorAngle2;
    DoorAngle3 = View.DoorAngle3;
}
}  // namespace

void StartBuilding(int Width, int Height)
{
    ResetSceneStateToLoadValues();
    CreateAsTheMainFormDoes();
    SetViewForClientArea(Width, Height);
}

void DrawBuildingFrame(const BuildingView& View)
{
    PlaceTheViewer(View);
    DrawFrame({});
    glFinish();
}

void StopBuilding()
{
    SofaMesh.reset();
    AnimatedMesh.reset();
    SkinTexture.reset();
}
