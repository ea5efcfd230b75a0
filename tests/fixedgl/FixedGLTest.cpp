// The layer against Mesa: each scene drawn by Mesa's own fixed-function GL in a compatibility
// context and by the layer in an OpenGL ES 3.0 context, the pictures and the queried values compared.
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/fixedgl/FixedGL.h"
#include "tests/fixedgl/PixelCompare.h"
#include "tests/fixedgl/Scenes.h"
#include "tests/support/GLTestContext.h"

namespace {
// Levels a channel may differ by: rounding of the same colour computed in another order.
constexpr int Tolerance = 2;

struct Drawn {
    std::vector<std::uint8_t> Pixels;
    std::vector<int> Probes;
};

Drawn DrawWithMesa(const Scene& S)
{
    GLTestContext context(SceneSize, SceneSize);
    Drawn drawn;
    drawn.Probes = S.Draw();
    drawn.Pixels = context.ReadPixels();
    return drawn;
}

Drawn DrawWithLayer(const Scene& S)
{
    GLTestContext context(SceneSize, SceneSize, GLProfile::ES3);
    std::string error;
    if (!FixedGL::Start(SDL_GL_GetProcAddress, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    Drawn drawn;
    drawn.Probes = S.Draw();
    FixedGL::EndFrame();
    drawn.Pixels = context.ReadPixels();
    FixedGL::Stop();
    return drawn;
}

class LayerMatchesMesa : public testing::TestWithParam<std::size_t> {};

TEST_P(LayerMatchesMesa, PictureAndQueries)
{
    const Scene& mesa = MesaScenes::Scenes()[GetParam()];
    const Scene& layer = LayerScenes::Scenes()[GetParam()];
    ASSERT_EQ(mesa.Name, layer.Name);
    const Drawn expected = DrawWithMesa(mesa);
    const Drawn actual = DrawWithLayer(layer);
    EXPECT_EQ(actual.Probes, expected.Probes);
    const PixelDifference difference = ComparePictures(expected.Pixels, actual.Pixels, SceneSize, Tolerance);
    // FIXEDGL_PICTURES=folder keeps both pictures of each scene, to look at a difference.
    if (const char* folder = std::getenv("FIXEDGL_PICTURES")) {
        WritePpm(std::string(folder) + "/" + mesa.Name + "-mesa.ppm", expected.Pixels, SceneSize, SceneSize);
        WritePpm(std::string(folder) + "/" + mesa.Name + "-layer.ppm", actual.Pixels, SceneSize, SceneSize);
    }
    RecordProperty("DifferingPixels", difference.Pixels);
    RecordProperty("LargestDifference", difference.Largest);
    EXPECT_GE(difference.Pixels, 0) << "the pictures differ in size";
    EXPECT_LE(difference.Pixels, mesa.AllowedPixels) << difference.First << "; largest difference "
                                                     << difference.Largest;
}

std::vector<std::size_t> SceneIndices()
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < MesaScenes::Scenes().size(); ++i) indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(FixedGLScenes, LayerMatchesMesa, testing::ValuesIn(SceneIndices()),
                         [](const testing::TestParamInfo<std::size_t>& Info) {
                             return MesaScenes::Scenes()[Info.param].Name;
                         });
}  // namespace
