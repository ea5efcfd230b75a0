// Whole frames of the real scene: the corrections, what a frame leaves behind, the model at the centre,
// the light, and frames that meet a missing bitmap, a model without frames or an unexpected error.
// (The same errors on the main form's two roads to the frame are in tests/app/FrameRoadsTest.cpp.)
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/DisplayLists.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "tests/scene/FrameFixture.h"
#include "tests/scene/SceneRecorder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MessageRecorder.h"

namespace {
bool TexturingOn() { return glIsEnabled(GL_TEXTURE_2D) == GL_TRUE; }

class Frame : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        SofaMesh = TriangleModel<WatchedModel>(1, false);
        AnimatedMesh = TriangleModel<WatchedModel>(3, true);
    }
    void TearDown() override
    {
        Recorder().Stop();
        Recorder().BeforeListCall = nullptr;
        Recorder().BeforeImageRead = nullptr;
        Recorder().BeforeModelDraw = nullptr;
        FrameFixture::TearDown();
    }
};
}  // namespace

TEST_F(Frame, CorrectsThePositionOnLevel3AndResetsTheHeadingPastAFullTurn)
{
    const struct { int Floor, Door1; double Z; int Yaw; double ExpectedZ; int ExpectedYaw; } cases[] = {
        {3, 0, 5.0, 0, 4.0, 0},        {3, 0, 4.0, 0, 4.0, 0},       {3, 0, 0.5, 0, 1.0, 0},
        {3, 3, 0.5, 0, 0.5, 0},        {3, 0, 1.0, 0, 1.0, 0},       {3, 80, -3.0, 0, -3.0, 0},
        {2, 0, 10.0, 0, 10.0, 0},      {2, 0, -10.0, 0, -10.0, 0},   {3, 0, 2.0, 360, 2.0, 360},
        {3, 0, 2.0, 361, 2.0, 0},      {3, 0, 2.0, 365, 2.0, 0},     {3, 0, 2.0, -360, 2.0, -360},
        {3, 0, 2.0, -361, 2.0, 0},     {3, 0, 2.0, -365, 2.0, 0},    {2, 0, 2.0, -50, 2.0, -50},
    };
    for (const auto& c : cases) {
        FloorLevel = c.Floor;
        DoorAngle1 = c.Door1;
        CameraZ = c.Z;
        CameraYaw = c.Yaw;
        Tick();
        const std::string what = "level " + std::to_string(c.Floor) + ", door 1 at " + std::to_string(c.Door1) +
                                 ", CameraZ " + std::to_string(c.Z) + ", CameraYaw " + std::to_string(c.Yaw);
        EXPECT_EQ(CameraZ, c.ExpectedZ) << what;
        EXPECT_EQ(CameraYaw, c.ExpectedYaw) << what;
    }
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST_F(Frame, LeavesTheBaseViewTheStackAndTexturingAsAFrameShould)
{
    glRotatef(25, 1, 0, 0);  // as a drag would
    glRotatef(-50, 0, 1, 0);
    const GLMatrix baseView = CurrentMatrix(GL_MODELVIEW_MATRIX);
    const int depth = ModelviewStackDepth();
    GLMatrix modelMatrix[2];
    for (auto& matrix : modelMatrix) {
        Recorder().Start(false);
        Tick();
        Recorder().Stop();
        ASSERT_EQ(Recorder().ModelDraws.size(), 2u);  // the animated model, then the sofa
        matrix = Recorder().ModelDraws[0].Matrix;
        const GLMatrix after = CurrentMatrix(GL_MODELVIEW_MATRIX);
        for (int e = 0; e < 16; ++e) EXPECT_EQ(after.M[e], baseView.M[e]) << "element " << e;
        EXPECT_EQ(ModelviewStackDepth(), depth);
        EXPECT_FALSE(TexturingOn());
    }
    for (int e = 0; e < 16; ++e) EXPECT_EQ(modelMatrix[0].M[e], modelMatrix[1].M[e]) << "element " << e;
    EXPECT_EQ(Swaps, 2);
    EXPECT_EQ(AnimatedMesh->CurrentFrame, 2) << "one animation step a frame";
}

// The animated model is drawn at the origin of the view frame, five units in front of the eye, with
// the skin texture in force, wherever the viewer stands and faces.
TEST_F(Frame, DrawsTheAnimatedModelAtTheCentreOfTheViewWithTheSkinTexture)
{
    const struct { int Yaw; double X, Y, Z; int Floor; } cases[] = {
        {0, 0, 0, 1, 3}, {-50, 0, 0, 2, 3}, {135, 7.5, -3, 2.5, 3}, {-360, -20, 14, -30, 2}, {90, 3, 0, 60, 2}};
    glRotatef(30, 0, 1, 0);
    for (const auto& c : cases) {
        CameraYaw = c.Yaw;
        CameraX = c.X;
        CameraY = c.Y;
        CameraZ = c.Z;
        FloorLevel = c.Floor;
        Window->SetView();
        Recorder().Start(false);
        Tick();
        Recorder().Stop();
        ASSERT_FALSE(Recorder().ModelDraws.empty());
        const RecordedModelDraw& model = Recorder().ModelDraws[0];
        EXPECT_EQ(model.Model, AnimatedMesh.get());
        const Vec3 origin = Transform(model.Matrix, {0, 0, 0});
        const std::string what = "heading " + std::to_string(c.Yaw);
        EXPECT_NEAR(origin.X, 0, 1e-5) << what;
        EXPECT_NEAR(origin.Y, 0, 1e-5) << what;
        EXPECT_NEAR(origin.Z, -5, 1e-5) << what;
        // Scaled 0.6 by the view frame and 4 by the model's placing; its z axis turned to the view's +y.
        const Vec3 up = Transform(model.Matrix, {0, 0, 1});
        EXPECT_NEAR(up.Y - origin.Y, 2.4, 1e-5) << what;
        EXPECT_EQ(model.Image, "casual02_m_251.bmp") << what;
    }
}

TEST_F(Frame, AMissingBitmapIsReportedOnceAndTheRestOfTheBuildingIsStillDrawn)
{
    const struct { std::vector<std::string> Missing; std::vector<std::string> Messages; } cases[] = {
        {{"123321.bmp"}, {"Cannot open file 123321.bmp."}},
        {{"Безымянный2.bmp", "post-51-11520725011.bmp"},
         {"Cannot open file Безымянный2.bmp.", "Cannot open file post-51-11520725011.bmp."}},
    };
    for (const auto& c : cases) {
        FrameErrors.Clear();
        MessageRecorder::Clear();
        Swaps = 0;
        for (const auto& name : c.Missing) std::filesystem::remove(name);
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            EXPECT_EQ(ModelviewStackDepth(), 1);
            EXPECT_FALSE(TexturingOn());
            // The last image of the building is in force: it was drawn to its end.
            EXPECT_EQ(CurrentImageSize().Width, SceneImage("дверь6.bmp").Width);
            EXPECT_EQ(CurrentImageSize().Height, SceneImage("дверь6.bmp").Height);
        }
        EXPECT_EQ(MessageRecorder::Texts(), c.Messages);
        EXPECT_EQ(Swaps, 3) << "every frame is presented";
        for (const auto& name : c.Missing) {
            const auto& image = SceneImage(name);
            WriteBitmap(name, image.Width, image.Height, 1, 2, 3);
        }
    }
}

