#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless by default: a real GL context on Mesa without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // CTest's environment property loses all but its first variable here, so the default is set here.
    setenv("WALKTHROUGH_ASSETS", WALKTHROUGH_ASSET_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
