// The real building drawn by the layer against the same frame drawn by Mesa's fixed-function GL with
// the desktop's scene code (in a program of its own: the two builds of scene/ cannot share one).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/fixedgl/FixedGL.h"
#include "platform/fixedgl/Gles3.h"
#include "tests/fixedgl/BuildingFrame.h"
#include "tests/fixedgl/PixelCompare.h"
#include "tests/support/GLTestContext.h"

namespace {
// The program's window, restored.
constexpr int Width = 685;
constexpr int Height = 445;
constexpr int Tolerance = 2;

// Main sets WALKTHROUGH_ASSETS where the environment does not.
std::filesystem::path AssetFolder() { return std::getenv("WALKTHROUGH_ASSETS"); }

std::vector<std::uint8_t> DrawnByMesa(const BuildingView& View)
{
    const std::string command = std::string("'") + FIXEDGL_BUILDING_REFERENCE + "' " + View.Name + " " +
                                std::to_string(Width) + " " + std::to_string(Height);
    std::vector<std::uint8_t> pixels(std::size_t(Width) * Height * 4);
    const auto close = [](FILE* F) { return pclose(F); };
    std::unique_ptr<FILE, decltype(close)> reference(popen(command.c_str(), "r"), close);
    if (!reference) return {};
    if (std::fread(pixels.data(), 1, pixels.size(), reference.get()) != pixels.size()) return {};
    return pixels;
}

std::vector<std::uint8_t> DrawnByLayer(const BuildingView& View)
{
    GLTestContext context(Width, Height, GLProfile::ES3);
    std::string error;
    if (!FixedGL::Start(SDL_GL_GetProcAddress, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    StartBuilding(Width, Height);
    DrawBuildingFrame(View);
    FixedGL::EndFrame();
    auto pixels = context.ReadPixels();
    StopBuilding();
    FixedGL::Stop();
    return pixels;
}

// The assets' folder is the current one while it lives.
class InAssetFolder {
public:
    InAssetFolder() { std::filesystem::current_path(AssetFolder()); }
    ~InAssetFolder() { std::filesystem::current_path(FPrevious); }
    InAssetFolder(const InAssetFolder&) = delete;
    InAssetFolder& operator=(const InAssetFolder&) = delete;

private:
    const std::filesystem::path FPrevious = std::filesystem::current_path();
};

class BuildingFrameMatchesMesa : public testing::TestWithParam<std::size_t> {
    InAssetFolder FFolder;
};

TEST_P(BuildingFrameMatchesMesa, FromTheView)
{
    const BuildingView& view = BuildingViews()[GetParam()];
    const auto expected = DrawnByMesa(view);
    ASSERT_FALSE(expected.empty()) << "the reference program drew nothing";
    const auto actual = DrawnByLayer(view);
    if (const char* folder = std::getenv("FIXEDGL_PICTURES")) {
        WritePpm(std::string(folder) + "/" + view.Name + "-mesa.ppm", expected, Width, Height);
        WritePpm(std::string(folder) + "/" + view.Name + "-layer.ppm", actual, Width, Height);
    }
    const PixelDifference difference = ComparePictures(expected, actual, Width, Tolerance);
    RecordProperty("DifferingPixels", difference.Pixels);
    RecordProperty("LargestDifference", difference.Largest);
    EXPECT_GE(difference.Pixels, 0) << "the pictures differ in size";
    EXPECT_LE(difference.Pixels, view.AllowedPixels) << difference.First << "; largest difference "
                                                     << difference.Largest;
}

// The GLES uploads of a frame, counted through the layer's own function table.
int Uploads = 0;
PFNGLTEXIMAGE2DPROC RealTexImage2D = nullptr;
void CountingTexImage2D(GLenum Target, GLint Level, GLint InternalFormat, GLsizei Width, GLsizei Height, GLint Border,
                        GLenum Format, GLenum Type, const void* Pixels)
{
    ++Uploads;
    RealTexImage2D(Target, Level, InternalFormat, Width, Height, Border, Format, Type, Pixels);
}

// The lists' images were uploaded when the lists were recorded, and the images the frame gives
// again outside lists have the texels of the last frame's: a second frame uploads none.
TEST(BuildingFrameOnLayer, SecondFrameUploadsNoImage)
{
    const InAssetFolder folder;
    GLTestContext context(Width, Height, GLProfile::ES3);
    std::string error;
    ASSERT_TRUE(FixedGL::Start(SDL_GL_GetProcAddress, error)) << error;
    StartBuilding(Width, Height);
    DrawBuildingFrame(BuildingViews().front());
    FixedGL::EndFrame();
    RealTexImage2D = FixedGL::gles.TexImage2D;
    FixedGL::gles.TexImage2D = CountingTexImage2D;
    Uploads = 0;
    DrawBuildingFrame(BuildingViews().front());
    FixedGL::EndFrame();
    FixedGL::gles.TexImage2D = RealTexImage2D;
    EXPECT_EQ(Uploads, 0);
    StopBuilding();
    FixedGL::Stop();
}

INSTANTIATE_TEST_SUITE_P(Views, BuildingFrameMatchesMesa, testing::Range(std::size_t{0}, BuildingViews().size()),
                         [](const testing::TestParamInfo<std::size_t>& Info) { return BuildingViews()[Info.param].Name; });
}  // namespace
