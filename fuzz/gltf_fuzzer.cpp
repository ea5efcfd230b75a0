// Fuzzes the model tool's glTF converter: whatever it writes must be read back by the program's own
// reader, with everything drawing relies on; whatever it refuses must leave nothing behind. Inputs of
// odd length bake their first animation (three frames at most), the others stay still; one in three
// also asks for the texture bitmap.
#include <cstdio>
#include <filesystem>
#include <new>

#include "fuzz/FuzzSupport.h"
#include "models/Mesh.h"
#include "platform/Exceptions.h"
#include "tests/support/TestFiles.h"
#include "tools/GmsFromGltf.h"

namespace {
// The converter's output goes to a folder of its own, removed when the run ends: in memory where the
// system has /dev/shm, so that the writer's fsync of the file and its folder, which it still makes for
// every converted input, waits for no disk (on one it took most of a small input's run).
std::filesystem::path OutputParent()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

const std::filesystem::path& OutputFolder()
{
    static const TempFolder folder(OutputParent(), "gltf-fuzz");
    return folder.Folder();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    FuzzInputFile input(Data, Size);
    const std::string output = (OutputFolder() / "out.gms").string();
    std::filesystem::remove(output);
    TGltfOptions options;
    if (Size % 2 == 1) {
        options.Animation = "0";
        options.Frames = 3;
    }
    if (Size % 3 == 0) options.Texture = (OutputFolder() / "skin.bmp").string();
    try {
        GmsFromGltf(input.Name(), output, options);
    } catch (const Exception&) {
        if (!std::filesystem::is_empty(OutputFolder())) {
            std::fprintf(stderr, "a refused file left something behind\n");
            std::abort();
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    TGLMultyMesh model;
    // Raises, and so ends the run, if the program cannot read it.
    model.LoadFromFile(output, [](const std::string& Message) {
        std::fprintf(stderr, "a converted model makes the reader say \"%s\"\n", Message.c_str());
        std::abort();
    });
    CheckModel(model);
    if (model.Meshes->empty()) {
        std::fprintf(stderr, "a converted model without frames\n");
        std::abort();
    }
    std::filesystem::remove(options.Texture.empty() ? output : options.Texture);
    std::filesystem::remove(output);
    return 0;
}
