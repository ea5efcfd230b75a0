/*
 * Runs the real start-up, then replaces its models and skin with small ones, so that each Tick
 * draws a frame from known state.
 */
#include "tests/scene/FrameFixture.h"

#include "models/TextureGL.h"
#include "platform/Application.h"
#include "scene/Frame.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "tests/scene/SceneStartUp.h"
#include "tests/support/MessageRecorder.h"

void FrameFixture::SetUp()
{
    Application->Initialize();
    ResetSceneStateToLoadValues();
    Window = std::make_unique<FrameWindow>(FrameWidth, FrameHeight);
    // The folder has no models: start-up stops at the sofa, and that is reported.
    Application->Guard([] { StartSceneAsTheMainFormDoes(ShowMessage); });
    Window->SetView();
    SofaMesh = TriangleModel(1, false);
    AnimatedMesh = TriangleModel(3, true);
    SkinTexture = std::make_unique<TTextureGL>();
    SkinTexture->LoadFromFile("casual02_m_251.bmp");
    // Start-up has already reported the missing sofa; clearing both records leaves a test only its
    // own frames' messages.
    FrameErrors.Clear();
    MessageRecorder::Clear();
    Swaps = 0;
    OnSwap = nullptr;
}

void FrameFixture::TearDown()
{
    OnSwap = nullptr;
    Window.reset();
    // Tests change these globals freely, and they outlive the fixture.
    ResetSceneStateToLoadValues();
}

void FrameFixture::Tick()
{
    Application->Guard([this] { DrawFrame(Window->DC); });
}
