// Drawing models on a real offscreen context, with the program's OpenGL calls recorded.
#include <GL/gl.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "platform/Exceptions.h"
#include "tests/support/GLRecorder.h"
#include "tests/support/GLTestContext.h"

namespace {
// A frame of two triangles over four vertices; Mark tells frames apart (it is vertex 0's x).
std::unique_ptr<TGLMesh> TwoTriangles(TGLMultyMesh& Owner, float Mark = 0.0f)
{
    // The face normals have lengths 2 and 3, so a recorded normal shows whether it came from a
    // face, and from which one, or from a vertex. The second face reuses vertices 2 and 1, which
    // shows that corners are looked up by index.
    auto mesh = std::make_unique<TGLMesh>();
    mesh->Vertices = {{Mark, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh->VertexNormals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    mesh->Faces = {{0, 1, 2}, {2, 1, 3}};
    mesh->FaceNormals = {{0, 0, 2}, {0, 0, 3}};
    // The counts are set by hand beside the lists, and drawing goes by FaceCount, so a test can
    // change the count alone.
    mesh->VertexCount = 4;
    mesh->FaceCount = 2;
    mesh->Extent = 1.0f;
    mesh->Owner = &Owner;
    return mesh;
}

// Gives each test a live OpenGL context and a model with an empty frame list. A test adds frames
// with AddFrame and compares the OpenGL calls that Record returns.
class MeshDrawing : public testing::Test {
protected:
    void SetUp() override { Model.Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>(); }
    void AddFrame(float Mark = 0.0f, float Extent = 1.0f)
    {
        // The model is passed as the frame's Owner, through which a frame drawn by itself reaches
        // the texture vertices and faces that a test sets on Model.
        Model.Meshes->push_back(TwoTriangles(Model, Mark));
        Model.Meshes->back()->Extent = Extent;
    }
    // Returns only the calls made while Draw runs. If Draw throws, Stop is not reached, so the
    // tests that expect an error call Start and Stop themselves.
    std::vector<GLCall> Record(const std::function<void()>& Draw)
    {
        GLRecorder::Start();
        Draw();
        return GLRecorder::Stop();
    }

    // Declared before Model, so the context is made first and outlives the model.
    GLTestContext Context;
    TGLMultyMesh Model;
};

GLCall Call(const std::string& Name, std::vector<double> Values = {}) { return {Name, std::move(Values)}; }
}  // namespace

// Each triangle has its own glBegin and glEnd, with the face's normal sent once before its three
// corners. Face {2, 1, 3} therefore gives the vertices (0,1,0), (1,0,0), (1,1,0) in that order.
TEST_F(MeshDrawing, FlatFacesSendOneNormalEach)
{
    AddFrame();
    const auto calls = Record([&] { (*Model.Meshes)[0]->Draw(false, false); });
    const std::vector<GLCall> expected = {
        Call("glBegin", {GL_TRIANGLES}), Call("glNormal3fv", {0, 0, 2}), Call("glVertex3fv", {0, 0, 0}),
        Call("glVertex3fv", {1, 0, 0}), Call("glVertex3fv", {0, 1, 0}), Call("glEnd"),
        Call("glBegin", {GL_TRIANGLES}), Call("glNormal3fv", {0, 0, 3}), Call("glVertex3fv", {0, 1, 0}),
        Call("glVertex3fv", {1, 0, 0}), Call("glVertex3fv", {1, 1, 0}), Call("glEnd"),
    };
    EXPECT_EQ(calls, expected);
}

// The normal is picked by the same index as the vertex. Vertex 2 ends the first face and starts
// the second, so its normal (1,0,0) is sent in both.
TEST_F(MeshDrawing, SmoothFacesSendANormalBeforeEachVertex)
{
    AddFrame();
    const auto calls = Record([&] { (*Model.Meshes)[0]->Draw(true, false); });
    const std::vector<GLCall> expected = {
        Call("glBegin", {GL_TRIANGLES}), Call("glNormal3fv", {0, 0, 1}), Call("glVertex3fv", {0, 0, 0}),
        Call("glNormal3fv", {0, 1, 0}), Call("glVertex3fv", {1, 0, 0}), Call("glNormal3fv", {1, 0, 0}),
        Call("glVertex3fv", {0, 1, 0}), Call("glEnd"),
        Call("glBegin", {GL_TRIANGLES}), Call("glNormal3fv", {1, 0, 0}), Call("glVertex3fv", {0, 1, 0}),
        Call("glNormal3fv", {0, 1, 0}), Call("glVertex3fv", {1, 0, 0}), Call("glNormal3fv", {0, 0, -1}),
        Call("glVertex3fv", {1, 1, 0}), Call("glEnd"),
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(MeshDrawing, TexturedCornersGetUAndOneMinusV)
{
    AddFrame();
    // The fourth texture vertex has a third component of 9 that must not reach OpenGL, since
    // glTexCoord2f takes two values.
    Model.TexVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25f, 0.75f, 9}};
    Model.TexFaces = {{0, 1, 2}, {3, 3, 0}};
    Model.TexVertexCount = 4;
    Model.TexFaceCount = 2;
    const auto calls = Record([&] { (*Model.Meshes)[0]->Draw(true, true); });
    // A face makes 11 calls: glBegin, three calls for each of three corners, and glEnd. Texture
    // coordinates are thus at 2, 5 and 8 in the first face and at 13, 16 and 19 in the second.
    ASSERT_EQ(calls.size(), 2u * 11);
    // Per corner: normal, texture coordinate, vertex.
    EXPECT_EQ(CallNames({calls.begin() + 1, calls.begin() + 4}),
              (std::vector<std::string>{"glNormal3fv", "glTexCoord2f", "glVertex3fv"}));
    EXPECT_EQ(calls[2], Call("glTexCoord2f", {0, 1}));
    EXPECT_EQ(calls[5], Call("glTexCoord2f", {1, 1}));
    EXPECT_EQ(calls[8], Call("glTexCoord2f", {0, 0}));
    // Corner 0 of the second face uses texture vertex 3, (0.25, 0.75), and 1 - 0.75 gives 0.25.
    EXPECT_EQ(calls[13], Call("glTexCoord2f", {0.25, 0.25}));
    EXPECT_EQ(calls[19], Call("glTexCoord2f", {0, 1}));
}

TEST_F(MeshDrawing, UntexturedDrawLeavesTheCurrentTextureCoordinate)
{
    AddFrame();
    glEnable(GL_TEXTURE_2D);
    // Set before recording starts, so this call is not in the list, and the value read back
    // afterwards shows whether drawing changed it.
    glTexCoord2f(0.5f, 0.125f);
    const auto calls = Record([&] { (*Model.Meshes)[0]->Draw(false, false); });
    for (const GLCall& call : calls) EXPECT_NE(call.Name, "glTexCoord2f");
    float current[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
    EXPECT_EQ(current[0], 0.5f);
    EXPECT_EQ(current[1], 0.125f);
    glDisable(GL_TEXTURE_2D);
}

TEST_F(MeshDrawing, AFrameWithoutFacesEmitsNothing)
{
    // The Faces list keeps its two triangles and only the count drops to 0, so the count decides
    // what is drawn.
    AddFrame();
    (*Model.Meshes)[0]->FaceCount = 0;
    EXPECT_TRUE(Record([&] { Model.Draw(); }).empty());
}

TEST_F(MeshDrawing, AnimatedModelPlaysItsFramesInOrderAndWraps)
{
    AddFrame(10);
    AddFrame(11);
    AddFrame(12);
    Model.Animated = true;
    std::vector<double> shown;
    // Call 2 is the first glVertex3fv, after glBegin and glNormal3fv. Its x is the frame's Mark,
    // which tells which frame was drawn.
    for (int draw = 0; draw < 5; ++draw) shown.push_back(Record([&] { Model.Draw(); })[2].Values[0]);
    EXPECT_EQ(shown, (std::vector<double>{10, 11, 12, 10, 11}));
    // The frame steps after each draw: five draws over three frames end at 5 mod 3 = 2, the frame
    // to be shown next.
    EXPECT_EQ(Model.CurrentFrame, 2);

    Model.Animated = false;
    Model.CurrentFrame = 0;
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(Record([&] { Model.Draw(); })[2].Values[0], 10);
    EXPECT_EQ(Model.CurrentFrame, 0);
}

TEST_F(MeshDrawing, FitToExtentScalesEachFrameByItsOwnExtentAndLeavesTheScale)
{
    AddFrame(0, 0.5f);
    AddFrame(0, 0.25f);
    Model.FitToExtent = true;
    Model.Animated = true;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The scale comes before the frame's vertices, and Model.Extent takes over the extent of the
    // frame just drawn.
    auto calls = Record([&] { Model.Draw(); });
    EXPECT_EQ(calls[0], Call("glScalef", {0.5, 0.5, 0.5}));
    EXPECT_EQ(Model.Extent, 0.5f);
    // The scale is still in the matrix after the draw. M[0], M[5] and M[10] are the diagonal
    // entries for x, y and z.
    const GLMatrix scaled = CurrentMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_EQ(scaled.M[0], 0.5f);
    EXPECT_EQ(scaled.M[5], 0.5f);
    EXPECT_EQ(scaled.M[10], 0.5f);
    EXPECT_EQ(scaled.M[15], 1.0f);

    // Because the scale stays, the matrix has to be reset here; otherwise the second frame's 0.25
    // would multiply the 0.5 already there and give 0.125.
    glLoadIdentity();
    calls = Record([&] { Model.Draw(); });
    EXPECT_EQ(calls[0], Call("glScalef", {0.25, 0.25, 0.25}));
    EXPECT_EQ(Model.Extent, 0.25f);
    EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX).M[0], 0.25f);
}

TEST_F(MeshDrawing, WithoutFitToExtentNoScaleIsApplied)
{
    AddFrame(0, 0.5f);
    const auto calls = Record([&] { Model.Draw(); });
    EXPECT_EQ(calls.front().Name, "glBegin");
    // The frame's own extent is 0.5, but the model's stays 0 because it is only taken over when
    // fitting.
    EXPECT_EQ(Model.Extent, 0.0f);
}

TEST_F(MeshDrawing, TheModelDrawsWithItsSmoothAndTextureFlags)
{
    AddFrame();
    Model.TexVertices = {{0, 0, 0}};
    Model.TexFaces = {{0, 0, 0}, {0, 0, 0}};
    Model.TexturePresent = true;
    Model.Smooth = true;
    const auto names = CallNames(Record([&] { Model.Draw(); }));
    // Two faces of three corners give six normals with smooth shading, where flat shading would
    // give two.
    EXPECT_EQ(std::count(names.begin(), names.end(), "glNormal3fv"), 6);
    EXPECT_EQ(std::count(names.begin(), names.end(), "glTexCoord2f"), 6);
}

TEST_F(MeshDrawing, AModelWithoutFramesRaisesAListErrorOnEveryDrawAndDrawsNothing)
{
    // Unlike Model, this one did not get an empty list from SetUp, so both ways of having no
    // frames are covered.
    TGLMultyMesh neverLoaded;
    for (TGLMultyMesh* model : {&Model, &neverLoaded}) {
        // With fitting on, a scale would be the first call, so an empty recording shows that the
        // frame is checked before the matrix is touched.
        model->FitToExtent = true;
        for (int draw = 0; draw < 2; ++draw) {
            GLRecorder::Start();
            try {
                model->Draw();
                ADD_FAILURE() << "no error";
            } catch (const EListError& error) {
                EXPECT_STREQ(error.what(), "List index out of bounds (0)");
            }
            EXPECT_TRUE(GLRecorder::Stop().empty());
        }
    }
}

TEST_F(MeshDrawing, ACurrentFrameOutsideTheFramesIsNamedInTheListError)
{
    AddFrame();
    AddFrame();
    Model.FitToExtent = true;
    Model.Animated = true;
    // With two frames, 2 is the first index past the end. The smallest value is written as a
    // subtraction because 2147483648 alone does not fit an int.
    for (std::int32_t frame : {2, 3, -1, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(frame);
        Model.CurrentFrame = frame;
        GLRecorder::Start();
        // Turning the exception into a string lets the recorder be stopped and the frame number
        // checked after a failed draw.
        const auto error = [&] {
            try {
                Model.Draw();
            } catch (const EListError& error) {
                return std::string(error.what());
            }
            return std::string("no error");
        }();
        EXPECT_EQ(error, "List index out of bounds (" + std::to_string(frame) + ")");
        EXPECT_TRUE(GLRecorder::Stop().empty()) << "nothing is drawn and no scale applied";
        EXPECT_EQ(Model.CurrentFrame, frame) << "the animation does not step";
    }
}

// A plain test without a context is enough, because the list error is raised before any OpenGL
// call.
TEST(MeshDrawingErrors, StandardErrorNamesTheModelsFile)
{
    const std::string file = (std::filesystem::temp_directory_path() / "walkthrough-no-such-model.gms").string();
    TGLMultyMesh model;
    // The load fails, yet the model keeps the file's name, and the later draw error carries it in
    // Where.
    EXPECT_THROW(model.LoadFromFile(file, [](const std::string&) {}), EInOutError);
    try {
        model.Draw();
        ADD_FAILURE() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (0)");
        EXPECT_EQ(error.Where, file);
    }
}
