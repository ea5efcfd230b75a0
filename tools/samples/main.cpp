// Writes our own sample glTF models into a folder: walker.glb, the animated figure of the README's
// picture, walker.gltf, the same as JSON text, and its compressed copies walker-draco.glb and
// walker-meshopt.glb, as modelling tools write them.
//
// Usage: walkthrough_gltf_samples FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tools/samples/GltfCompression.h"
#include "tools/samples/GltfSamples.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: walkthrough_gltf_samples FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const tinygltf::Model walker = WalkerGltf();
    for (const char* name : {"walker.glb", "walker.gltf"})
        if (!WriteGltf(walker, (folder / name).string())) {
            std::fprintf(stderr, "walkthrough_gltf_samples: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    const std::pair<const char*, std::string> compressed[] = {
        {"walker-draco.glb", DracoCompressedFile(walker, {}, true)},
        {"walker-meshopt.glb", MeshoptCompressedFile(walker, {}, true)}};
    for (const auto& [name, bytes] : compressed) {
        std::ofstream out(folder / name, std::ios::binary);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
            std::fprintf(stderr, "walkthrough_gltf_samples: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
