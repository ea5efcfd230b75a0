// The main form on a real offscreen window and Mesa context.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "interaction/Mouse.h"
#include "scene/SceneState.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"

namespace {
// The scene state before any of the program's code has run: the variables are constant-initialised,
// so they hold their load values when this (dynamic) initialisation reads them.
struct SceneStateAtLoad {
    // Each field copies one global when the struct is constructed; the models and the texture are
    // noted only as present or not.
    double X = CameraX, Y = CameraY, Z = CameraZ;
    std::int32_t Yaw = CameraYaw, Level = FloorLevel, Step = LiftStep;
    double Offset = LiftOffset;
    std::int32_t Door1 = DoorAngle1, Door2 = DoorAngle2, Door3 = DoorAngle3;
    bool Dragging = MouseDragging;
    double MouseX = LastMouseX, MouseY = LastMouseY;
    bool Sofa = SofaMesh != nullptr, Animated = AnimatedMesh != nullptr, Skin = SkinTexture != nullptr;
};
// Built before main runs, and so before a test can create a form or change the state; any later
// the load values might already be overwritten.
const SceneStateAtLoad AtLoad;

// A platform whose new contexts start with fog on and smooth shading, as another driver's might.
int ContextsMadeWithFog = 0;
// Installed as OnRenderingContextMade. The counter lets the test prove that the hook really ran.
void StartWithFogAndSmoothShading()
{
    glEnable(GL_FOG);
    glShadeModel(GL_SMOOTH);
    ++ContextsMadeWithFog;
}

// Gives each test a fresh form made in the asset folder. TearDown also clears the context hook, a
// global that would otherwise put fog and smooth shading into the contexts of later tests.
class MainForm : public testing::Test {
protected:
    void SetUp() override { CreateMainFormInAssetFolder(Form); }
    void TearDown() override
    {
        DestroyMainForm(Form);
        OnRenderingContextMade = nullptr;
    }
    std::unique_ptr<TfrmGL> Form;
};

// OpenGL stores matrices by column, so the translation sits in elements 12 to 14 and the -5 along
// z is element 14. Exact comparison works because these numbers have exact float values.
void ExpectTranslationByMinusFive(const GLMatrix& m)
{
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.M[i], expected[i]) << "element " << i;
}
}  // namespace

TEST_F(MainForm, IsCreatedWithItsStoredProperties)
{
    EXPECT_EQ(Form->Caption, "Form1");
    EXPECT_EQ(Form->Width, 701);
    EXPECT_EQ(Form->Height, 484);
    EXPECT_EQ(Form->Color, clPurple);
    EXPECT_EQ(Form->WindowState, TWindowState::wsMaximized);

    EXPECT_EQ(Form->Label1->Left, 32);
    EXPECT_EQ(Form->Label1->Top, 8);
    EXPECT_EQ(Form->Label1->Width, 6);
    EXPECT_EQ(Form->Label1->Height, 13);
    EXPECT_EQ(Form->Label1->Caption, "1");
    EXPECT_EQ(Form->Label1->Color, clBlack);
    EXPECT_EQ(Form->Label1->FontColor, clWhite);
}

TEST_F(MainForm, StartsWithTheRepaintAndStartUpTimersOnly)
{
    const struct { TTimer* timer; bool enabled; const char* name; } cases[] = {
        {Form->Timer4, true, "Timer4"}, {Form->Timer2, false, "Timer2"}, {Form->Timer3, false, "Timer3"},
        {Form->Timer5, false, "Timer5"}, {Form->Timer6, true, "Timer6"},
    };
    // Fatal on a wrong count, since the indexing further down relies on all five timers being
    // there.
    ASSERT_EQ(Form->Timers().size(), 5u);
    for (const auto& c : cases) {
        EXPECT_EQ(c.timer->Enabled(), c.enabled) << c.name;
        EXPECT_EQ(c.timer->Interval, 1u) << c.name;
    }
    // Created in the order 4, 2, 3, 5, 6: the order in which due timers tick.
    EXPECT_EQ(Form->Timers()[0].get(), Form->Timer4);
    EXPECT_EQ(Form->Timers()[4].get(), Form->Timer6);
}

TEST(SceneState, HoldsZeroEverywhereWhenTheProgramIsLoaded)
{
    EXPECT_EQ(AtLoad.X, 0.0);
    EXPECT_EQ(AtLoad.Y, 0.0);
    EXPECT_EQ(AtLoad.Z, 0.0);
    EXPECT_EQ(AtLoad.Yaw, 0);
    EXPECT_EQ(AtLoad.Level, 0);
    EXPECT_EQ(AtLoad.Step, 0);
    EXPECT_EQ(AtLoad.Offset, 0.0);
    EXPECT_EQ(AtLoad.Door1, 0);
    EXPECT_EQ(AtLoad.Door2, 0);
    EXPECT_EQ(AtLoad.Door3, 0);
    EXPECT_FALSE(AtLoad.Dragging);
    EXPECT_EQ(AtLoad.MouseX, 0.0);
    EXPECT_EQ(AtLoad.MouseY, 0.0);
    EXPECT_FALSE(AtLoad.Sofa || AtLoad.Animated || AtLoad.Skin);
}

