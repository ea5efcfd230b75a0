// Fuzzes the ".gms" reader, checks what the loaded model promises drawing, then draws it so that
// drawing's use of the indices is exercised too (compiled into a display list: every index is read,
// nothing is rasterised).
#include <GL/gl.h>

#include "fuzz/FuzzSupport.h"
#include "models/Mesh.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    EnsureFuzzContext();
    FuzzInputFile input(Data, Size);
    TGLMultyMesh model;
    try {
        model.LoadFromFile(input.Name(), [](const std::string&) {});
    } catch (const Exception&) {
    }
    CheckModel(model);
    if (model.Meshes->empty()) return 0;

    model.FitToExtent = true;
    model.Animated = true;
    glNewList(1, GL_COMPILE);
    for (std::size_t frame = 0; frame < model.Meshes->size(); ++frame) {
        model.Smooth = frame % 2 == 0;
        model.Draw();
    }
    glEndList();
    glDeleteLists(1, 1);
    CheckModel(model);
    return 0;
}
