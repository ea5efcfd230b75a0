// What the fuzzers share: one offscreen OpenGL context for the whole run, input bytes as a file name,
// no message boxes, and the checks of what the loaders promise drawing and uploading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TBitmapRGB;
class TGLMultyMesh;
class TTextureGL;

// Makes the tests' context for the whole process current on first use (SDL's offscreen driver, Mesa);
// later calls do nothing.
void EnsureFuzzContext();

// The input as a readable file; the name stays valid until the object is destroyed.
class FuzzInputFile {
public:
    FuzzInputFile(const std::uint8_t* Data, std::size_t Size);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    const std::string& Name() const { return FName; }

private:
    int FDescriptor = -1;
    std::string FName;
};

// Each aborts with a message naming the broken rule.
// Every face's vertices lie in its frame; while TexturePresent, every texture face's vertices lie in
// TexVertices and every face of every frame has its texture face; arrays hold what their counts say.
void CheckModel(const TGLMultyMesh& Model);
// A decoded picture: at least 1 x 1, rows of RowStride(Width) bytes whose padding is 0, and a buffer of
// exactly stride x height bytes.
void CheckImage(const TBitmapRGB& Image);
// A texture holds either nothing (0 x 0) or a buffer of exactly stride x height bytes.
void CheckTexture(const TTextureGL& Texture);