TEST_F(MainForm, CreationSetsLevelDoorsLiftAndHeadingAndLeavesTheRestAsItFindsIt)
{
    // The fixture's form has already set the state, so it goes first; the values below are then
    // what the new form's creation finds.
    DestroyMainForm(Form);
    // Where a walk might have left things: on level 2 with every door open, dragging the view.
    CameraX = -9.0;
    CameraY = 12.5;
    CameraZ = 0.5;
    CameraYaw = -50;
    FloorLevel = 2;
    LiftStep = 51;
    LiftOffset = 12.5;
    // All three are nonzero, so a door that creation resets can be told from one it leaves alone.
    DoorAngle1 = DoorAngle2 = DoorAngle3 = 80;
    MouseDragging = true;
    LastMouseX = 33.0;
    LastMouseY = 12.0;

    Form = CreateMainFormOverSceneState();
    ASSERT_EQ(MessageRecorder::Texts(), std::vector<std::string>{});

    EXPECT_EQ(FloorLevel, 3);
    EXPECT_EQ(DoorAngle1, 0);
    EXPECT_EQ(DoorAngle3, 0);
    EXPECT_EQ(LiftOffset, 0.0);
    EXPECT_EQ(CameraYaw, 0);
    // Creation sets nothing else: at start-up these keep their zeros from load.
    EXPECT_EQ(DoorAngle2, 80);
    EXPECT_EQ(LiftStep, 51);
    EXPECT_EQ(CameraX, -9.0);
    EXPECT_EQ(CameraY, 12.5);
    EXPECT_EQ(CameraZ, 0.5);
    EXPECT_TRUE(MouseDragging);
    EXPECT_EQ(LastMouseX, 33.0);
    EXPECT_EQ(LastMouseY, 12.0);
}

TEST_F(MainForm, HasACurrentContextWithFlatShadingAndNoFog)
{
    // Made again on a platform whose contexts start otherwise: creation itself must set both.
    DestroyMainForm(Form);
    OnRenderingContextMade = StartWithFogAndSmoothShading;
    Form = CreateMainForm();
    ASSERT_EQ(MessageRecorder::Texts(), std::vector<std::string>{});
    // Without this the fog check below could pass merely because OpenGL starts with fog off.
    ASSERT_EQ(ContextsMadeWithFog, 1);

    ASSERT_TRUE(AnyContextCurrent());
    GLint shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_FLAT);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    // (The offscreen driver's surfaces are single-buffered, so only the depth buffer is checked here.)
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GT(depthBits, 0);
}

TEST_F(MainForm, ResizeSetsViewportPerspectiveAndBaseView)
{
    // A 2:1 size, so that swapped width and height would show in both the viewport and the
    // projection.
    Form->SetClientSize(1000, 500);
    ASSERT_EQ(Form->ClientWidth(), 1000);
    ASSERT_EQ(Form->ClientHeight(), 500);
    // Called directly, so the checks below do not depend on when the window system reports the new
    // size.
    Form->FormResize(Form.get());

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 1000);
    EXPECT_EQ(viewport[3], 500);

    // gluPerspective(60, 2, 1, 20)
    const double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
    // f is 1/tan(30°), about 1.732, from half the vertical angle. With aspect 1000/500 = 2, near 1
    // and far 20, element 0 is f/2, about 0.866; element 10 is (20+1)/(1-20) = -21/19; element 14
    // is 2*20*1/(1-20) = -40/19. Elements 11 and 15, -1 and 0, make the clip-space w the distance
    // in front of the eye.
    const GLMatrix p = CurrentMatrix(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(p.M[0], f / 2.0, 1e-6);
    EXPECT_NEAR(p.M[5], f, 1e-6);
    EXPECT_NEAR(p.M[10], -21.0 / 19.0, 1e-6);
    EXPECT_NEAR(p.M[11], -1.0, 1e-6);
    EXPECT_NEAR(p.M[14], -40.0 / 19.0, 1e-6);
    EXPECT_EQ(p.M[15], 0.0f);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    ExpectTranslationByMinusFive(CurrentMatrix(GL_MODELVIEW_MATRIX));
    EXPECT_TRUE(Form->PaintRequested());
}

TEST_F(MainForm, ResizeDropsEveryRotation)
{
    Form->FormResize(Form.get());
    // These turns pile up on the current modelview matrix. The next resize has to load the
    // identity before it translates, since a translation multiplied on top would keep them.
    glRotatef(55.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(135.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(10.0f, 0.0f, 1.0f, 0.0f);
    Form->FormResize(Form.get());
    ExpectTranslationByMinusFive(CurrentMatrix(GL_MODELVIEW_MATRIX));
}

namespace {
// Stands for a minimised window by reporting a client area without height; the rest of the form is
// unchanged.
struct MinimisedForm : TfrmGL {
    int ClientHeight() const override { return 0; }
};
}  // namespace

TEST_F(MainForm, AZeroHeightClientKeepsTheLastProjection)
{
    Form->FormResize(Form.get());
    const GLMatrix before = CurrentMatrix(GL_PROJECTION_MATRIX);
    // Turned away from the base view, so that a resize which reloaded that view would change the
    // modelview matrix and be caught.
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    const GLMatrix rotated = CurrentMatrix(GL_MODELVIEW_MATRIX);

    MinimisedForm minimised;
    minimised.FormResize(&minimised);

    const GLMatrix after = CurrentMatrix(GL_PROJECTION_MATRIX);
    for (int i = 0; i < 16; ++i) {
        // Had the zero height reached the aspect ratio, its division would show here as a
        // non-finite or a changed element.
        EXPECT_FALSE(std::isnan(after.M[i]) || std::isinf(after.M[i])) << "element " << i;
        EXPECT_EQ(after.M[i], before.M[i]) << "element " << i;
        EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX).M[i], rotated.M[i]) << "element " << i;
    }
}

TEST_F(MainForm, DestroyLeavesNoContextCurrent)
{
    ASSERT_TRUE(AnyContextCurrent());
    // TearDown still destroys this form afterwards, so destruction has to cope with DoDestroy
    // having run already.
    Form->DoDestroy();
    EXPECT_FALSE(AnyContextCurrent());
    EXPECT_FALSE(Form->HandleAllocated());
}
