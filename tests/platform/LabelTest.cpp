// A paint request as a whole: the form's paint method, then its label drawn over the frame, on a real
// OpenGL context of the form's own window (SDL's offscreen driver, where front and back buffer are
// one, so what the label draws into the front buffer is read back directly).
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/OpenGLContext.h"
#include "tests/support/MessageRecorder.h"

namespace {
constexpr int WindowWidth = 100, WindowHeight = 60;

struct Rgb {
    int R, G, B;
    bool operator==(const Rgb&) const = default;
};
void PrintTo(Rgb C, std::ostream* Out) { *Out << "(" << C.R << ", " << C.G << ", " << C.B << ")"; }

constexpr Rgb Cyan{0, 255, 255}, Black{0, 0, 0}, White{255, 255, 255};

// The form as the program describes it: Label1 at (32, 8), 6 x 13, black, caption "1" in white.
struct LabelForm : TForm {
    LabelForm()
    {
        Width = WindowWidth;
        Height = WindowHeight;
        Label = AddLabel();
        Label->Left = 32;
        Label->Top = 8;
        Label->Width = 6;
        Label->Height = 13;
        Label->Caption = std::string(1, '1');
        Label->Color = clBlack;
        Label->FontColor = clWhite;
        OnPaint = [](TObject*) {
            glClearColor(0, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
    }
    TLabel* Label;
};

// A screen with two drawable pixels to every window unit across.
struct HiDpiLabelForm : LabelForm {
    int ClientWidth() const override { return 2 * LabelForm::ClientWidth(); }
};

struct Box { int Left, Top, Width, Height; };

class LabelPainting : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        MessageRecorder::Clear();
    }
    // The form's window with a current context, released when the form is destroyed; the application
    // reports what leaves its handlers.
    void MakeContext(TForm& Form)
    {
        Application->Adopt(Form);
        DC = GetDC(Form);
        ASSERT_TRUE(SetPixelFormat(DC, 1, {}));
        RC = CreateRenderingContext(DC);
        ASSERT_TRUE(MakeCurrent(DC, RC)) << SDL_GetError();
        Form.OnDestroy = [this](TObject*) {
            MakeCurrent({}, {});
            DeleteRenderingContext(RC);
        };
    }
    // Pixel at (X, Y) from the top-left corner of the client area.
    Rgb Pixel(int X, int Y)
    {
        unsigned char rgba[4] = {};
        glReadBuffer(GL_FRONT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(X, WindowHeight - 1 - Y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // Every pixel inside Box is black or white, with a white stroke of at least MinStroke pixels in one
    // column (the digit); every pixel in a 3-pixel ring around it is the frame's cyan.
    void ExpectLabelIn(Box B, int MinStroke)
    {
        int longestStroke = 0;
        for (int x = B.Left; x < B.Left + B.Width; ++x) {
            int stroke = 0;
            for (int y = B.Top; y < B.Top + B.Height; ++y) {
                const Rgb c = Pixel(x, y);
                EXPECT_TRUE(c == Black || c == White) << "at " << x << ", " << y << ": " << testing::PrintToString(c);
                stroke += c == White ? 1 : 0;
            }
            longestStroke = std::max(longestStroke, stroke);
        }
        EXPECT_GE(longestStroke, MinStroke) << "the digit's stroke";
        EXPECT_LT(longestStroke, B.Height) << "the digit stays inside its box";
        for (int x = B.Left - 3; x < B.Left + B.Width + 3; ++x)
            for (int y = B.Top - 3; y < B.Top + B.Height + 3; ++y) {
                const bool inside = x >= B.Left && x < B.Left + B.Width && y >= B.Top && y < B.Top + B.Height;
                if (!inside) {
                    EXPECT_EQ(Pixel(x, y), Cyan) << "at " << x << ", " << y;
                }
            }
    }
    TDeviceContext DC;
    TRenderingContext RC;
};
}  // namespace

TEST_F(LabelPainting, APaintRequestDrawsTheFrameThenTheLabelBoxWithItsDigitOverIt)
{
    LabelForm form;
    MakeContext(form);
    form.Invalidate();
    form.DoPaintRequest();
    EXPECT_FALSE(form.PaintRequested());
    ExpectLabelIn({32, 8, 6, 13}, 6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    form.DoDestroy();
}

// A frame may end with texturing, depth testing, fog or lighting on: the label looks the same.
TEST_F(LabelPainting, TheLabelLooksTheSameWhateverStateTheFrameLeft)
{
    LabelForm form;
    MakeContext(form);
    form.OnPaint = [](TObject*) {
        glClearColor(0, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const GLubyte darkRed[3] = {40, 0, 0};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, darkRed);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_NEVER);
        const float red[4] = {1, 0, 0, 1};
        glFogfv(GL_FOG_COLOR, red);
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, 1000.0f);
        glEnable(GL_FOG);
        glEnable(GL_LIGHTING);
        glColor3f(0, 1, 0);
    };
    form.DoPaintRequest();
    ExpectLabelIn({32, 8, 6, 13}, 6);
    form.DoDestroy();
}

TEST_F(LabelPainting, OnADoubleDensityScreenTheLabelAndItsDigitAreTwiceAsLarge)
{
    HiDpiLabelForm form;
    MakeContext(form);
    form.DoPaintRequest();
    ExpectLabelIn({64, 16, 12, 26}, 12);
    form.DoDestroy();
}

TEST_F(LabelPainting, ThePaintMethodAloneDrawsNoLabel)
{
    LabelForm form;
    MakeContext(form);
    form.Paint();
    for (int x = 32; x < 38; ++x)
        for (int y = 8; y < 21; ++y) EXPECT_EQ(Pixel(x, y), Cyan) << "at " << x << ", " << y;
    form.DoDestroy();
}

TEST_F(LabelPainting, AFrameThatFailsIsReportedAndNoLabelIsDrawnOverIt)
{
    LabelForm form;
    MakeContext(form);
    form.OnPaint = [](TObject*) {
        glClearColor(0, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        throw std::runtime_error("File not found");
    };
    form.DoPaintRequest();
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"File not found."});
    EXPECT_EQ(Pixel(34, 14), Cyan);
    form.DoDestroy();
}

// The label draws with its own state; every later frame relies on finding the state it left.
TEST_F(LabelPainting, EveryPieceOfOpenGLStateIsAsTheFrameLeftIt)
{
    LabelForm form;
    MakeContext(form);
    form.OnPaint = [](TObject*) {
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        glColor4f(0.125f, 0.375f, 0.625f, 0.875f);
        glRasterPos2f(0.25f, -0.5f);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_FOG);
        glDisable(GL_SCISSOR_TEST);
        glScissor(1, 2, 3, 4);
        glDrawBuffer(GL_BACK);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        glMatrixMode(GL_MODELVIEW);
    };
    form.DoPaintRequest();

