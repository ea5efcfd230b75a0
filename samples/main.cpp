// Writes our own sample glTF models into a folder: walker.glb, the animated figure of the README's
// picture, walker.gltf, the same as JSON text, and its compressed copies walker-draco.glb and
// walker-meshopt.glb, as modelling tools write them. With --seeds, writes instead the small compressed
// files the glTF fuzzer starts from (fuzz/corpus/gltf/): a skinned tube of 24 triangles bending in
// its animation, as Draco (binary, edgebreaker) and meshopt (binary and text) copies, and as Draco
// text keeping its vertices in order.
//
// Usage: walkthrough_gltf_samples [--seeds] FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "samples/GltfCompression.h"
#include "samples/GltfSamples.h"

int main(int argc, char** argv)
{
    const bool seeds = argc == 3 && std::string(argv[1]) == "--seeds";
    if (argc != 2 && !seeds) {
        std::fprintf(stderr, "usage: walkthrough_gltf_samples [--seeds] FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    std::vector<std::pair<const char*, std::string>> compressed;
    if (seeds) {
        const tinygltf::Model tube = SkinnedTubeGltf(3, 4, 2);
        TDracoSettings inOrder;
        inOrder.KeepOrder = true;
        compressed = {{"tube-draco.glb", DracoCompressedFile(tube, {}, true)},
                      {"tube-draco-in-order.gltf", DracoCompressedFile(tube, inOrder, false)},
                      {"tube-meshopt.glb", MeshoptCompressedFile(tube, {}, true)},
                      {"tube-meshopt.gltf", MeshoptCompressedFile(tube, {}, false)}};
    } else {
        const tinygltf::Model walker = WalkerGltf();
        for (const char* name : {"walker.glb", "walker.gltf"})
            if (!WriteGltf(walker, (folder / name).string())) {
                std::fprintf(stderr, "walkthrough_gltf_samples: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
        compressed = {{"walker-draco.glb", DracoCompressedFile(walker, {}, true)},
                      {"walker-meshopt.glb", MeshoptCompressedFile(walker, {}, true)}};
    }
    for (const auto& [name, bytes] : compressed) {
        std::ofstream out(folder / name, std::ios::binary);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
            std::fprintf(stderr, "walkthrough_gltf_samples: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
