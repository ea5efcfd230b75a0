// Models through OBJ and back: the generated models and awkward floats come back from to-obj and
// to-gms with the same numbers, and a converted model goes round again to the same bytes.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/FileWriter.h"
#include "tools/ObjWriter.h"

namespace fs = std::filesystem;

class GeneratedModel : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedModel, ComesBackThroughObjWithTheSameNumbers)
{
    const fs::path original = fs::path(std::getenv("WALKTHROUGH_ASSETS")) / GetParam();
    ASSERT_TRUE(fs::exists(original)) << "the generated assets are needed";
    TempFolder folder;
    const ToolRun toObj = RunTool({"to-obj", original.string(), folder.Path("frames")});
    ASSERT_EQ(toObj.Status, 0) << toObj.Err;
    std::vector<std::string> arguments = {"to-gms", folder.Path("back.gms")};
    for (const std::string& file : FrameFiles(folder.Path("frames"))) arguments.push_back(file);
    const ToolRun toGms = RunTool(arguments);
    ASSERT_EQ(toGms.Status, 0) << toGms.Err;

    const auto before = LoadModel(original.string());
    const auto after = LoadModel(folder.Path("back.gms"));
    ASSERT_GT(before.Frames.size(), 0u);
    ASSERT_EQ(after.Frames.size(), before.Frames.size());
    for (std::size_t i = 0; i < before.Frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const TGmsFrame& a = before.Frames.at(i);
        const TGmsFrame& b = after.Frames.at(i);
        EXPECT_EQ(FirstDifference(a.Vertices, b.Vertices), "");
        EXPECT_EQ(FirstDifference(a.Faces, b.Faces), "");
        EXPECT_EQ(FirstDifference(a.VertexNormals, b.VertexNormals), "");
        EXPECT_EQ(a.Extent, b.Extent);
        // Face normals are made anew from the corners, in doubles; the generator made its own in floats.
        ASSERT_EQ(a.FaceNormals.size(), b.FaceNormals.size());
        for (std::size_t f = 0; f < a.FaceNormals.size(); ++f) {
            const TVector3f& n = a.FaceNormals[f];
            const TVector3f& m = b.FaceNormals[f];
            ASSERT_GT(n.X * m.X + n.Y * m.Y + n.Z * m.Z, 0.99999f) << "face " << f + 1;
        }
    }
    EXPECT_TRUE(after.TexturePresent);
    EXPECT_EQ(FirstDifference(before.TexVertices, after.TexVertices), "");
    EXPECT_EQ(FirstDifference(before.TexFaces, after.TexFaces), "");

    // A converted model goes round again unchanged, face normals and all, to the byte.
    ASSERT_EQ(RunTool({"to-obj", folder.Path("back.gms"), folder.Path("again")}).Status, 0);
    arguments = {"to-gms", folder.Path("again.gms")};
    for (const std::string& file : FrameFiles(folder.Path("again"))) arguments.push_back(file);
    ASSERT_EQ(RunTool(arguments).Status, 0);
    EXPECT_TRUE(ReadWholeFile(folder.Path("again.gms")) == ReadWholeFile(folder.Path("back.gms")));
}

INSTANTIATE_TEST_SUITE_P(Assets, GeneratedModel, testing::Values("Диван.gms", "Tor3.gms"),
                         [](const auto& Info) { return Info.index == 0 ? std::string("Sofa") : std::string("Tor3"); });

// The awkward floats written to OBJ by to-obj come back through to-gms to the same bits, the normal of
// the last vertex, which no face uses, too.
TEST(ObjRoundTrip, ToGmsReadsBackEveryFloatToObjWrote)
{
    TempFolder folder;
    std::vector<TFace> faces;
    for (std::int32_t i = 0; i + 2 < std::int32_t(AwkwardFloats().size()); i += 3) faces.push_back({i, i + 1, i + 2});
    const auto model = AwkwardModel(faces);
    {
        TFileWriter file(folder.Path("floats.obj"));
        WriteObjFrame(model, 0, "floats", file);
        file.Commit();
    }
    ASSERT_EQ(RunTool({"to-gms", folder.Path("floats.gms"), folder.Path("floats.obj")}).Status, 0);
    const auto read = LoadModel(folder.Path("floats.gms"));
    ASSERT_EQ(read.Frames.size(), 1u);
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read.Frames.at(0).Vertices), "");
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read.Frames.at(0).VertexNormals), "");
}
