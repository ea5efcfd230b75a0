// A folder of small bitmaps written by the test, one for every image the scene reads, each of its own
// size so that the texture image in force tells which file it came from, and each of one colour of its
// own, so that a surface drawn with it shows that colour. The test runs inside it. And models of one
// triangle a frame, to stand in the scene state for the models the folder does not have.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "models/Mesh.h"
#include "tests/support/TestFiles.h"

struct FixtureImage { std::string Name; int Width, Height; unsigned char R, G, B; };

// The images of the display lists and the building. Only the lower-case "дверь6.bmp" is written:
// the building's "Дверь6.bmp" must find it too.
const std::vector<FixtureImage>& SceneImages();
const FixtureImage& SceneImage(std::string_view Name);

// Writes a 24-bit bitmap of one colour.
void WriteBitmap(const std::filesystem::path& Path, int Width, int Height, unsigned char R, unsigned char G,
                 unsigned char B);

class SceneFolder {
public:
    // Makes a fresh folder with every scene image but those in Missing, and enters it.
    explicit SceneFolder(const std::vector<std::string>& Missing = {});
    ~SceneFolder();
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;
    const std::filesystem::path& Path() const { return FFolder.Folder(); }

private:
    std::filesystem::path FPrevious;
    TempFolder FFolder;
};

// The width and height of the texture image in force.
struct ImageSize { int Width = 0, Height = 0; };
ImageSize CurrentImageSize();
// The texels of the texture image in force, three bytes each (red, green, blue), bottom row first.
std::vector<unsigned char> CurrentImageTexels();
// The fixture image whose size the texture image in force has ("W x H" for any other size).
std::string ImageInForce();

// A model of one triangle a frame, small enough to sit inside the view at its centre; TModel is the
// program's model or a stand-in that tests watch.
template <class TModel = TGLMultyMesh>
std::unique_ptr<TModel> TriangleModel(int Frames, bool Animated)
{
    auto model = std::make_unique<TModel>();
    model->Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>();
    for (int i = 0; i < Frames; ++i) {
        auto frame = std::make_unique<TGLMesh>();
        frame->Vertices = {{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}};
        frame->VertexNormals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        frame->Faces = {{0, 1, 2}};
        frame->FaceNormals = {{0, 0, 1}};
        frame->VertexCount = 3;
        frame->FaceCount = 1;
        frame->Extent = 1;
        frame->Owner = model.get();
        model->Meshes->push_back(std::move(frame));
    }
    model->Animated = Animated;
    return model;
}
