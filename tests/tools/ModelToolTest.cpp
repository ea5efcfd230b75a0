// walkthrough-model: what it writes is read back by the program's own reader exactly; what a ".gms"
// file cannot hold is refused with the file and line, and nothing is written.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <bit>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <signal.h>
#include <string.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/FileWriter.h"
#include "tools/GmsWriter.h"
#include "tools/ModelTool.h"
#include "tools/ObjWriter.h"
#include "tools/ToolCommandLine.h"
#include "tools/ToolErrors.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The frame files to-obj wrote into Folder, in name order.
std::vector<std::string> FrameFiles(const fs::path& Folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// "@" in a text stands for the test's folder.
std::string InFolder(const TempFolder& Folder, std::string Text)
{
    for (std::size_t at = Text.find('@'); at != std::string::npos; at = Text.find('@', at + 1))
        Text.replace(at, 1, Folder.Folder().string() + "/");
    return Text;
}

std::string Repeated(const std::string& Line, std::size_t Times)
{
    std::string text;
    text.reserve(Line.size() * Times);
    for (std::size_t i = 0; i < Times; ++i) text += Line;
    return text;
}
}  // namespace

// ---- round trip of the generated models -----------------------------------------------------------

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
    ASSERT_GT(FrameCount(*before), 0u);
    ASSERT_EQ(FrameCount(*after), FrameCount(*before));
    for (std::size_t i = 0; i < FrameCount(*before); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const TGLMesh& a = Frame(*before, i);
        const TGLMesh& b = Frame(*after, i);
        EXPECT_EQ(FirstDifference(a.Vertices, b.Vertices), "");
        EXPECT_EQ(FirstDifference(a.Faces, b.Faces), "");
        EXPECT_EQ(FirstDifference(a.VertexNormals, b.VertexNormals), "");
        EXPECT_EQ(a.Extent, b.Extent);
        // Face normals are made anew from the corners; the generator wrote its own to six decimals.
        ASSERT_EQ(a.FaceNormals.size(), b.FaceNormals.size());
        for (std::size_t f = 0; f < a.FaceNormals.size(); ++f) {
            const TVector3f& n = a.FaceNormals[f];
            const TVector3f& m = b.FaceNormals[f];
            ASSERT_GT(n.X * m.X + n.Y * m.Y + n.Z * m.Z, 0.99999f) << "face " << f + 1;
        }
    }
    EXPECT_TRUE(after->TexturePresent);
    EXPECT_EQ(FirstDifference(before->TexVertices, after->TexVertices), "");
    EXPECT_EQ(FirstDifference(before->TexFaces, after->TexFaces), "");

    // A converted model goes round again unchanged, face normals and all, to the byte.
    ASSERT_EQ(RunTool({"to-obj", folder.Path("back.gms"), folder.Path("again")}).Status, 0);
    arguments = {"to-gms", folder.Path("again.gms")};
    for (const std::string& file : FrameFiles(folder.Path("again"))) arguments.push_back(file);
    ASSERT_EQ(RunTool(arguments).Status, 0);
    EXPECT_TRUE(ReadFile(folder.Path("again.gms")) == ReadFile(folder.Path("back.gms")));
}

INSTANTIATE_TEST_SUITE_P(Assets, GeneratedModel, testing::Values("Диван.gms", "Tor3.gms"),
                         [](const auto& Info) { return Info.index == 0 ? std::string("Sofa") : std::string("Tor3"); });

// Floats at the edges of their range and many at random, each written once and read back by the
// program's reader to the same bits.
std::vector<TVector3f> AwkwardFloats()
{
    using Limits = std::numeric_limits<float>;
    std::vector<float> values = {0.1f, 1.0f / 3, -0.0f, 16777216.0f, 16777217.0f, 1e-7f, Limits::max(), Limits::lowest(),
                                 Limits::min(), Limits::denorm_min(), std::nextafter(1.0f, 2.0f), 123456.789f};
    std::mt19937 random(12);
    while (values.size() < 30000) {
        const float value = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    std::vector<TVector3f> triples;
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) triples.push_back({values[i], values[i + 1], values[i + 2]});
    return triples;
}

// One frame whose vertices and vertex normals are the awkward floats, with the faces given.
std::unique_ptr<TGLMultyMesh> AwkwardModel(std::vector<TFace> Faces)
{
    auto model = std::make_unique<TGLMultyMesh>();
    model->Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>();
    auto frame = std::make_unique<TGLMesh>();
    frame->Vertices = AwkwardFloats();
    frame->VertexNormals = frame->Vertices;
    frame->FaceNormals.assign(Faces.size(), frame->Vertices.back());
    frame->Faces = std::move(Faces);
    model->Meshes->push_back(std::move(frame));
    return model;
}

TEST(Writer, TheProgramsReaderGetsBackEveryFloatWritten)
{
    TempFolder folder;
    const auto model = AwkwardModel({{0, 1, 2}});
    model->TexVertices = AwkwardFloats();
    model->TexFaces = {{2, 1, 0}};
    model->TexturePresent = true;
    TFileWriter file(folder.Path("floats.gms"));
    WriteGms(*model, file);
    file.Commit();

    const auto read = LoadModel(folder.Path("floats.gms"));
    ASSERT_EQ(FrameCount(*read), 1u);
    EXPECT_EQ(FirstDifference(AwkwardFloats(), Frame(*read, 0).Vertices), "");
    EXPECT_EQ(FirstDifference(AwkwardFloats(), Frame(*read, 0).VertexNormals), "");
    EXPECT_EQ(FirstDifference({AwkwardFloats().back()}, Frame(*read, 0).FaceNormals), "");
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read->TexVertices), "");
    EXPECT_EQ(FirstDifference({{2, 1, 0}}, read->TexFaces), "");
}

