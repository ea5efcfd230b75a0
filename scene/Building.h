// The building: a fixed sequence of moves, texture images, surfaces, list calls, stair flights and the
// sofa, drawn whole in every frame in the building frame. It starts and ends one push above the view
// frame, with texturing on.
#pragma once

void DrawBuilding();