    const struct { GLenum cap; GLboolean enabled; } enables[] = {
        {GL_TEXTURE_2D, GL_TRUE}, {GL_LIGHTING, GL_TRUE}, {GL_DEPTH_TEST, GL_TRUE},
        {GL_FOG, GL_TRUE}, {GL_SCISSOR_TEST, GL_FALSE},
    };
    for (const auto& e : enables) EXPECT_EQ(glIsEnabled(e.cap), e.enabled) << std::hex << e.cap;

    const struct { GLenum name; std::vector<float> value; } floats[] = {
        {GL_COLOR_CLEAR_VALUE, {0.25f, 0.5f, 0.75f, 1.0f}},
        {GL_CURRENT_COLOR, {0.125f, 0.375f, 0.625f, 0.875f}},
        {GL_SCISSOR_BOX, {1, 2, 3, 4}},
        {GL_DRAW_BUFFER, {static_cast<float>(GL_BACK)}},
        {GL_UNPACK_ALIGNMENT, {8}},
        {GL_MATRIX_MODE, {static_cast<float>(GL_MODELVIEW)}},
    };
    for (const auto& f : floats) {
        std::vector<float> value(f.value.size());
        glGetFloatv(f.name, value.data());
        for (size_t i = 0; i < value.size(); ++i) EXPECT_NEAR(value[i], f.value[i], 1e-3) << std::hex << f.name;
    }
    // Where glRasterPos2f(0.25, -0.5) puts the raster in a 100 x 60 viewport: (62.5, 15).
    float raster[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_NEAR(raster[0], 62.5f, 1e-3);
    EXPECT_NEAR(raster[1], 15.0f, 1e-3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    form.DoDestroy();
}
