/*
 * Gives fuzz targets a GL context, a path through which loaders can read the input bytes, and
 * checks on what the loaders produce. The checks go through Require, which prints the broken rule
 * and aborts, so a violation ends the process instead of raising an exception that a target might
 * catch. They only read the objects passed to them.
 */
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <sys/mman.h>
#include <unistd.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "platform/Bitmap.h"
#include "platform/MessageBox.h"
#include "tests/support/GLTestContext.h"

void EnsureFuzzContext()
{
    static bool made = false;
    if (made) return;
    // Set before the attempt, which is never repeated: a standard exception from it aborts the
    // process.
    made = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetMessageBoxHandler([](const TMessageBoxRequest&) {});
    try {
        GLTestContext::ForWholeProcess();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "fuzz: no GL context: %s\n", Error.what());
        std::abort();
    }
}

FuzzInputFile::FuzzInputFile(const std::uint8_t* Data, std::size_t Size)
{
    FDescriptor = memfd_create("fuzz-input", 0);
    if (FDescriptor < 0) std::abort();
    // write may accept fewer bytes than asked, so the loop continues from the first unwritten
    // byte; an empty input skips it and leaves an empty file.
    for (std::size_t written = 0; written < Size;) {
        const ssize_t n = write(FDescriptor, Data + written, Size - written);
        if (n <= 0) std::abort();
        written += static_cast<std::size_t>(n);
    }
    // Opening this path gives a new file description that starts at offset 0, although FDescriptor
    // itself now stands at the end of the data. The path works only while FDescriptor stays open.
    FName = "/proc/self/fd/" + std::to_string(FDescriptor);
}

FuzzInputFile::~FuzzInputFile()
{
    if (FDescriptor >= 0) close(FDescriptor);
}

namespace {
void Require(bool Holds, const char* Rule)
{
    if (Holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", Rule);
    std::abort();
}

// A negative count stands for an empty array: -3 gives 0, where a plain cast would give a huge
// size.
std::size_t Held(std::int32_t Count) { return Count > 0 ? static_cast<std::size_t>(Count) : 0; }

bool InRange(const TFace& Face, std::size_t Count)
{
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    // With Count 4, indices 0 to 3 pass.
    for (std::int32_t index : {Face.A, Face.B, Face.C})
        if (index < 0 || static_cast<std::size_t>(index) >= Count) return false;
    return true;
}
}  // namespace

void CheckModel(const TGLMultyMesh& Model)
{
    Require(Model.Meshes != nullptr, "a loaded model has a frame list");
    for (const auto& frame : *Model.Meshes) {
        Require(frame->Owner == &Model, "a frame's owner is its model");
        Require(frame->Vertices.size() == Held(frame->VertexCount) && frame->VertexNormals.size() == Held(frame->VertexCount),
                "a frame holds VertexCount vertices and vertex normals");
        Require(frame->Faces.size() == Held(frame->FaceCount) && frame->FaceNormals.size() == Held(frame->FaceCount),
                "a frame holds FaceCount faces and face normals");
        for (const TFace& face : frame->Faces) Require(InRange(face, frame->Vertices.size()), "face indices lie in the frame");
        if (Model.TexturePresent)
            Require(frame->Faces.size() <= Model.TexFaces.size(), "every face of a textured model has its texture face");
    }
    // A model without frames has no valid index, so CurrentFrame is checked only when there are
    // some.
    if (!Model.Meshes->empty())
        Require(Model.CurrentFrame >= 0 && static_cast<std::size_t>(Model.CurrentFrame) < Model.Meshes->size(),
                "the current frame is one of the frames");
    if (!Model.TexturePresent) return;
    Require(Model.TexVertices.size() == Held(Model.TexVertexCount) && Model.TexFaces.size() == Held(Model.TexFaceCount),
            "a texture holds TexVertexCount vertices and TexFaceCount faces");
    for (const TFace& face : Model.TexFaces)
        Require(InRange(face, Model.TexVertices.size()), "texture face indices lie in the texture vertices");
}

void CheckImage(const TBitmapRGB& Image)
{
    // Both sizes must be positive before the casts to size_t below can be relied on.
    Require(Image.Width > 0 && Image.Height > 0, "a decoded picture is at least 1 x 1");
    Require(Image.Stride == RowStride(Image.Width), "rows are 3 bytes a pixel rounded up to 4");
    Require(Image.Pixels.size() == Image.Stride * static_cast<std::size_t>(Image.Height),
            "the pixel buffer is exactly row stride x height");
    // At width 5 a row uses 15 of its 16 bytes, leaving one to check; at width 4 it uses all 12,
    // and the loop is skipped.
    const std::size_t used = static_cast<std::size_t>(Image.Width) * 3;
    for (std::size_t row = 0; used < Image.Stride && row < static_cast<std::size_t>(Image.Height); ++row) {
        const auto padding = Image.Pixels.begin() + static_cast<std::ptrdiff_t>(row * Image.Stride + used);
        Require(std::all_of(padding, padding + static_cast<std::ptrdiff_t>(Image.Stride - used), [](std::uint8_t b) { return b == 0; }),
                "padding bytes are 0");
    }
}

void CheckTexture(const TTextureGL& Texture)
{
    // The empty state is accepted because callers also check a texture after its load has raised.
    if (Texture.Width == 0 && Texture.Height == 0 && Texture.Data.empty()) return;
    Require(Texture.Width > 0 && Texture.Height > 0, "a loaded texture is at least 1 x 1");
    Require(Texture.Data.size() == RowStride(Texture.Width) * static_cast<std::size_t>(Texture.Height),
            "the texture's buffer is exactly row stride x height");
}
