// Pictures of the real scene, started as the main form starts it: what the frame puts on the screen,
// with the generated assets, and with the generated models among one-colour bitmaps, where each
// region's colour is known exactly.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "platform/Application.h"
#include "scene/Frame.h"
#include "scene/SceneState.h"
#include "tests/scene/FrameWindow.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SceneStartUp.h"
#include "tests/support/AssetFolder.h"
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

class PictureFixture : public testing::Test {
protected:
    // Starts the scene as the main form does, from the current folder, on a client area of 160 x 120.
    void StartScene()
    {
        Application->Initialize();
        ResetSceneStateToLoadValues();
        MessageRecorder::Clear();
        Window = std::make_unique<FrameWindow>(160, 120);
        Application->Guard([] { StartSceneAsTheMainFormDoes(ShowMessage); });
        ASSERT_TRUE(MessageRecorder::Texts().empty()) << MessageRecorder::Texts().front();
        Window->SetView();
    }
    void TearDown() override
    {
        Window.reset();
        ResetSceneStateToLoadValues();
    }
    const Presented& Draw()
    {
        LastPresented = {};
        Application->Guard([this] { DrawFrame(Window->DC); });
        EXPECT_EQ(LastPresented.Width, 160);
        EXPECT_EQ(LastPresented.Height, 120);
        return LastPresented;
    }
    std::unique_ptr<FrameWindow> Window;
};

class Picture : public PictureFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnterAssetFolder()) << "the generated assets are needed (WALKTHROUGH_ASSETS)";
        StartScene();
    }
};

// The generated models among the one-colour bitmaps of SceneFixture.h. Texturing is in decal mode, so
// a surface shows its texels' colour unlit, and every pixel of it has exactly its bitmap's colour.
class PictureInKnownColours : public PictureFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnterAssetFolder()) << "the generated models are needed (WALKTHROUGH_ASSETS)";
        const std::filesystem::path assets = std::filesystem::current_path();
        Folder = std::make_unique<SceneFolder>();
        for (const char* model : {"Tor3.gms", "Диван.gms"}) std::filesystem::copy_file(assets / model, model);
        StartScene();
    }
    std::unique_ptr<SceneFolder> Folder;
};

// Where the viewer stands and faces, set as the frame reads it.
struct Viewer { int Floor, Yaw; double X, Y, Z; };

void Place(const Viewer& V)
{
    FloorLevel = V.Floor;
    CameraYaw = V.Yaw;
    CameraX = V.X;
    CameraY = V.Y;
    CameraZ = V.Z;
}

std::uint32_t ColourOf(const char* Image)
{
    const FixtureImage& image = SceneImage(Image);
    return std::uint32_t(image.R) << 16 | std::uint32_t(image.G) << 8 | image.B;
}

// A block of pixels, left to right and bottom to top inclusive, with the colour all of them must have.
struct Region { const char* What; int Left, Bottom, Right, Top; std::uint32_t Colour; };

void ExpectRegion(const Presented& Picture, const Region& R, const std::string& View)
{
    int wrong = 0;
    std::ostringstream first;
    for (int y = R.Bottom; y <= R.Top; ++y)
        for (int x = R.Left; x <= R.Right; ++x)
            if (Picture.At(x, y) != R.Colour && wrong++ == 0)
                first << "first at " << x << ", " << y << ": 0x" << std::hex << Picture.At(x, y);
    EXPECT_EQ(wrong, 0) << View << ", " << R.What << " should be 0x" << std::hex << R.Colour << "; " << first.str();
}
}  // namespace

// The view as the program starts (level 3, heading 0, the frame keeping the viewer 1 unit back from
// the room's front wall): that wall fills the picture around the animated model. Seen from outside the
// rooms, off to the side over the floor of level 3, the sky is cyan above the far plane's top edge at
// y = 8.8 and the floor's colour fills the bottom of the picture, with the model still at the centre.
TEST_F(PictureInKnownColours, EachRegionOfTheViewShowsItsSurfacesColour)
{
    const std::uint32_t skin = ColourOf("casual02_m_251.bmp");
    const struct { const char* View; Viewer At; std::vector<Region> Regions; } views[] = {
        {"the starting view", {3, 0, 0, 0, 0},
         {{"the bottom rows", 0, 0, 159, 9, ColourOf("Копия Дверь6.bmp")},
          {"the top rows", 0, 110, 159, 119, ColourOf("Копия Дверь6.bmp")},
          {"the left columns", 0, 0, 9, 119, ColourOf("Копия Дверь6.bmp")},
          {"the right columns", 150, 0, 159, 119, ColourOf("Копия Дверь6.bmp")},
          {"the centre", 78, 58, 81, 61, skin}}},
        {"outside, over the floor of level 3", {2, 0, -100, -3, 20},
         {{"the sky", 0, 105, 159, 119, Cyan},
          {"the floor", 0, 0, 159, 14, ColourOf("post-51-11520725011.bmp")},
          {"the centre", 78, 58, 81, 61, skin}}},
    };
    for (const auto& view : views) {
        Place(view.At);
        const Presented& picture = Draw();
        for (const Region& region : view.Regions) ExpectRegion(picture, region, view.View);
    }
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
    const Viewer cases[] = {
        {3, 0, 0, 0, 1}, {3, -50, -2, 0, 1}, {3, 90, 3, 0, 3}, {3, 180, 0, 0, 4}, {3, -90, 0, 0, 2}, {2, 45, 2, 14, -4},
        {2, -135, -6, 14, 10}};
    for (const auto& c : cases) {
        Place(c);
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
