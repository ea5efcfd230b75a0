// What a whole frame of the real form issues, read from its OpenGL calls: a frame starts from the base
// view as it stands (it loads no matrix), draws the building whole, pops every matrix it pushes, asks
// OpenGL nothing, and the one presentation alone ends it.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "scene/Building.h"
#include "scene/SceneState.h"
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
        // Values that no correction of the frame changes.
        FloorLevel = UpperLevel;
        CameraX = 1.5;
        CameraY = -0.5;
        CameraZ = 2;
        CameraYaw = -50;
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

std::size_t Count(const std::vector<GLCall>& Calls, const std::string& Name)
{
    return std::count_if(Calls.begin(), Calls.end(), [&](const GLCall& Call) { return Call.Name == Name; });
}
}  // namespace

TEST_F(FrameCalls, AFrameLoadsNoMatrixAsksNothingAndEndsWithItsOnePresentation)
{
    const std::vector<GLCall> calls = Record([this] { Tick(); });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(Count(calls, "SwapBuffers"), 1u);
    EXPECT_EQ(calls.back().Name, "SwapBuffers") << "the presentation is the frame's last call";
    // The base view carries drags and the start-up view from frame to frame; a flush or a query would
    // wait for the drawing that the swap alone should end.
    for (const char* name : {"glLoadIdentity", "glMatrixMode", "glViewport", "gluPerspective", "glFlush",
                             "glGetIntegerv", "glDrawBuffer", "glNewList", "glDeleteLists"})
        EXPECT_EQ(Count(calls, name), 0u) << name;
}

TEST_F(FrameCalls, EveryMatrixPushedIsPoppedAndNoneBeyond)
{
    int depth = 0, deepest = 0;
    for (const GLCall& call : Record([this] { Tick(); })) {
        if (call.Name == "glPushMatrix") deepest = std::max(deepest, ++depth);
        if (call.Name == "glPopMatrix") {
            ASSERT_GE(--depth, 0) << "a pop of the base view";
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_GT(deepest, 1);
}

TEST_F(FrameCalls, TheFrameClearsBeforeItDrawsAnything)
{
    const std::vector<GLCall> calls = Record([this] { Tick(); });
    const auto clear = std::find(calls.begin(), calls.end(), GLCall{"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}});
    ASSERT_NE(clear, calls.end());
    const std::set<std::string> drawing = {"glBegin", "glCallList", "glTexImage2D"};
    EXPECT_TRUE(std::none_of(calls.begin(), clear, [&](const GLCall& Call) { return drawing.count(Call.Name) != 0; }));
    EXPECT_EQ(Count(calls, "glClear"), 1u);
}

// The building as it draws by itself, at the same state, is inside the frame once and whole.
TEST_F(FrameCalls, TheFrameHoldsTheBuildingWhole)
{
    const std::vector<GLCall> building = Record([] { DrawBuilding(); });
    const std::vector<GLCall> frame = Record([this] { Tick(); });
    ASSERT_GT(building.size(), 100u);
    const auto found = std::search(frame.begin(), frame.end(), building.begin(), building.end());
    ASSERT_NE(found, frame.end());
    EXPECT_EQ(std::search(found + 1, frame.end(), building.begin(), building.end()), frame.end());
}
