// The pixel-format request and what the window and its context get from it, on a real context of SDL's
// offscreen driver.
#include <string>

#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/OpenGLContext.h"

namespace {
// Fields other than the flags and the depth stay zero, so these two alone decide the outcome.
TPixelFormatDescriptor Request(std::uint32_t Flags, std::uint8_t DepthBits)
{
    TPixelFormatDescriptor request{};
    request.dwFlags = Flags;
    request.cDepthBits = DepthBits;
    return request;
}

// Both flags are needed for a format to be found; the last two cases below each leave one out and
// get 0.
constexpr std::uint32_t Window = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
}  // namespace

TEST(PixelFormat, TheRequestsFlagsAndDepthChooseTheFormat)
{
    Application->Initialize();
    TForm form;
    const TDeviceContext dc = GetDC(form);
    // Double buffering and depth together pick one of four formats, and 0 means none. The depth
    // counts only as wanted or not: 10 and 32 bits both give format 1, so asking for more than
    // there is does not fail.
    struct Case {
        const char* Name;
        std::uint32_t Flags;
        std::uint8_t DepthBits;
        int Format;
    } cases[] = {
        {"double-buffered with depth", Window | PFD_DOUBLEBUFFER, 10, 1},
        {"a depth beyond what any format has", Window | PFD_DOUBLEBUFFER, 32, 1},
        {"double-buffered without depth", Window | PFD_DOUBLEBUFFER, 0, 2},
        {"single-buffered with depth", Window, 24, 3},
        {"single-buffered without depth", Window, 0, 4},
        {"not drawn to a window", PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24, 0},
        {"without OpenGL", PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER, 24, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ChoosePixelFormat(dc, Request(c.Flags, c.DepthBits)), c.Format) << c.Name;
    EXPECT_FALSE(form.HandleAllocated()) << "choosing makes no window";
}

TEST(PixelFormat, TheContextHasADepthBufferExactlyWhenTheFormatHasOne)
{
    Application->Initialize();
    for (const std::uint8_t depthAsked : {std::uint8_t(10), std::uint8_t(0)}) {
        TForm form;
        const TDeviceContext dc = GetDC(form);
        const TPixelFormatDescriptor request = Request(Window | PFD_DOUBLEBUFFER, depthAsked);
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, request), request));
        const TRenderingContext rc = CreateRenderingContext(dc);
        ASSERT_TRUE(MakeCurrent(dc, rc));
        // Fails either expectation if the query writes nothing, since -1 is neither 0 nor at least
        // 16.
        GLint depthBits = -1;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        if (depthAsked)
            EXPECT_GE(depthBits, 16);
        else
            EXPECT_EQ(depthBits, 0);
        // The context is released before it is deleted, and both happen while the form and its
        // window still exist.
        MakeCurrent({}, {});
        DeleteRenderingContext(rc);
    }
}

// Formats run from 1 to 4, so 0 and 5 lie just outside. A refused number leaves the form without a
// window and without a context; the first accepted one makes the window, and from then on even a
// valid number is refused.
TEST(PixelFormat, IsSetOnceAndOnlyToAFormatThereIs)
{
    Application->Initialize();
    TForm form;
    const TDeviceContext dc = GetDC(form);
    EXPECT_FALSE(SetPixelFormat(dc, 0, {}));
    EXPECT_FALSE(SetPixelFormat(dc, 5, {}));
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_EQ(CreateRenderingContext(dc).Context, nullptr) << "no context on a window without a format";
    EXPECT_TRUE(SetPixelFormat(dc, 2, {}));
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_FALSE(SetPixelFormat(dc, 1, {})) << "the window has its format";
}