// Each model's fault is its own: when both models fail with the same message, each is shown once.
TEST_F(Frame, AModelWithoutFramesIsReportedOnceForEachModelAndTheBuildingIsStillDrawn)
{
    const std::string outOfBounds = "List index out of bounds (0)";
    const struct { const char* What; int AnimatedFrames, SofaFrames; std::vector<std::string> Messages; } cases[] = {
        {"the animated model", 0, 1, {outOfBounds}},
        {"the sofa", 3, 0, {outOfBounds}},
        {"both models", 0, 0, {outOfBounds, outOfBounds}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        AnimatedMesh = TriangleModel<WatchedModel>(c.AnimatedFrames, true);
        SofaMesh = TriangleModel<WatchedModel>(c.SofaFrames, false);
        for (int tick = 0; tick < 3; ++tick) Tick();
        EXPECT_EQ(MessageRecorder::Texts(), c.Messages) << "without frames: " << c.What;
        EXPECT_EQ(Swaps, 3) << c.What;
        EXPECT_EQ(ModelviewStackDepth(), 1) << c.What;
        EXPECT_EQ(CurrentImageSize().Width, SceneImage("дверь6.bmp").Width) << c.What;
    }
}

// Two bitmaps that fail alike are two faults: each is shown once, though their messages are the same.
TEST_F(Frame, BitmapsThatFailWithTheSameMessageAreEachReportedOnce)
{
    for (const char* name : {"Безымянный2.bmp", "123321.bmp"}) {
        std::ofstream file(name, std::ios::binary | std::ios::trunc);
        file << "not a bitmap";
    }
    for (int tick = 0; tick < 3; ++tick) Tick();
    EXPECT_EQ(MessageRecorder::Texts(),
              std::vector<std::string>(2, "Bitmap image is not valid."));
    EXPECT_EQ(Swaps, 3);
}

TEST_F(Frame, ModelsAndSkinThatStartUpNeverMadeAreLeftOut)
{
    AnimatedMesh.reset();
    SofaMesh.reset();
    SkinTexture.reset();
    for (int tick = 0; tick < 3; ++tick) Tick();
    EXPECT_TRUE(MessageRecorder::Texts().empty());
    EXPECT_EQ(Swaps, 3);
    EXPECT_EQ(ModelviewStackDepth(), 1);
}

// An error outside a bitmap read or a model draw (here, from a list call) ends the frame where it
// happens; the stack and texturing are put back before the application reports it, and the next
// frame is whole again.
TEST_F(Frame, AnAbandonedFrameRestoresTheStackAndTexturing)
{
    const struct { GLuint FailingList; } cases[] = {{StepList}, {DoorList}, {WideStepList}};
    const GLMatrix baseView = CurrentMatrix(GL_MODELVIEW_MATRIX);
    for (const auto& c : cases) {
        MessageRecorder::Clear();
        Swaps = 0;
        Recorder().BeforeListCall = [&](unsigned list) {
            if (list == c.FailingList) throw std::runtime_error("The driver went away");
        };
        Tick();
        Recorder().BeforeListCall = nullptr;
        const std::string what = "failing list " + std::to_string(c.FailingList);
        EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"The driver went away."}) << what;
        EXPECT_EQ(Swaps, 0) << what;
        EXPECT_EQ(ModelviewStackDepth(), 1) << what;
        EXPECT_FALSE(TexturingOn()) << what;
        const GLMatrix after = CurrentMatrix(GL_MODELVIEW_MATRIX);
        for (int e = 0; e < 16; ++e) EXPECT_EQ(after.M[e], baseView.M[e]) << what << ", element " << e;
        Tick();
        EXPECT_EQ(Swaps, 1) << what;
    }
}