// A model file may take at most the bytes the program reads: one byte more and nothing is written.
TEST(Writer, AFileThatWouldGrowPastItsLimitIsRefusedAndNothingIsWritten)
{
    TempFolder folder;
    {
        TFileWriter file(folder.Path("full.gms"), 10);
        file.Append("0123456789");
        file.Commit();
    }
    EXPECT_EQ(ReadFile(folder.Path("full.gms")), "0123456789");
    const auto error = Raised<EModelRefused>([&] {
        TFileWriter file(folder.Path("over.gms"), 10);
        file.Append("0123456789!");
        file.Commit();
    });
    EXPECT_STREQ(error.what(), "The file would grow past 10 bytes, the most the program reads");
    EXPECT_EQ(error.Where, folder.Path("over.gms"));
    EXPECT_EQ(FrameFiles(folder.Folder()), std::vector<std::string>{folder.Path("full.gms")});
}

// The same floats written to OBJ by to-obj come back through tinyobjloader to the same bits, the
// normal of the last vertex, which no face uses, too.
TEST(ToObj, TinyobjloaderReadsBackEveryFloatWritten)
{
    TempFolder folder;
    std::vector<TFace> faces;
    for (std::int32_t i = 0; i + 2 < std::int32_t(AwkwardFloats().size()); i += 3) faces.push_back({i, i + 1, i + 2});
    const auto model = AwkwardModel(faces);
    {
        TFileWriter file(folder.Path("floats.obj"));
        WriteObjFrame(*model, 0, "floats", file);
        file.Commit();
    }
    ASSERT_EQ(RunTool({"to-gms", folder.Path("floats.gms"), folder.Path("floats.obj")}).Status, 0);
    const auto read = LoadModel(folder.Path("floats.gms"));
    ASSERT_EQ(FrameCount(*read), 1u);
    EXPECT_EQ(FirstDifference(AwkwardFloats(), Frame(*read, 0).Vertices), "");
    EXPECT_EQ(FirstDifference(AwkwardFloats(), Frame(*read, 0).VertexNormals), "");
}

// ---- OBJ to ".gms" ----------------------------------------------------------------------------------

TEST(ToGms, SplitsAQuadAndAPentagonWithRelativeIndicesKeepingCornerOrder)
{
    TempFolder folder;
    const std::string obj = folder.Write("shapes.obj",
                                         "# a quad, then a pentagon named from the end of what was read\n"
                                         "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\n"
                                         "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                         "f 1/1 2/2 3/3 4/4\n"
                                         "v 3 0 0\nv 4 0 0\nv 4.5 1 0\nv 3.5 2 0\nv 2.5 1 0\n"
                                         "vt 0.25 0\nvt 0.75 0\nvt 1 0.5\nvt 0.5 1\nvt 0 0.5\n"
                                         "f -5/-5 -4/-4 -3/-3 -2/-2 -1/-1\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("shapes.gms"), obj});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @shapes.gms: 1 frame, textured\n"));

    const auto model = LoadModel(folder.Path("shapes.gms"));
    ASSERT_EQ(FrameCount(*model), 1u);
    const TGLMesh& frame = Frame(*model, 0);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {3, 0, 0}, {4, 0, 0}, {4.5f, 1, 0},
                               {3.5f, 2, 0}, {2.5f, 1, 0}},
                              frame.Vertices),
              "");
    const std::vector<TFace> triangles = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {4, 7, 8}};
    EXPECT_EQ(FirstDifference(triangles, frame.Faces), "");
    EXPECT_EQ(FirstDifference(std::vector<TVector3f>(5, {0, 0, 1}), frame.FaceNormals), "");
    // No normals in the file: every vertex gets the average of its faces, all facing +z here.
    EXPECT_EQ(FirstDifference(std::vector<TVector3f>(9, {0, 0, 1}), frame.VertexNormals), "");

    ASSERT_TRUE(model->TexturePresent);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.25f, 0, 0}, {0.75f, 0, 0}, {1, 0.5f, 0},
                               {0.5f, 1, 0}, {0, 0.5f, 0}},
                              model->TexVertices),
              "");
    EXPECT_EQ(FirstDifference(triangles, model->TexFaces), "");
}

struct NormalCase {
    const char* Name;
    const char* Obj;
    std::vector<TVector3f> FaceNormals, VertexNormals;
};

