// glTF conversion benchmark: prints figures, checks nothing.
//
// Writes our own skinned tube of 100,000 triangles (500 rings of 100 quads, a chain of 8 joints, each
// vertex weighted to two) as a binary glTF file, then runs, in alternation, tinygltf's own load of the
// file (LoadBinaryFromFile, as its users call it) and the real "walkthrough-model to-gms OUT.gms
// tube.glb --animation Bend --frames 64" as a child process: reading, baking 64 frames of skinned
// vertices and normals, and writing the ".gms" file. The file is read once before timing, so both
// read it from the page cache. Prints every run with the tool's peak resident memory, and the median
// and spread of each figure.
//
// Usage: gltf_bench [runs, default 5] [folder for the files, default: the system's temporary folder]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "bench/support/Figures.h"
#include "tools/samples/GltfSamples.h"

namespace {
namespace fs = std::filesystem;

constexpr int Rings = 500, Segments = 100, Bones = 8;

// Runs the tool; returns its peak resident memory in MB, or -1 when it failed.
double RunTool(const std::vector<std::string>& Arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // or the child's copy of the buffer would print it again
    const pid_t child = fork();
    if (child == 0) {
        // Its report would come between the figures.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss / 1024.0;
}
}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path folder = (argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path()) / "walkthrough-gltf-bench";
    fs::create_directories(folder);
    const std::string glb = (folder / "tube.glb").string();
    const std::string gms = (folder / "tube.gms").string();
    if (!WriteGltf(SkinnedTubeGltf(Rings, Segments, Bones), glb)) {
        std::printf("cannot write %s\n", glb.c_str());
        return 1;
    }
    std::printf("glTF: %d triangles, %d vertices, %d joints, %.1f MB (%s)\n", 2 * Rings * Segments,
                (Rings + 1) * Segments, Bones, fs::file_size(glb) / 1e6, glb.c_str());
    {
        std::ifstream warm(glb, std::ios::binary);
        std::ostringstream sink;
        sink << warm.rdbuf();
    }

    const std::vector<std::string> command = {WALKTHROUGH_MODEL_TOOL, "to-gms", gms, glb, "--animation", "Bend", "--frames", "64"};
    std::vector<double> load, convert, memory;
    std::printf("%-4s %20s %28s %14s\n", "run", "tinygltf load", "to-gms, 64 frames baked", "peak memory");
    for (int run = 0; run < runs; ++run) {
        load.push_back(Seconds([&] {
            tinygltf::TinyGLTF loader;
            tinygltf::Model model;
            std::string error, warning;
            if (!loader.LoadBinaryFromFile(&model, &error, &warning, glb)) std::printf("tinygltf: %s\n", error.c_str());
        }));
        double peak = 0;
        convert.push_back(Seconds([&] { peak = RunTool(command); }));
        if (peak < 0) {
            std::printf("walkthrough-model failed\n");
            return 1;
        }
        memory.push_back(peak);
        std::printf("%-4d %18.3f s %26.3f s %11.1f MB\n", run + 1, load.back(), convert.back(), memory.back());
    }
    const auto spread = [](const std::vector<double>& V, const char* Unit) {
        const auto [low, high] = std::minmax_element(V.begin(), V.end());
        char text[64];
        std::snprintf(text, sizeof text, "%.3f..%.3f %s", *low, *high, Unit);
        return std::string(text);
    };
    std::printf("median %16.3f s %26.3f s %11.1f MB\n", Median(load), Median(convert), Median(memory));
    std::printf("spread %18s %28s %14s\n", spread(load, "s").c_str(), spread(convert, "s").c_str(), spread(memory, "MB").c_str());
    std::printf(".gms written: %.1f MB\n", fs::file_size(gms) / 1e6);
    if (!std::getenv("GLTF_BENCH_KEEP")) fs::remove_all(folder);
    return 0;
}
