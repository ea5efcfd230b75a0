// The main form as start-up makes it, in a folder of the scene's small bitmaps, with models of one
// triangle a frame and the skin read from its bitmap: whole frames of the real form, on a real context.
// The programs that use it are linked with --wrap=SDL_GL_SwapWindow, so each presented frame is seen.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "models/Mesh.h"
#include "tests/scene/SceneFixture.h"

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

class FrameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One tick of the repaint timer: errors that leave the frame are reported by the application.
    void Tick();

    SceneFolder Folder;
    std::unique_ptr<TfrmGL> Form;
};

// Frames presented since the fixture was set up (or since a test set it to 0).
extern int Swaps;
// Runs at each presentation, before the real swap.
extern std::function<void()> OnSwap;