void PrintTo(const NormalCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Normals : public testing::TestWithParam<NormalCase> {};

TEST_P(Normals, AreTheFilesWhereEachVertexHasOneOtherwiseAreaWeighted)
{
    TempFolder folder;
    const std::string obj = folder.Write("n.obj", GetParam().Obj);
    ASSERT_EQ(RunTool({"to-gms", folder.Path("n.gms"), obj}).Status, 0);
    const auto model = LoadModel(folder.Path("n.gms"));
    ASSERT_EQ(FrameCount(*model), 1u);
    const TGLMesh& frame = Frame(*model, 0);
    ASSERT_EQ(frame.FaceNormals.size(), GetParam().FaceNormals.size());
    ASSERT_EQ(frame.VertexNormals.size(), GetParam().VertexNormals.size());
    for (std::size_t i = 0; i < frame.FaceNormals.size(); ++i) {
        EXPECT_FLOAT_EQ(frame.FaceNormals[i].X, GetParam().FaceNormals[i].X) << "face " << i + 1;
        EXPECT_FLOAT_EQ(frame.FaceNormals[i].Y, GetParam().FaceNormals[i].Y) << "face " << i + 1;
        EXPECT_FLOAT_EQ(frame.FaceNormals[i].Z, GetParam().FaceNormals[i].Z) << "face " << i + 1;
    }
    for (std::size_t i = 0; i < frame.VertexNormals.size(); ++i) {
        EXPECT_FLOAT_EQ(frame.VertexNormals[i].X, GetParam().VertexNormals[i].X) << "vertex " << i + 1;
        EXPECT_FLOAT_EQ(frame.VertexNormals[i].Y, GetParam().VertexNormals[i].Y) << "vertex " << i + 1;
        EXPECT_FLOAT_EQ(frame.VertexNormals[i].Z, GetParam().VertexNormals[i].Z) << "vertex " << i + 1;
    }
}

// In the cases with five vertices two triangles meet at vertex 1: (1, 2, 3) of area 2 facing +z and
// (1, 4, 5) of area 0.5 facing +x. Weighted by area, vertex 1 leans four times as far toward +z as
// toward +x: (0.5, 0, 2) / |(0.5, 0, 2)|.
const TVector3f Leaning = {0.24253562503633297f, 0, 0.9701425001453319f};

INSTANTIATE_TEST_SUITE_P(
    Cases, Normals,
    testing::Values(
        NormalCase{"NoNormalsInTheFile", "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 4 5\n",
                   {{0, 0, 1}, {1, 0, 0}},
                   {Leaning, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}},
        NormalCase{"ClockwiseCornersFaceTheOtherWay", "v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 3 2\n",
                   {{0, 0, -1}},
                   {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        NormalCase{"OneNormalPerVertexIsTakenAsItIs",
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0.6 0 0.8\nvn 0 0.6 0.8\nvn 0 0 2\nf 1//1 2//2 3//3\n",
                   {{0, 0, 1}},
                   {{0.6f, 0, 0.8f}, {0, 0.6f, 0.8f}, {0, 0, 2}}},
        NormalCase{"TheSameNormalUnderTwoNumbersIsOne",
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0.6 0 0.8\nvn 0.6 0 0.8\nf 1//1 2//1 3//1\n"
                   "f 2//2 4//2 3//2\n",
                   {{0, 0, 1}, {0, 0, 1}},
                   {{0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}}},
        NormalCase{"AVertexWithTwoNormalsMakesThemAllAveraged",
                   "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 1 0\nv 0 0 1\nvn 0 0 1\nvn 1 0 0\nf 1//1 2//1 3//1\n"
                   "f 1//2 4//2 5//2\n",
                   {{0, 0, 1}, {1, 0, 0}},
                   {Leaning, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}},
        NormalCase{"ACornerWithoutANormalMakesThemAllAveraged",
                   "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 1 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2//1 3//1\nf 1//1 4//1 5\n",
                   {{0, 0, 1}, {1, 0, 0}},
                   {Leaning, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}},
        NormalCase{"AnUnusedVertexKeepsTheNormalOfItsNumber",
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0.6 0.8 0\n"
                   "f 1//1 2//2 3//3\n",
                   {{0, 0, 1}},
                   {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0.6f, 0.8f, 0}}},
        NormalCase{"AnUnusedVertexOtherwiseHasTheZeroNormal", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nvn 0 0 1\nf 1//1 2//1 3//1\n",
                   {{0, 0, 1}},
                   {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}},
        NormalCase{"AFaceWithoutAreaHasTheZeroNormal", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n",
                   {{0, 0, 0}},
                   {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every number form modelling tools write, and the optional parts of each statement: w and a colour
// after a vertex, w after a texture coordinate, a comment after the numbers.
TEST(ToGms, ReadsEveryWellFormedNumberAndCorner)
{
    TempFolder folder;
    const std::string obj = folder.Write("forms.obj", "v 1e2 -0.5 +3\nv .5 1. 0 1\nv 0 1 0 0.5 0.25 1 # red\n"
                                                      "vt 0.5 0.25 0\nvt 1 0 # corner\n"
                                                      "vn 0 0 1\nf 1/1/1 2/2/1 -1/-1/-1\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("forms.gms"), obj});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto model = LoadModel(folder.Path("forms.gms"));
    ASSERT_EQ(FrameCount(*model), 1u);
    EXPECT_EQ(FirstDifference({{100, -0.5f, 3}, {0.5f, 1, 0}, {0, 1, 0}}, Frame(*model, 0).Vertices), "");
    EXPECT_EQ(FirstDifference({{0, 1, 2}}, Frame(*model, 0).Faces), "");
    EXPECT_EQ(FirstDifference({{0.5f, 0.25f, 0}, {1, 0, 0}}, model->TexVertices), "");
    EXPECT_EQ(FirstDifference({{0, 1, 1}}, model->TexFaces), "");
}

TEST(ToGms, MakesOneFramePerFileInTheOrderGivenWithTheFirstFilesTexture)
{
    TempFolder folder;
    const std::string a = folder.Write("a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                                "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nf 1/1 2/2 4/4 3/3\n");
    const std::string b = folder.Write("b.obj", "v 0 0 0.5\nv 2 0 0.5\nv 0 2 0.5\nv 2 2 0.5\n"
                                                "vt 0.5 0.5\nf 1/1 2/1 4/1 3/1\n");
    const std::vector<TVector3f> aVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::vector<TVector3f> bVertices = {{0, 0, 0.5f}, {2, 0, 0.5f}, {0, 2, 0.5f}, {2, 2, 0.5f}};
    const std::vector<TFace> triangles = {{0, 1, 3}, {0, 3, 2}};

    const ToolRun run = RunTool({"to-gms", folder.Path("ab.gms"), a, b});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @ab.gms: 2 frames, textured\n"));
    const auto ab = LoadModel(folder.Path("ab.gms"));
    ASSERT_EQ(FrameCount(*ab), 2u);
    EXPECT_EQ(FirstDifference(aVertices, Frame(*ab, 0).Vertices), "");
    EXPECT_EQ(FirstDifference(bVertices, Frame(*ab, 1).Vertices), "");
    EXPECT_EQ(FirstDifference(triangles, Frame(*ab, 1).Faces), "");
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, ab->TexVertices), "");
    EXPECT_EQ(FirstDifference(triangles, ab->TexFaces), "");

    ASSERT_EQ(RunTool({"to-gms", folder.Path("ba.gms"), b, a}).Status, 0);
    const auto ba = LoadModel(folder.Path("ba.gms"));
    ASSERT_EQ(FrameCount(*ba), 2u);
    EXPECT_EQ(FirstDifference(bVertices, Frame(*ba, 0).Vertices), "");
    EXPECT_EQ(FirstDifference(aVertices, Frame(*ba, 1).Vertices), "");
    EXPECT_EQ(FirstDifference({{0.5f, 0.5f, 0}}, ba->TexVertices), "");
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {0, 0, 0}}, ba->TexFaces), "");
}

TEST(ToGms, FramesWithoutTextureCoordinatesMayDifferInFaces)
{
    TempFolder folder;
    const std::string one = folder.Write("one.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string two = folder.Write("two.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("m.gms"), one, two});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @m.gms: 2 frames, no texture coordinates\n"));
    const auto model = LoadModel(folder.Path("m.gms"));
    ASSERT_EQ(FrameCount(*model), 2u);
    EXPECT_EQ(Frame(*model, 0).FaceCount, 1);
    EXPECT_EQ(Frame(*model, 1).FaceCount, 2);
    EXPECT_FALSE(model->TexturePresent);
}

// v runs up the picture: v = 1 is the bitmap's top row, as the walk-through draws the skin texture.
TEST(ToGms, TheBitmapsTopRowIsWhereVIsOne)
{
    TempFolder folder;
    // Top half red, bottom half blue.
    const Picture picture = {{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000},
                             {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000},
                             {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF},
                             {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF}};
    const std::string bitmap = folder.Write("skin.bmp", Bmp24(picture));
    // A square over the whole view, v growing upwards.
    const std::string obj = folder.Write("square.obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                                                       "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n");
    ASSERT_EQ(RunTool({"to-gms", folder.Path("square.gms"), obj}).Status, 0);
    const auto model = LoadModel(folder.Path("square.gms"));

    const DrawnHalves drawn = DrawTextured(*model, bitmap);
    EXPECT_EQ(drawn.Upper, 0xFF0000u);
    EXPECT_EQ(drawn.Lower, 0x0000FFu);
}

// ---- refusals ---------------------------------------------------------------------------------------

struct RefusalCase {
    const char* Name;
    // Each file's text, or for the files of millions of lines a function that makes it, so that they
    // are made only by the test that needs them.
    struct File {
        std::string Name, Text;
        std::string (*Make)() = nullptr;
    };
    std::vector<File> Files;
    std::vector<std::string> Inputs;  // "@name" for the folder's files
    std::string Error;                // what goes to standard error
    std::string Output = "@out.gms";
};

void PrintTo(const RefusalCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheFileAndLineAndWritesNothing)
{
    TempFolder folder;
    for (const RefusalCase::File& file : GetParam().Files) {
        fs::create_directories(fs::path(folder.Path(file.Name)).parent_path());
        folder.Write(file.Name, file.Make ? file.Make() : file.Text);
    }
    folder.Write("out.gms", "the model that was there before\n");
    std::vector<std::string> arguments = {"to-gms", InFolder(folder, GetParam().Output)};
    for (const std::string& input : GetParam().Inputs) arguments.push_back(InFolder(folder, input));

    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: " + GetParam().Error + "\n"));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadFile(folder.Path("out.gms")), "the model that was there before\n");
    for (const auto& entry : fs::directory_iterator(folder.Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind("out.gms.", 0), std::string::npos) << "left behind: " << entry.path();
}

namespace {
constexpr const char* TexturedQuad = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nf 1/1 2/1 4/1 3/1\n";
constexpr const char* Triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
const std::string Bound = std::to_string(MaxGmsCount);
const std::string LineAfterBound = std::to_string(MaxGmsCount + 1);

// 255 vertices and enough polygons of 255 corners (253 triangles each) to pass the bound: the
// polygon on line 255 + 16579 is the one that crosses it.
std::string TooManyTriangles()
{
    std::string corners = "f";
    for (int i = 1; i <= 255; ++i) corners += " " + std::to_string(i);
    return Repeated("v 0 0 0\n", 255) + Repeated(corners + "\n", std::size_t(MaxGmsCount) / 253 + 1);
}
std::string TooManyVertices() { return Repeated("v 0 0 0\n", std::size_t(MaxGmsCount) + 1) + "f 1 2 3\n"; }
std::string TooManyTextureCoordinates()
{
    return Repeated("vt 0 0\n", std::size_t(MaxGmsCount) + 1) + Triangle + "f 1/1 2/2 3/3\n";
}
std::string PolygonOf(int Corners)
{
    std::string text = Repeated("v 1 2 3\n", std::size_t(Corners)) + "f";
    for (int i = 1; i <= Corners; ++i) text += " " + std::to_string(i);
    return text + "\n";
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"ALaterTexturedFrameWithMoreFaces",
                    {{"a.obj", TexturedQuad}, {"c.obj", std::string(TexturedQuad) + "v 2 1 0\nf 2/1 5/1 4/1\n"}},
                    {"@a.obj", "@c.obj"},
                    "@c.obj:8: This frame has more triangles than the first (2); one set of texture coordinates "
                    "serves every frame face by face, so every frame of a textured model needs the same faces."},
        RefusalCase{"ALaterTexturedFrameWithFewerFaces",
                    {{"a.obj", TexturedQuad}, {"d.obj", std::string(Triangle) + "f 1 2 3\n"}},
                    {"@a.obj", "@d.obj"},
                    "@d.obj:4: This frame has fewer triangles than the first (2); one set of texture coordinates "
                    "serves every frame face by face, so every frame of a textured model needs the same faces."},
        RefusalCase{"AFaceWithoutTextureCoordinatesAfterOnesWith",
                    {{"m.obj", std::string(Triangle) + "v 1 1 0\nvt 0 0\nf 1/1 2/1 3/1\nf 2 4 3\n"}},
                    {"@m.obj"},
                    "@m.obj:7: A face corner has no texture coordinates but the first face's corners have them; "
                    "give every corner texture coordinates, or none."},
        RefusalCase{"ACornerWithTextureCoordinatesAfterOnesWithout",
                    {{"m.obj", std::string(Triangle) + "v 1 1 0\nvt 0 0\nf 1 2 3\nf 2 4/1 3\n"}},
                    {"@m.obj"},
                    "@m.obj:7: A face corner has texture coordinates but the first face's corners have none; "
                    "give every corner texture coordinates, or none."},
        RefusalCase{"AFileWithoutFaces", {{"e.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n"}}, {"@e.obj"},
                    "@e.obj: The file has no faces."},
        RefusalCase{"AFrameWithoutFacesAfterOthers",
                    {{"a.obj", TexturedQuad}, {"e.obj", "# nothing\n"}},
                    {"@a.obj", "@e.obj"},
                    "@e.obj: The file has no faces."},
        RefusalCase{"MoreVerticesThanTheReaderTakes",
                    {{"big.obj", "", TooManyVertices}},
                    {"@big.obj"},
                    "@big.obj:" + LineAfterBound + ": More than " + Bound +
                        " \"v\" lines, beyond what the program reads."},
        RefusalCase{"MoreTrianglesThanTheReaderTakes", {{"big.obj", "", TooManyTriangles}}, {"@big.obj"},
                    "@big.obj:" + std::to_string(255 + 16579) + ": More than " + Bound +
                        " triangles, beyond what the program reads."},
        RefusalCase{"MoreTextureCoordinatesThanTheReaderTakes",
                    {{"big.obj", "", TooManyTextureCoordinates}},
                    {"@big.obj"},
                    "@big.obj:" + LineAfterBound + ": More than " + Bound +
                        " \"vt\" lines, beyond what the program reads."},
        RefusalCase{"AVertexNumberBeyondTheFile", {{"i.obj", std::string(Triangle) + "f 1 2 4\n"}}, {"@i.obj"},
                    "@i.obj:4: A face names a vertex the file does not have; it has 3."},
        // A negative number counts back from its own line, not from the end of the file.
        RefusalCase{"ARelativeVertexNumberBeforeTheFirst",
                    {{"i.obj", std::string(Triangle) + "f -1 -2 -4\nv 1 1 0\n"}}, {"@i.obj"},
                    "@i.obj:4: The \"f\" line names vertex -4, counting back past the first; the file has 3 before "
                    "this line."},
        RefusalCase{"ARelativeNormalNumberOneBeforeTheFirst",
                    {{"i.obj", std::string(Triangle) + "vn 0 0 1\nf 1//1 2//-2 3//1\n"}}, {"@i.obj"},
                    "@i.obj:5: The \"f\" line names normal -2, counting back past the first; the file has 1 before "
                    "this line."},
        RefusalCase{"ATextureNumberBeyondTheFile", {{"i.obj", std::string(Triangle) + "vt 0 0\nf 1/1 2/1 3/2\n"}},
                    {"@i.obj"}, "@i.obj:5: A face names a texture coordinate the file does not have; it has 1."},
        RefusalCase{"ANormalNumberBeyondTheFile", {{"i.obj", std::string(Triangle) + "f 1//1 2//1 3//1\n"}},
                    {"@i.obj"}, "@i.obj:4: A face names a normal the file does not have; it has 0."},
        RefusalCase{"VertexNumberZero", {{"z.obj", std::string(Triangle) + "f 0 1 2\n"}}, {"@z.obj"},
                    "@z.obj:4: The \"f\" line names vertex 0; OBJ numbers count from 1, or back from -1."},
        RefusalCase{"TextureNumberZero", {{"z.obj", std::string(Triangle) + "vt 0 0\nf 1/1 2/0 3/1\n"}}, {"@z.obj"},
                    "@z.obj:5: The \"f\" line names texture coordinate 0; OBJ numbers count from 1, or back from -1."},
        RefusalCase{"VertexNumberZeroInAPolyline", {{"z.obj", std::string(Triangle) + "f 1 2 3\nl 1 0\n"}}, {"@z.obj"},
                    "@z.obj:5: The \"l\" line names vertex 0; OBJ numbers count from 1, or back from -1."},
        RefusalCase{"ACommaInAVertexNumber", {{"n.obj", "v 0 0 0\nv 1,5 2 3\nv 0 1 0\nf 1 2 3\n"}}, {"@n.obj"},
                    "@n.obj:2: The \"v\" line holds \"1,5\", which is not a number."},
        RefusalCase{"AWordForAVertexNumber", {{"n.obj", "v x 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"}}, {"@n.obj"},
                    "@n.obj:1: The \"v\" line holds \"x\", which is not a number."},
        RefusalCase{"AVertexOfTwoNumbers", {{"n.obj", "v 0 0 0\nv 1 0 0\nv 0 1\nf 1 2 3\n"}}, {"@n.obj"},
                    "@n.obj:3: A \"v\" line needs at least 3 numbers (x y z); this one has 2."},
        RefusalCase{"ATextureCoordinateOfOneNumber", {{"n.obj", std::string(Triangle) + "vt 0.5\nf 1/1 2/1 3/1\n"}},
                    {"@n.obj"}, "@n.obj:4: A \"vt\" line needs at least 2 numbers (u v); this one has 1."},
        RefusalCase{"ANormalWithAnExponentWithoutDigits",
                    {{"n.obj", std::string(Triangle) + "vn 0 0 1e\nf 1//1 2//1 3//1\n"}}, {"@n.obj"},
                    "@n.obj:4: The \"vn\" line holds \"1e\", which is not a number."},
        RefusalCase{"ANormalOfTwoNumbersBeforeAComment",
                    {{"n.obj", std::string(Triangle) + "vn 0 1 # up\nf 1//1 2//1 3//1\n"}}, {"@n.obj"},
                    "@n.obj:4: A \"vn\" line needs at least 3 numbers (x y z); this one has 2."},
        RefusalCase{"AFaceCornerWithALetter", {{"n.obj", std::string(Triangle) + "f 1 2 3x\n"}}, {"@n.obj"},
                    "@n.obj:4: The \"f\" line holds \"3x\", which is not a corner: v, v/vt, v//vn or v/vt/vn."},
        RefusalCase{"AFaceCornerWithAFraction", {{"n.obj", std::string(Triangle) + "vt 0 0\nf 1/1 2/1.5 3/1\n"}},
                    {"@n.obj"},
                    "@n.obj:5: The \"f\" line holds \"2/1.5\", which is not a corner: v, v/vt, v//vn or v/vt/vn."},
        RefusalCase{"ACommentAfterAFace", {{"n.obj", std::string(Triangle) + "f 1 2 3 # one\n"}}, {"@n.obj"},
                    "@n.obj:4: The \"f\" line holds \"#\", which is not a corner: v, v/vt, v//vn or v/vt/vn."},
        RefusalCase{"AFaceOfTwoCorners", {{"two.obj", std::string(Triangle) + "f 1 2 3\nf 1 2\n"}}, {"@two.obj"},
                    "@two.obj:5: A face has fewer than three corners."},
        RefusalCase{"AFaceOf256Corners", {{"many.obj", PolygonOf(256)}}, {"@many.obj"},
                    "@many.obj:257: A face has more than 255 corners; split it into smaller polygons."},
        RefusalCase{"ACoordinateTooLargeForAFloat", {{"f.obj", "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n"}},
                    {"@f.obj"}, "@f.obj:2: A number that is not finite or too large for a float."},
        RefusalCase{"AMissingFile", {{"a.obj", TexturedQuad}}, {"@a.obj", "@missing.obj"},
                    "@missing.obj: File not found."},
        RefusalCase{"AFolderInPlaceOfAFile", {{"folder/a.obj", TexturedQuad}}, {"@folder"},
                    "@folder: File access denied."},
        RefusalCase{"AnOutputInAMissingFolder", {{"a.obj", TexturedQuad}}, {"@a.obj"},
                    "@nowhere/out.gms: Cannot write the file: No such file or directory.", "@nowhere/out.gms"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- the command line ------------------------------------------------------------------------------

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutputWhereverItStands)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"to-gms", "out.gms", "--help"}, {"--version", "--help"}}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, ToolUsage());
        EXPECT_EQ(run.Err, "");
    }
    EXPECT_EQ(ToolUsage().rfind("Usage: walkthrough-model COMMAND", 0), 0u) << ToolUsage();
}

