// One frame of the real building as the program draws it after start-up: the scene as the main form's
// creation leaves it (tests/scene/SceneStartUp.h), the view for the client area, then the frame, seen
// from one of a few places. Compiled twice, as the scenes are: linked with the desktop's scene code
// (Mesa draws it) and with the same scene and model sources compiled against the layer's headers.
#pragma once

#include <string>
#include <vector>

struct BuildingView {
    std::string Name;
    double CameraX, CameraY, CameraZ;
    int CameraYaw;
    int FloorLevel;
    double LiftOffset;
    int DoorAngle1, DoorAngle2, DoorAngle3;
    // Pixels more than the comparison's tolerance apart that are allowed: edges of polygons that
    // meet, which each rasteriser may give to either side.
    int AllowedPixels;
};

const std::vector<BuildingView>& BuildingViews();
const BuildingView* FindBuildingView(const std::string& Name);

// In the current context, from the files of the current folder, what the main form does when it is
// made and sized to Width x Height; the layer must have been started for the layer's build. Messages
// the loading gives go to standard error.
void StartBuilding(int Width, int Height);
// One frame from the view, finished (glFinish).
void DrawBuildingFrame(const BuildingView& View);
// Drops the models and the skin, and puts the scene state back to its load values.
void StopBuilding();
