// The order in which Init sets the fixed state and records its lists, from the calls it really makes.
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "scene/DisplayLists.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/GLRecorder.h"
#include "tests/support/GLTestContext.h"

TEST(Init, SetsTheFixedStateThenRecordsTheListsInTheOrderStepWideStepDoor)
{
    GLTestContext context;
    SceneFolder folder;
    TfrmGL form;
    GLRecorder::Start();
    form.Init();
    const std::vector<GLCall> calls = GLRecorder::Stop();

    const std::vector<GLCall> fixedState = {
        {"glEnable", {GL_DEPTH_TEST}},
        {"glEnable", {GL_LIGHTING}},
        {"glEnable", {GL_LIGHT0}},
        {"glEnable", {GL_NORMALIZE}},
        {"glColor3f", {0.4f, 0, 0}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST}},
        {"glEnable", {GL_TEXTURE_2D}},
    };
    ASSERT_GT(calls.size(), fixedState.size());
    EXPECT_EQ(std::vector<GLCall>(calls.begin(), calls.begin() + long(fixedState.size())), fixedState);

    // Each list is opened, gets its image (a three-component upload of its bitmap), and is closed
    // before the next is opened.
    struct Recorded { double List; std::vector<double> Image; };
    std::vector<Recorded> lists;
    bool open = false;
    for (size_t i = fixedState.size(); i < calls.size(); ++i) {
        const GLCall& call = calls[i];
        if (call.Name == "glNewList") {
            EXPECT_FALSE(open) << "a list opened inside another";
            EXPECT_EQ(call.Values[1], GL_COMPILE);
            lists.push_back({call.Values[0], {}});
            open = true;
        } else if (call.Name == "glEndList") {
            EXPECT_TRUE(open);
            open = false;
        } else {
            ASSERT_TRUE(open) << call.Name << " outside a list";
            if (call.Name == "glTexImage2D") lists.back().Image = call.Values;
        }
    }
    EXPECT_FALSE(open);
    const struct { GLuint List; const char* Image; } expected[] = {
        {StepList, "Копия Ступенька2.bmp"}, {WideStepList, "ступен2.bmp"}, {DoorList, "Дверь.bmp"}};
    ASSERT_EQ(lists.size(), std::size(expected));
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i].List, expected[i].List);
        const FixtureImage& image = SceneImage(expected[i].Image);
        const std::vector<double> upload = {GL_TEXTURE_2D, 0, 3, double(image.Width), double(image.Height), 0,
                                            GL_RGB, GL_UNSIGNED_BYTE, 1};
        EXPECT_EQ(lists[i].Image, upload) << "list " << expected[i].List;
    }
    for (GLuint list : {StepList, DoorList, WideStepList}) glDeleteLists(list, 1);
}