// The light is placed under the base view alone: a drag turns it with the view, the heading and the
// position do not. Read back in eye coordinates, its direction (1, 1, 1) is turned by the drag only.
// Each case turns the base view as a drag of DragX, DragY pixels does between frames: a degree a pixel
// about y, then about x (interaction/Mouse.cpp; tests/interaction/ViewRotationTest.cpp).
TEST_F(Frame, TheLightTurnsWithDragsAndNotWithTheHeading)
{
    struct Direction { double X, Y, Z; };
    const struct { int DragX, DragY, Yaw; Direction Light; } cases[] = {
        {0, 0, 0, {1, 1, 1}},        {0, 0, 90, {1, 1, 1}},      {0, 0, -135, {1, 1, 1}},
        {90, 0, 0, {1, 1, -1}},      {90, 0, 90, {1, 1, -1}},    {180, 0, -50, {-1, 1, -1}},
        {0, 90, 0, {1, -1, 1}},      {0, 90, 180, {1, -1, 1}},   {90, 90, 45, {1, -1, -1}},
    };
    for (const auto& c : cases) {
        Window->SetView();  // a fresh base view
        glRotatef(static_cast<float>(c.DragX), 0, 1, 0);
        glRotatef(static_cast<float>(c.DragY), 1, 0, 0);
        FloorLevel = 2;
        CameraYaw = c.Yaw;
        CameraX = 3;
        CameraY = -2;
        CameraZ = 7;
        Tick();
        GLfloat light[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, light);
        const std::string what = "drag " + std::to_string(c.DragX) + ", " + std::to_string(c.DragY) + ", heading " +
                                 std::to_string(c.Yaw);
        EXPECT_NEAR(light[0], c.Light.X, 1e-5) << what;
        EXPECT_NEAR(light[1], c.Light.Y, 1e-5) << what;
        EXPECT_NEAR(light[2], c.Light.Z, 1e-5) << what;
        EXPECT_EQ(light[3], 0) << what << ": a directional light";
    }
}
