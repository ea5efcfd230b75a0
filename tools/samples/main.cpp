// Writes our own sample glTF models into a folder: walker.glb, the animated figure of the README's
// picture, and walker.gltf, the same as JSON text.
//
// Usage: walkthrough_gltf_samples FOLDER
#include <cstdio>
#include <filesystem>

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
    return 0;
}
