// Pictures of the real program with the generated assets: what the frame puts on the screen.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "interaction/SceneState.h"
#include "models/Mesh.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"

namespace {
struct Presented {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
    std::uint32_t At(int X, int Y) const
    {
        const std::uint8_t* p = &Rgba[(size_t(Y) * size_t(Width) + size_t(X)) * 4];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
};
Presented LastPresented;
}  // namespace

// What the frame presents, read just before the swap.
extern "C" {
struct SDL_Window;
void __real_SDL_GL_SwapWindow(SDL_Window* Window);
void __wrap_SDL_GL_SwapWindow(SDL_Window* Window)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    LastPresented.Width = viewport[2];
    LastPresented.Height = viewport[3];
    LastPresented.Rgba.assign(size_t(viewport[2]) * size_t(viewport[3]) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, LastPresented.Rgba.data());
    __real_SDL_GL_SwapWindow(Window);
}
}

namespace {
constexpr std::uint32_t Cyan = 0x00FFFF;

class Picture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnterAssetFolder()) << "the generated assets are needed (WALKTHROUGH_ASSETS)";
        Form = CreateMainForm();
        ASSERT_TRUE(MessageRecorder::Texts().empty()) << MessageRecorder::Texts().front();
        Form->SetClientSize(160, 120);
        Form->FormResize(Form.get());
    }
    void TearDown() override
    {
        DestroyMainForm(Form);
        ResetSceneStateToLoadValues();
    }
    const Presented& Draw()
    {
        LastPresented = {};
        Application->Guard([this] { Form->Timer4Timer(Form.get()); });
        EXPECT_EQ(LastPresented.Width, 160);
        EXPECT_EQ(LastPresented.Height, 120);
        return LastPresented;
    }
    std::unique_ptr<TfrmGL> Form;
};
}  // namespace

TEST_F(Picture, TheStartingViewShowsTheBuilding)
{
    const Presented& picture = Draw();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) colours.insert(picture.At(x, y));
    EXPECT_GT(colours.size(), 10u);
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST_F(Picture, TheBackgroundIsCyanWhereNothingIsDrawn)
{
    // The building far off to one side, past the far plane: only the model at the centre is drawn.
    // (Where a wall stands between the eye and the model, the wall hides it: the depth test is on.)
    FloorLevel = 2;
    CameraX = 1000;
    const Presented& picture = Draw();
    const int w = picture.Width - 1, h = picture.Height - 1;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, 0}, {0, h / 2}})
        EXPECT_EQ(picture.At(x, y), Cyan) << "pixel " << x << ", " << y;
    EXPECT_NE(picture.At(w / 2, h / 2), Cyan) << "the model at the centre";
}

TEST_F(Picture, TheAnimatedModelCoversTheCentreWhereverTheViewerStandsAndFaces)
{
    const struct { int Floor, Yaw; double X, Y, Z; } cases[] = {
        {3, 0, 0, 0, 1}, {3, -50, -2, 0, 1}, {3, 90, 3, 0, 3}, {3, 180, 0, 0, 4}, {3, -90, 0, 0, 2}, {2, 45, 2, 14, -4},
        {2, -135, -6, 14, 10}};
    for (const auto& c : cases) {
        FloorLevel = c.Floor;
        CameraYaw = c.Yaw;
        CameraX = c.X;
        CameraY = c.Y;
        CameraZ = c.Z;
        const Presented with = Draw();
        auto model = std::move(AnimatedMesh);
        const Presented without = Draw();
        AnimatedMesh = std::move(model);
        const std::string what = "heading " + std::to_string(c.Yaw) + " at " + std::to_string(c.X) + ", " +
                                 std::to_string(c.Y) + ", " + std::to_string(c.Z);
        int changed = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                changed += with.At(80 + dx, 60 + dy) != without.At(80 + dx, 60 + dy);
        EXPECT_GE(changed, 20) << what << ": the centre's 25 pixels should be the model's";
    }
}
