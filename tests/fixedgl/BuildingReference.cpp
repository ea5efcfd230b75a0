// Mesa's picture of a building frame for the layer's test: the desktop's own scene code in a
// compatibility context. Arguments: the view's name, the width and the height; it runs in the
// current folder and writes the picture's RGBA bytes, bottom row first, to standard output.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/fixedgl/BuildingFrame.h"
#include "tests/support/GLTestContext.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " VIEW WIDTH HEIGHT\n";
        return 2;
    }
    const BuildingView* view = FindBuildingView(argv[1]);
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (!view || width <= 0 || height <= 0) {
        std::cerr << "no view " << argv[1] << " or no size\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GLTestContext context(width, height);
    StartBuilding(width, height);
    DrawBuildingFrame(*view);
    const auto pixels = context.ReadPixels();
    StopBuilding();
    return std::fwrite(pixels.data(), 1, pixels.size(), stdout) == pixels.size() ? 0 : 1;
}
