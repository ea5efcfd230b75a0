// glTF conversion benchmark: prints figures, checks nothing.
//
// Writes our own skinned tube of 100,000 triangles (500 rings of 100 quads, a chain of 8 joints, each
// vertex weighted to two) as a binary glTF file, and its compressed copies as modelling tools write
// them: Draco (positions in 14 bits, normals in 10, texture coordinates in 12) and meshopt (positions
// in 16 bits of mantissa, normals in 8, rotation keys in 16). Then runs, in alternation: tinygltf's own
// load of the uncompressed file (LoadBinaryFromFile, as its users call it), and for each of the three
// files the tool's read of it in this process (ReadGltfFile: tinygltf, then DecodeGltfData for the
// scene and the animation: for the copies, decoding their meshes and buffer views) and the real "walkthrough-model to-gms OUT.gms FILE --animation Bend
// --frames 64" as a child process: reading, baking 64 frames of skinned vertices and normals, and
// writing the ".gms" file. Each file is read once before timing, so every run reads it from the page
// cache. Prints every run with the tool's peak resident memory, and the median and spread of each
// figure.
//
// Usage: gltf_bench [runs, default 5] [folder in which to make the folder of the files, default: the
// system's temporary folder]. GLTF_BENCH_KEEP=1 keeps the files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "bench/support/Figures.h"
#include "tools/GltfDecoding.h"
#include "tools/GltfFile.h"
#include "tools/GltfPose.h"
#include "samples/GltfCompression.h"
#include "samples/GltfSamples.h"
#include "tests/support/TestFiles.h"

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

struct TFile {
    const char* Name;
    std::string Path;
    std::vector<double> Read, Convert, Memory;
};

std::string Spread(const std::vector<double>& V, const char* Unit)
{
    const auto [low, high] = std::minmax_element(V.begin(), V.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.3f..%.3f %s", *low, *high, Unit);
    return text;
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TempFolder folder(argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path(), "walkthrough-gltf-bench");
    if (std::getenv("GLTF_BENCH_KEEP")) folder.Keep();
    const std::string gms = folder.Path("tube.gms");
    const tinygltf::Model tube = SkinnedTubeGltf(Rings, Segments, Bones);
    std::vector<TFile> files = {{"plain", folder.Path("tube.glb"), {}, {}, {}},
                                {"Draco", folder.Write("tube-draco.glb", DracoCompressedFile(tube, {}, true)), {}, {}, {}},
                                {"meshopt", folder.Write("tube-meshopt.glb", MeshoptCompressedFile(tube, {}, true)), {}, {}, {}}};
    if (!WriteGltf(tube, files[0].Path)) {
        std::printf("cannot write the files in %s\n", folder.Folder().c_str());
        return 1;
    }
    std::printf("glTF: %d triangles, %d vertices, %d joints (%s)\n", 2 * Rings * Segments, (Rings + 1) * Segments, Bones,
                folder.Folder().c_str());
    for (const TFile& file : files) {
        std::printf("  %-8s %6.2f MB  %s\n", file.Name, fs::file_size(file.Path) / 1e6, fs::path(file.Path).filename().c_str());
        ReadWholeFile(file.Path);  // into the page cache
    }

    std::vector<double> load;
    std::printf("%-4s %-8s %16s %16s %28s %14s\n", "run", "file", "tinygltf load", "tool's read", "to-gms, 64 frames baked",
                "peak memory");
    for (int run = 0; run < runs; ++run) {
        load.push_back(Seconds([&] {
            tinygltf::TinyGLTF loader;
            tinygltf::Model model;
            std::string error, warning;
            if (!loader.LoadBinaryFromFile(&model, &error, &warning, files[0].Path)) std::printf("tinygltf: %s\n", error.c_str());
        }));
        for (TFile& file : files) {
            std::size_t meshes = 0;
            file.Read.push_back(Seconds([&] {
                TGltfFile read = ReadGltfFile(file.Path);
                DecodeGltfData(read, TGltfNodes(read).SceneNodes(read, 0), {0});
                meshes = read.Model.meshes.size();
            }));
            if (meshes == 0) {
                std::printf("%s read no mesh\n", file.Path.c_str());
                return 1;
            }
            const std::vector<std::string> command = {WALKTHROUGH_MODEL_TOOL, "to-gms", gms, file.Path, "--animation", "Bend", "--frames", "64"};
            double peak = 0;
            file.Convert.push_back(Seconds([&] { peak = RunTool(command); }));
            if (peak < 0) {
                std::printf("walkthrough-model failed on %s\n", file.Path.c_str());
                return 1;
            }
            file.Memory.push_back(peak);
            if (&file == &files[0])
                std::printf("%-4d %-8s %14.3f s %14.3f s %26.3f s %11.1f MB\n", run + 1, file.Name, load.back(), file.Read.back(),
                            file.Convert.back(), file.Memory.back());
            else
                std::printf("%-4s %-8s %16s %14.3f s %26.3f s %11.1f MB\n", "", file.Name, "", file.Read.back(), file.Convert.back(),
                            file.Memory.back());
        }
    }
    std::printf("tinygltf load: median %.3f s, spread %s\n", Median(load), Spread(load, "s").c_str());
    std::printf("%-8s %-22s %-22s %-22s %s\n", "file", "tool's read: median", "spread", "to-gms: median", "spread");
    for (const TFile& file : files)
        std::printf("%-8s %18.3f s   %-22s %18.3f s   %-22s (peak memory %.1f MB)\n", file.Name, Median(file.Read),
                    Spread(file.Read, "s").c_str(), Median(file.Convert), Spread(file.Convert, "s").c_str(), Median(file.Memory));
    std::printf(".gms written: %.1f MB\n", fs::file_size(gms) / 1e6);
    return 0;
}
