// The order of Init, as it shows: the fixed state is set before any list is recorded, so a list whose
// bitmap cannot be read finds it in force already. (Which lists exist after such a failure, and so the
// order of the lists, is in ListsTest.)
#include <string>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "scene/DisplayLists.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/GLTestContext.h"

TEST(Init, SetsTheFixedStateBeforeRecordingAnyList)
{
    for (const char* missing : {"Копия Ступенька2.bmp", "ступен2.bmp", "Дверь.bmp"}) {
        GLTestContext context;
        SceneFolder folder({missing});
        EXPECT_THROW(SetFixedStateAndCompileLists(), EFOpenError) << missing;

        for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_TEXTURE_2D})
            EXPECT_TRUE(glIsEnabled(capability)) << missing << ", capability 0x" << std::hex << capability;
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.4f) << missing;
        EXPECT_FLOAT_EQ(colour[1], 0.0f) << missing;
        EXPECT_FLOAT_EQ(colour[2], 0.0f) << missing;
        for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, filter, &value);
            EXPECT_EQ(value, GL_NEAREST) << missing << ", filter 0x" << std::hex << filter;
        }
        for (GLuint list : {StepList, DoorList, WideStepList}) glDeleteLists(list, 1);
    }
}
