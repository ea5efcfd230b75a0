// Frames of the real building, offscreen on Mesa at the program's restored size (685 x 445), drawn
// either by Mesa's own fixed-function GL (fixedgl_frame_bench_mesa) or by the browser's
// fixed-function layer on Mesa's OpenGL ES 3.0 (fixedgl_frame_bench_layer). A frame is the
// program's DrawFrame, the layer's end of frame and glFinish, from the start-up view; the first
// frames are left out (the layer has not yet seen the images). Prints the median frame time in
// milliseconds. frame_bench.sh alternates the two and reports medians and spreads.
//
// Usage: fixedgl_frame_bench_{mesa,layer} [asset folder] [frames]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/fixedgl/Pipeline.h"
#include "bench/support/Figures.h"
#include "tests/fixedgl/BuildingFrame.h"

namespace {
constexpr int Width = 685;
constexpr int Height = 445;
constexpr int WarmUpFrames = 5;
}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::filesystem::current_path(argc > 1 ? argv[1] : WALKTHROUGH_ASSET_DIR);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    StartPipeline(Width, Height);
    StartBuilding(Width, Height);
    const BuildingView& view = BuildingViews().front();
    const auto frame = [&] {
        DrawBuildingFrame(view);
        EndOfFrame();
    };
    for (int i = 0; i < WarmUpFrames; ++i) frame();
    std::vector<double> milliseconds;
    for (int i = 0; i < frames; ++i) milliseconds.push_back(1000 * Seconds(frame));
    StopBuilding();
    StopPipeline();
    std::printf("%s %.3f\n", PipelineName().c_str(), Median(milliseconds));
    return 0;
}
