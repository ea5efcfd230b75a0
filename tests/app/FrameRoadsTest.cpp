// The main form's two roads to the frame, ticks of its repaint timer and paint requests: on either,
// whatever a bitmap read or a model draw throws is shown once and every frame is presented. The main
// form is made in a folder of the scene's small bitmaps (tests/scene/SceneFixture.h), with models of
// one triangle a frame that the test watches.
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SceneRecorder.h"
#include "tests/scene/SwapCount.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"

namespace {
bool TexturingOn() { return glIsEnabled(GL_TEXTURE_2D) == GL_TRUE; }

class Frame : public testing::Test {
protected:
    void SetUp() override
    {
        Form = CreateMainForm();  // the folder has no models: start-up stops at the sofa, and that is reported
        Form->FormResize(Form.get());
        SofaMesh = TriangleModel<WatchedModel>(1, false);
        AnimatedMesh = TriangleModel<WatchedModel>(3, true);
        SkinTexture = std::make_unique<TTextureGL>();
        SkinTexture->LoadFromFile("casual02_m_251.bmp");
        FrameErrors.Clear();
        MessageRecorder::Clear();
        Swaps = 0;
    }
    void TearDown() override
    {
        Recorder().BeforeImageRead = nullptr;
        Recorder().BeforeModelDraw = nullptr;
        DestroyMainForm(Form);
        ResetSceneStateToLoadValues();
    }

    SceneFolder Folder;
    std::unique_ptr<TfrmGL> Form;
};

// At least three frames the way the message loop brings them: ticks of the repaint timer, or paint
// requests. Returns how many frames were drawn (the window system may ask for a paint of its own).
int FramesFromTimer4Ticks(TfrmGL& Form)
{
    Form.Timer6->SetEnabled(false);  // the start-up view has no part here
    int ticks = 0, frames = 0;
    const TNotifyEvent tick = Form.Timer4->OnTimer, paint = Form.OnPaint;
    Form.Timer4->OnTimer = [&](TObject* Sender) {
        ++ticks;
        tick(Sender);
    };
    Form.OnPaint = [&](TObject* Sender) {
        ++frames;
        paint(Sender);
    };
    for (int pass = 0; ticks < 3 && pass < 1000; ++pass) Application->ProcessMessages(1000);
    Form.Timer4->OnTimer = tick;
    Form.OnPaint = paint;
    EXPECT_EQ(ticks, 3);
    return frames;
}

int FramesFromPaintRequests(TfrmGL& Form)
{
    Form.Timer4->SetEnabled(false);
    Form.Timer6->SetEnabled(false);
    int frames = 0;
    const TNotifyEvent paint = Form.OnPaint;
    Form.OnPaint = [&](TObject* Sender) {
        ++frames;
        paint(Sender);
    };
    for (int request = 0; request < 3; ++request) {
        Form.Invalidate();
        Application->ProcessMessages(0);
    }
    Form.OnPaint = paint;
    return frames;
}
}  // namespace

// Not only the program's own errors: whatever a bitmap read or a model draw throws is shown once, on
// either road to the frame, and the frame still draws the rest of the building and is presented.
TEST_F(Frame, AnyErrorOfABitmapOrAModelIsShownOnceAndTheFrameGoesOn)
{
    const struct { const char* Road; int (*Frames)(TfrmGL&); } roads[] = {
        {"Timer4 ticks", FramesFromTimer4Ticks}, {"paint requests", FramesFromPaintRequests}};
    const struct { const char* Where; const char* Image; bool AnimatedModel, Sofa; } places[] = {
        {"bitmap", "123321.bmp", false, false}, {"animated model", "", true, false}, {"sofa", "", false, true}};
    const struct { void (*Throw)(); const char* Message; } errors[] = {
        {[] { throw std::bad_alloc(); }, "Out of memory."},
        {[] { throw std::out_of_range("no such element"); }, "no such element."},
    };
    for (const auto& road : roads)
        for (const auto& place : places)
            for (const auto& error : errors) {
                TearDown();
                SetUp();
                Recorder().BeforeImageRead = [&](const std::string& name) {
                    if (name == place.Image) error.Throw();
                };
                Recorder().BeforeModelDraw = [&](const void* model) {
                    if ((place.AnimatedModel && model == AnimatedMesh.get()) || (place.Sofa && model == SofaMesh.get()))
                        error.Throw();
                };
                const int frames = road.Frames(*Form);
                const std::string what = std::string(road.Road) + ", " + place.Where + ", " + error.Message;
                EXPECT_GE(frames, 3) << what;
                EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{error.Message}) << what;
                EXPECT_EQ(Swaps, frames) << what << ": every frame is presented";
                EXPECT_EQ(ModelviewStackDepth(), 1) << what;
                EXPECT_FALSE(TexturingOn()) << what;
                EXPECT_EQ(CurrentImageSize().Width, SceneImage("дверь6.bmp").Width) << what << ": the building's last image";
            }
}