TEST(CommandLine, VersionPrintsTheToolsNameAndTheProjectsVersion)
{
    const ToolRun run = RunTool({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string("walkthrough-model ") + PROJECT_VERSION + "\n");
    EXPECT_EQ(run.Err, "");
}

struct UsageErrorCase {
    std::vector<std::string> Arguments;
    std::string Line;  // the one line before the usage
};

void PrintTo(const UsageErrorCase& Case, std::ostream* Out) { *Out << Case.Line; }

class UsageError : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(UsageError, NamesWhatIsWrongThenShowsTheUsageOnStandardErrorWithStatus2)
{
    const ToolRun run = RunTool(GetParam().Arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "walkthrough-model: " + GetParam().Line + "\n" + ToolUsage());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageError,
    testing::Values(UsageErrorCase{{}, "a command is needed: to-gms, to-obj or info"},
                    UsageErrorCase{{"convert", "a", "b"}, "unknown command \"convert\""},
                    UsageErrorCase{{"--frobnicate", "3"}, "unknown option \"--frobnicate\""},
                    UsageErrorCase{{"to-gms", "out.gms", "in.obj", "-v"}, "unknown option \"-v\""},
                    UsageErrorCase{{"to-gms", "out.gms"}, "to-gms needs OUT.gms and at least one input file"},
                    UsageErrorCase{{"to-obj", "in.gms"}, "to-obj takes two file names: IN.gms and OUTDIR"},
                    UsageErrorCase{{"to-obj", "in.gms", "a", "b"}, "to-obj takes two file names: IN.gms and OUTDIR"},
                    UsageErrorCase{{"info"}, "info takes one file name: IN.gms, IN.gltf or IN.glb"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.obj", "--z-up"},
                                   "option \"--z-up\" goes with to-gms and a glTF file (.gltf or .glb)"},
                    UsageErrorCase{{"info", "a.glb", "--texture", "s.bmp"},
                                   "option \"--texture\" goes with to-gms and a glTF file (.gltf or .glb)"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.glb", "b.gltf"},
                                   "to-gms converts a glTF file alone, without other input files"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.GLB", "--fps", "30"}, "option \"--fps\" goes with --animation"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--animation", "0", "--fps", "0"},
                                   "option \"--fps\" takes a number above 0, not \"0\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--animation", "0", "--frames=2.5"},
                                   "option \"--frames\" takes a whole number from 1, not \"2.5\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--scene", "-1"},
                                   "option \"--scene\" takes a whole number from 0, not \"-1\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--texture"}, "option \"--texture\" needs a value"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--texture", "o.gms"}, "--texture names the output file"}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

TEST(CommandLine, AfterTwoDashesEveryArgumentIsAFileName)
{
    const ToolRun run = RunTool({"info", "--", "--help"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "--help\n  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                       "  texture: none\n  error: --help: File not found.\n");
}

TEST(CommandLine, AReportThatCannotBeWrittenIsAFailure)
{
    std::ostream closed(nullptr);  // every write fails, as on a full disk
    std::ostringstream err;
    EXPECT_EQ(RunModelTool({"--version"}, closed, err), 1);
    EXPECT_EQ(err.str(), "walkthrough-model: cannot write to standard output\n");
}

// ---- ".gms" to OBJ ----------------------------------------------------------------------------------

TEST(ToObj, WritesEachFrameWithTextureCoordinatesAndVertexNormals)
{
    TempFolder folder;
    const std::string gms = folder.Write(
        "t.gms", GmsTriangle() + GmsObject({{0, 0, 1.5}, {2, 0, 1.5}, {0, 1, 1.5}}, {{1, 3, 2}}, {{0, 0, -1}},
                                           {{0, 0.6, -0.8}, {0, 0, -1}, {0.25, 0, 1e-5}}) +
                     GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 0.75, 0}}, {{1, 2, 3}}));
    const ToolRun run = RunTool({"to-obj", gms, folder.Path("frames")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, InFolder(folder, "wrote 2 frames of @t.gms to @frames\n"));
    EXPECT_EQ(FrameFiles(folder.Path("frames")),
              (std::vector<std::string>{folder.Path("frames/frame_000.obj"), folder.Path("frames/frame_001.obj")}));
    EXPECT_EQ(ReadFile(folder.Path("frames/frame_000.obj")),
              InFolder(folder, "# frame 1 of 2, written by walkthrough-model from @t.gms\n"
                               "v 0 0 0\nv 2 0 0\nv 0 1 0\n"
                               "vt 0 0\nvt 1 0\nvt 0 0.75\n"
                               "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                               "f 1/1/1 2/2/2 3/3/3\n"));
    EXPECT_EQ(ReadFile(folder.Path("frames/frame_001.obj")),
              InFolder(folder, "# frame 2 of 2, written by walkthrough-model from @t.gms\n"
                               "v 0 0 1.5\nv 2 0 1.5\nv 0 1 1.5\n"
                               "vt 0 0\nvt 1 0\nvt 0 0.75\n"
                               "vn 0 0.6 -0.8\nvn 0 0 -1\nvn 0.25 0 1e-05\n"
                               "f 1/1/1 3/2/3 2/3/2\n"));
}

TEST(ToObj, AnUntexturedModelHasCornersWithoutTextureNumbers)
{
    TempFolder folder;
    const std::string gms = folder.Write("u.gms", GmsTriangle());
    ASSERT_EQ(RunTool({"to-obj", gms, folder.Path("frames")}).Status, 0);
    EXPECT_EQ(ReadFile(folder.Path("frames/frame_000.obj")),
              InFolder(folder, "# frame 1 of 1, written by walkthrough-model from @u.gms\n"
                               "v 0 0 0\nv 2 0 0\nv 0 1 0\n"
                               "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                               "f 1//1 2//2 3//3\n"));
}

// Exports never mix: a folder that holds the frames of an earlier export is refused and left as it
// was, whatever else it holds.
TEST(ToObj, RefusesAFolderThatHoldsFramesOfAnotherExport)
{
    TempFolder folder;
    const std::string three = folder.Write("three.gms", GmsTriangle() + GmsTriangle() + GmsTriangle());
    const std::string one = folder.Write("one.gms", GmsObject({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{1, 2, 3}},
                                                              {{0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
    fs::create_directories(folder.Path("frames"));
    folder.Write("frames/notes.txt", "mine\n");
    ASSERT_EQ(RunTool({"to-obj", three, folder.Path("frames")}).Status, 0);
    const std::vector<std::string> before = FrameFiles(folder.Path("frames"));
    ASSERT_EQ(before.size(), 4u);
    const std::string firstFrame = ReadFile(folder.Path("frames/frame_000.obj"));

    const ToolRun run = RunTool({"to-obj", one, folder.Path("frames")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: @frames: The folder already holds frame_000.obj; to-obj "
                                        "writes a whole set of frames into a folder without frame_*.obj files: "
                                        "remove them or choose another folder.\n"));
    EXPECT_EQ(FrameFiles(folder.Path("frames")), before);
    EXPECT_EQ(ReadFile(folder.Path("frames/frame_000.obj")), firstFrame);
    EXPECT_EQ(ReadFile(folder.Path("frames/notes.txt")), "mine\n");
}

// A frame that cannot be written (here the second, larger than the files the process may write)
// leaves no frame at all, and no folder made for them.
TEST(ToObj, AFrameThatCannotBeWrittenLeavesNoFrame)
{
    TempFolder folder;
    std::vector<GmsTriple> many(2000, {1, 2, 3});
    std::vector<GmsTriple> normals(2000, {0, 0, 1});
    const std::string gms = folder.Write("two.gms", GmsTriangle() + GmsObject(many, {{1, 2, 3}}, {{0, 0, 1}}, normals));
    const int status = InChildProcess([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
        const rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return RunTool({"to-obj", gms, folder.Path("out/frames")}).Status;
    });
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(folder.Path("out"))) << "the folders made for the frames stay behind";
}

// Ctrl-C, SIGTERM or a closed terminal while a file is being written: the process ends as the signal
// asks, and leaves no temporary beside the target.
TEST(Interrupt, LeavesNoTemporaryBehind)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        const int status = InChildProcess([&] {
            TFileWriter file(folder.Path("out.gms"));
            file.Append("New object\n");
            raise(signal);
            return 0;
        });
        EXPECT_EQ(status, -signal);
        EXPECT_TRUE(fs::is_empty(folder.Folder())) << "left behind: " << fs::directory_iterator(folder.Folder())->path();
    }
}

// Started with SIGHUP ignored (as nohup does), the tool keeps it ignored and finishes its work.
TEST(Interrupt, ASignalTheProcessWasStartedToIgnoreStaysIgnored)
{
    TempFolder folder;
    const int status = InChildProcess([&] {
        signal(SIGHUP, SIG_IGN);
        TFileWriter file(folder.Path("out.gms"));
        file.Append("New object\n");
        raise(SIGHUP);
        file.Commit();
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(folder.Path("out.gms")), "New object\n");
}

struct ToObjRefusal {
    const char* Name;
    const char* Gms;  // nullptr: no such file
    const char* Error;
};

void PrintTo(const ToObjRefusal& Case, std::ostream* Out) { *Out << Case.Name; }

class ToObjRefused : public testing::TestWithParam<ToObjRefusal> {};

TEST_P(ToObjRefused, WithTheProgramsOwnMessageAndWritesNothing)
{
    TempFolder folder;
    if (GetParam().Gms) folder.Write("in.gms", GetParam().Gms);
    const ToolRun run = RunTool({"to-obj", folder.Path("in.gms"), folder.Path("frames")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, std::string("walkthrough-model: ") + GetParam().Error + "\n"));
    EXPECT_FALSE(fs::exists(folder.Path("frames")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToObjRefused,
    testing::Values(ToObjRefusal{"Missing", nullptr, "@in.gms: File not found."},
                    ToObjRefusal{"NotANumber", "New object\nnumverts numfaces\n3 x\n",
                                 "@in.gms:3: Invalid numeric input."},
                    ToObjRefusal{"NoFrames", "just text\n", "@in.gms: The file has no frames."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- info -------------------------------------------------------------------------------------------

struct InfoCase {
    const char* Name;
    std::string Gms;  // empty: no such file
    int Status;
    std::string Out;
};

void PrintTo(const InfoCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Info : public testing::TestWithParam<InfoCase> {};

TEST_P(Info, PrintsWhatTheProgramWillSee)
{
    TempFolder folder;
    if (!GetParam().Gms.empty()) folder.Write("in.gms", GetParam().Gms);
    const ToolRun run = RunTool({"info", folder.Path("in.gms")});
    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Out, InFolder(folder, "@in.gms\n" + GetParam().Out));
    EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Info,
    testing::Values(
        InfoCase{"TexturedTwoFrames",
                 GmsTriangle() + GmsObject({{0, 0, 0}, {4, 0, 0}, {0, -1, 0}}, {{1, 2, 3}}, {{0, 0, -1}},
                                           {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}) +
                     GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}),
                 0,
                 "  frames: 2\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  frame 2: 3 vertices, 1 faces, Extent 0.25\n"
                 "  texture: present, 3 texture vertices, 1 texture faces\n"},
        InfoCase{"TextureNotPresent",
                 GmsTriangle() + "New Texture:\nnumtverts numtfaces\n0 0\nTexture coordinates:\n", 0,
                 "  frames: 1\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  texture: none\n"
                 "  message: Texture not present!\n"},
        InfoCase{"AnErrorAfterAFrame", GmsTriangle() + "New object\nnumverts numfaces\n3 1\nMesh vertices:\n0 0 zero\n",
                 1,
                 "  frames: 1\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  texture: none\n"
                 "  error: @in.gms:24: Invalid numeric input.\n"},
        InfoCase{"NoFrames", "nothing here\n", 0,
                 "  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                 "  texture: none\n"},
        InfoCase{"Missing", "", 1,
                 "  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                 "  texture: none\n  error: @in.gms: File not found.\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });
