// The program starts with converted models in place of its own two and draws them: the sofa from an
// OBJ with a quad, the animated model from a textured animation of two OBJ files, or from a glTF
// morph-target animation baked into frames, one frame each draw.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "models/Mesh.h"
#include "platform/Application.h"
#include "scene/SceneState.h"
#include "tests/models/Fixtures.h"
#include "tests/support/GLRecorder.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"
#include "tests/tools/GltfFixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "samples/GltfSamples.h"

namespace {
namespace fs = std::filesystem;
using Position = std::array<double, 3>;

// The corners the model's faces must send, in order, as written in the OBJ files below.
const Position S1{-1, -1, 0}, S2{1, -1, 0}, S3{1, 1, 0}, S4{-1, 1, 0}, S5{0, 0, 1.5};
const std::vector<Position> SofaCorners = {S1, S2, S3, S1, S3, S4, S1, S2, S5};
const Position A1{0, 0, 0}, A2{1, 0, 0}, A3{0, 1, 0}, A4{1, 1, 0};
const Position B1{0, 0, 0.5}, B2{2, 0, 0.5}, B3{0, 2, 0.5}, B4{2, 2, 0.5};
const std::vector<Position> AnimatedCorners[2] = {{A1, A2, A4, A1, A4, A3}, {B1, B2, B4, B1, B4, B3}};

bool Sends(const std::vector<Position>& Drawn, const std::vector<Position>& Corners)
{
    return std::search(Drawn.begin(), Drawn.end(), Corners.begin(), Corners.end()) != Drawn.end();
}

class ConvertedStartUp : public testing::Test {
protected:
    void SetUp() override
    {
        const char* assets = std::getenv("WALKTHROUGH_ASSETS");
        ASSERT_TRUE(assets && fs::exists(fs::path(assets) / "Tor3.gms")) << "the generated assets are needed";
        for (const auto& entry : fs::directory_iterator(assets))
            fs::copy_file(entry.path(), Folder.Folder() / entry.path().filename());
        const std::string sofa = Folder.Write("sofa.obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nv 0 0 1.5\n"
                                                          "f 1 2 3 4\nf 1 2 5\n");
        const std::string a = Folder.Write("a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                                    "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nf 1/1 2/2 4/4 3/3\n");
        const std::string b = Folder.Write("b.obj", "v 0 0 0.5\nv 2 0 0.5\nv 0 2 0.5\nv 2 2 0.5\n"
                                                    "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nf 1/1 2/2 4/4 3/3\n");
        ASSERT_EQ(RunTool({"to-gms", Folder.Path("Диван.gms"), sofa}).Status, 0);
        ASSERT_EQ(RunTool({"to-gms", Folder.Path("Tor3.gms"), a, b}).Status, 0);
        Previous = fs::current_path();
        fs::current_path(Folder.Folder());
    }
    void TearDown() override
    {
        DestroyMainForm(Form);
        ResetSceneStateToLoadValues();
        if (!Previous.empty()) fs::current_path(Previous);
    }

    // Three real frames show the animated model's two frames in turn, beside the sofa.
    void ExpectFramesInTurn(const std::vector<Position> (&Frames)[2])
    {
        Form->SetClientSize(160, 120);
        Form->FormResize(Form.get());
        const int first = AnimatedMesh->CurrentFrame;
        for (int draw = 0; draw < 3; ++draw) {
            SCOPED_TRACE("draw " + std::to_string(draw + 1));
            const std::vector<Position> drawn = DrawFrame();
            const int shown = (first + draw) % 2;
            EXPECT_TRUE(Sends(drawn, Frames[shown])) << "animated frame " << shown + 1;
            EXPECT_FALSE(Sends(drawn, Frames[1 - shown])) << "animated frame " << 2 - shown;
            EXPECT_TRUE(Sends(drawn, SofaCorners));
        }
    }

    // The corners one real frame of the program sends with glVertex3fv, in order.
    std::vector<Position> DrawFrame()
    {
        GLRecorder::Start();
        Application->Guard([this] { Form->Timer4Timer(Form.get()); });
        std::vector<Position> corners;
        for (const GLCall& call : GLRecorder::Stop())
            if (call.Name == "glVertex3fv") corners.push_back({call.Values[0], call.Values[1], call.Values[2]});
        return corners;
    }

    TempFolder Folder;
    fs::path Previous;
    std::unique_ptr<TfrmGL> Form;
};
}  // namespace

TEST_F(ConvertedStartUp, DrawsTheConvertedSofaAndPlaysTheConvertedAnimation)
{
    Form = CreateMainForm();
    EXPECT_TRUE(MessageRecorder::Texts().empty()) << MessageRecorder::Texts().front();
    ASSERT_TRUE(SofaMesh && AnimatedMesh);
    ASSERT_TRUE(SofaMesh->Meshes && AnimatedMesh->Meshes);
    ASSERT_EQ(SofaMesh->Meshes->size(), 1u);
    ASSERT_EQ(AnimatedMesh->Meshes->size(), 2u);
    EXPECT_TRUE(AnimatedMesh->TexturePresent);
    ExpectFramesInTurn(AnimatedCorners);
    EXPECT_TRUE(MessageRecorder::Texts().empty()) << MessageRecorder::Texts().front();
}

// The triangle whose third corner rises from y = 1 to y = 5 over a second, baked at one frame a second.
TEST_F(ConvertedStartUp, PlaysAConvertedGltfAnimation)
{
    const std::string gltf = Folder.Write("grow.gltf", GltfText(GrowingTriangleGltf()));
    const ToolRun run = RunTool({"to-gms", Folder.Path("Tor3.gms"), gltf, "--animation", "Grow", "--fps", "1"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<Position> frames[2] = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 5, 0}}};
    Form = CreateMainForm();
    EXPECT_TRUE(MessageRecorder::Texts().empty()) << MessageRecorder::Texts().front();
    ASSERT_TRUE(AnimatedMesh && AnimatedMesh->Meshes);
    ASSERT_EQ(AnimatedMesh->Meshes->size(), 2u);
    ExpectFramesInTurn(frames);
}
