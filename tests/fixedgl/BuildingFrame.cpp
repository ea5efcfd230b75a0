/*
 * Copies a view's numbers into the scene's global variables and draws one frame from them.
 * StartBuilding has to run first, in a current GL context; DrawBuildingFrame can then be called
 * repeatedly, since each call sets every placement value again.
 */
#include "tests/fixedgl/BuildingFrame.h"

#include <iostream>
#include <string>

#include <GL/gl.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/Frame.h"
#include "scene/SceneState.h"
#include "scene/View.h"
#include "tests/scene/SceneStartUp.h"

const std::vector<BuildingView>& BuildingViews()
{
    // Tests pick views by index, and the name goes unquoted into a shell command and becomes a
    // test name: keep names unique, letters and digits only.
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
    // Reset before loading, so that a second start in the same process does not inherit the last
    // view's camera or doors.
    ResetSceneStateToLoadValues();
    StartSceneAsTheMainFormDoes([](const std::string& Message) { std::cerr << Message << "\n"; });
    SetViewForClientArea(Width, Height);
}

void DrawBuildingFrame(const BuildingView& View)
{
    PlaceTheViewer(View);
    DrawFrame({});
    glFinish();
}

void StopBuilding() { ResetSceneStateToLoadValues(); }
