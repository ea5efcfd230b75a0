#include "tests/scene/FrameFixture.h"

#include "interaction/Mouse.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "tests/support/MessageRecorder.h"

int Swaps = 0;
std::function<void()> OnSwap;

extern "C" {
struct SDL_Window;
void __real_SDL_GL_SwapWindow(SDL_Window* Window);
void __wrap_SDL_GL_SwapWindow(SDL_Window* Window)
{
    ++Swaps;
    if (OnSwap) OnSwap();
    __real_SDL_GL_SwapWindow(Window);
}
}

void FrameFixture::SetUp()
{
    Application->Initialize();
    ResetSceneStateToLoadValues();
    ResetDragStateToLoadValues();
    Form = std::make_unique<TfrmGL>();
    Application->MainForm = Form.get();
    Application->Adopt(*Form);
    Form->DoCreate();  // the folder has no models: start-up stops after Init, and that is reported
    Form->FormResize(Form.get());
    SofaMesh = TriangleModel(1, false);
    AnimatedMesh = TriangleModel(3, true);
    SkinTexture = std::make_unique<TTextureGL>();
    SkinTexture->LoadFromFile("casual02_m_251.bmp");
    FrameErrors.Clear();
    MessageRecorder::Clear();
    Swaps = 0;
    OnSwap = nullptr;
}

void FrameFixture::TearDown()
{
    OnSwap = nullptr;
    Form->DoDestroy();
    Application->MainForm = nullptr;
    Form.reset();
    ResetSceneStateToLoadValues();
    ResetDragStateToLoadValues();
}

void FrameFixture::Tick()
{
    Application->Guard([this] { Form->Timer4Timer(Form.get()); });
}
