// Every OpenGL call of one whole frame of the real form, in order: the frame's own steps, the skin and
// the animated model, the building, the end of the frame and the presentation, and nothing else.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "scene/SceneState.h"
#include "scene/Building.h"
#include "tests/scene/FrameFixture.h"
#include "tests/support/GLRecorder.h"

namespace {
class FrameCalls : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        OnSwap = [] {
            if (GLRecorder::Recording()) GLRecorder::Note({"SwapBuffers", {}});
        };
    }
    void TearDown() override
    {
        GLRecorder::Stop();
        FrameFixture::TearDown();
    }
};

std::vector<GLCall> Record(const std::function<void()>& Draw)
{
    GLRecorder::Start();
    Draw();
    return GLRecorder::Stop();
}

std::string Describe(const GLCall& Call)
{
    std::string text = Call.Name + "(";
    for (size_t i = 0; i < Call.Values.size(); ++i) text += (i ? ", " : "") + std::to_string(Call.Values[i]);
    return text + ")";
}

// Names the first call where the two lists part, rather than printing hundreds of calls.
void ExpectSameCalls(const std::vector<GLCall>& Actual, const std::vector<GLCall>& Expected)
{
    size_t i = 0;
    while (i < Actual.size() && i < Expected.size() && Actual[i] == Expected[i]) ++i;
    if (i == Actual.size() && i == Expected.size()) return;
    ADD_FAILURE() << "the calls part at call " << i << " of " << Actual.size() << " (expected " << Expected.size()
                  << "): issued " << (i < Actual.size() ? Describe(Actual[i]) : "nothing more") << ", expected "
                  << (i < Expected.size() ? Describe(Expected[i]) : "nothing more");
}

// One triangle of the fixture's models, drawn flat and without texture coordinates of its own.
const std::vector<GLCall> TriangleCalls = {
    {"glBegin", {GL_TRIANGLES}},         {"glNormal3fv", {0, 0, 1}},          {"glVertex3fv", {-0.1f, -0.1f, 0}},
    {"glVertex3fv", {0.1f, -0.1f, 0}}, {"glVertex3fv", {0, 0.1f, 0}}, {"glEnd", {}},
};
}  // namespace

TEST_F(FrameCalls, AFinishedFrameIssuesTheFramesCallsAndNothingElse)
{
    // Values that no correction of the frame changes.
    FloorLevel = 3;
    CameraX = 1.5;
    CameraY = -0.5;
    CameraZ = 2;
    CameraYaw = -50;
    const FixtureImage& skin = SceneImage("casual02_m_251.bmp");
    std::vector<GLCall> expected = {
        {"glClearColor", {0, 1, 1.75f, 0}},
        {"glTexCoord2f", {1, 0}},
        {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}},
        {"glLightfv", {GL_LIGHT0, GL_POSITION, 1, 1, 1, 0}},
        {"glPushMatrix", {}},
        {"glScalef", {0.6f, 0.6f, 0.6f}},
        {"glPushMatrix", {}},
        {"glMaterialfv", {GL_FRONT, GL_AMBIENT_AND_DIFFUSE, 5, 5, 5, 0.5f}},
        {"glMaterialfv", {GL_FRONT, GL_DIFFUSE, 5, 5, 5, 0.5f}},
        {"glEnable", {GL_TEXTURE_2D}},
        {"glRotatef", {90, 1, 0, 0}},
        {"glRotatef", {180, 0, 1, 0}},
        {"glScalef", {4, 4, 4}},
        {"glPushMatrix", {}},
        {"glColor3f", {1, 0, 0}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}},
        {"glTexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, double(skin.Width), double(skin.Height), 0, GL_RGB, GL_UNSIGNED_BYTE, 1}},
        {"glTexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL}},
        {"glEnable", {GL_TEXTURE_2D}},
    };
    expected.insert(expected.end(), TriangleCalls.begin(), TriangleCalls.end());
    for (const GLCall& call : std::vector<GLCall>{
             {"glPopMatrix", {}}, {"glPopMatrix", {}}, {"glRotatef", {-50, 0, 1, 0}}, {"glTranslatef", {1.5f, -0.5f, 2}}})
        expected.push_back(call);
    const std::vector<GLCall> building = Record([] { DrawBuilding(); });
    expected.insert(expected.end(), building.begin(), building.end());
    for (const GLCall& call : std::vector<GLCall>{{"glDisable", {GL_TEXTURE_2D}}, {"glPopMatrix", {}}, {"SwapBuffers", {}}})
        expected.push_back(call);

    ExpectSameCalls(Record([this] { Tick(); }), expected);
}

// The building's part of the frame holds the kinds of call its description has, as many of each:
// 21 surfaces, 20 pushes and pops, 11 bitmaps read, 49 list calls (7 doors and three flights of 14
// steps, each flight moving up a stair after every second call), and the sofa's one triangle.
TEST_F(FrameCalls, TheBuildingIssuesTheCallsOfItsDescription)
{
    const std::map<std::string, int> expected = {
        {"glTranslatef", 37 + 3 * 7}, {"glRotatef", 31},     {"glScalef", 1},       {"glPushMatrix", 20},
        {"glPopMatrix", 20},          {"glColor3f", 1},      {"glBegin", 21 + 1},   {"glEnd", 21 + 1},
        {"glNormal3f", 21},           {"glVertex3f", 87},    {"glTexCoord2f", 84},  {"glCallList", 7 + 3 * 14},
        {"glTexImage2D", 11},         {"glNormal3fv", 1},    {"glVertex3fv", 3},
    };
    std::map<std::string, int> issued;
    for (const GLCall& call : Record([] { DrawBuilding(); })) ++issued[call.Name];
    EXPECT_EQ(issued, expected);
}
