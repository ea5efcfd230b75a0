// walkthrough-model to-gms on Wavefront OBJ files: what it reads comes back through the program's own
// reader with the file's numbers, corners and normals; what a ".gms" file cannot hold, or the file
// does not say plainly, is refused with the file and line, and nothing is written.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "models/GmsTextCursor.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/DrawnModel.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/FrameOrder.h"

namespace {
namespace fs = std::filesystem;

// Joins Times copies of Line, and gives an empty string when Times is 0. Line has to bring its own
// line end, because none is added between the copies.
std::string Repeated(const std::string& Line, std::size_t Times)
{
    std::string text;
    // The whole size is reserved up front, so the loop appends without growing the buffer; the
    // callers further down ask for more copies than the program's own bound on counts.
    text.reserve(Line.size() * Times);
    for (std::size_t i = 0; i < Times; ++i) text += Line;
    return text;
}
}  // namespace

// A polygon is split as a fan from its first corner: corners a b c d e become (a, b, c), (a, c,
// d), (a, d, e). The quad therefore gives two triangles and the pentagon three, five in file
// order.
TEST(ToGms, SplitsAQuadAndAPentagonWithRelativeIndicesKeepingCornerOrder)
{
    TempFolder folder;
    // When the second "f" line is read the file has nine vertices and nine texture coordinates, so
    // -5 names number 5 and -1 names number 9. Stored from zero, these are 4 and 8. The pentagon's
    // vertices stand between the two faces so that counting back is tested against what has been
    // read, not only against a lone polygon.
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
    // The output is compared whole, so an extra line, such as the notice about frames taken in the
    // order of their numbers, would fail here as well.
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @shapes.gms: 1 frame, textured\n"));

    // The result is checked by loading the written file again, so the writer and the program's
    // reader have to agree; a mistake in either one shows up below.
    const auto model = LoadModel(folder.Path("shapes.gms"));
    ASSERT_EQ(model.Frames.size(), 1u);
    const TGmsFrame& frame = model.Frames.at(0);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {3, 0, 0}, {4, 0, 0}, {4.5f, 1, 0},
                               {3.5f, 2, 0}, {2.5f, 1, 0}},
                              frame.Vertices),
              "");
    // Indices in the model count from 0 while those in the OBJ file count from 1. The quad's fan
    // starts at 0 and the pentagon's at 4, and each triangle keeps the turning direction of its
    // polygon, which is what makes the normals below point to +z.
    const std::vector<TFace> triangles = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {4, 7, 8}};
    EXPECT_EQ(FirstDifference(triangles, frame.Faces), "");
    EXPECT_EQ(FirstDifference(std::vector<TVector3f>(5, {0, 0, 1}), frame.FaceNormals), "");
    // No normals in the file: every vertex gets the average of its faces, all facing +z here.
    EXPECT_EQ(FirstDifference(std::vector<TVector3f>(9, {0, 0, 1}), frame.VertexNormals), "");

    ASSERT_TRUE(model.TexturePresent);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.25f, 0, 0}, {0.75f, 0, 0}, {1, 0.5f, 0},
                               {0.5f, 1, 0}, {0, 0.5f, 0}},
                              model.TexVertices),
              "");
    // Each corner in this file has the same number for its vertex and its texture coordinate, so
    // the texture triangles must equal the geometry triangles. A split that treated the two lists
    // differently would show here.
    EXPECT_EQ(FirstDifference(triangles, model.TexFaces), "");
}

// One OBJ text with the normals expected from it. FaceNormals has one entry per triangle after
// splitting, in file order; VertexNormals has one per "v" line, including vertices that no face
// uses.
struct NormalCase {
    const char* Name;
    const char* Obj;
    std::vector<TVector3f> FaceNormals, VertexNormals;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name; without
// it, a failure would show the struct as raw bytes.
void PrintTo(const NormalCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Normals : public testing::TestWithParam<NormalCase> {};

// File normals are used for the vertices only when they settle one normal for each vertex that a
// face uses. Otherwise the whole frame falls back to averages of the face normals weighted by
// area. The face normals come from the corner positions in both situations, even where the file's
// own normals lean another way.
TEST_P(Normals, AreTheFilesWhereEachVertexHasOneOtherwiseAreaWeighted)
{
    TempFolder folder;
    const std::string obj = folder.Write("n.obj", GetParam().Obj);
    ASSERT_EQ(RunTool({"to-gms", folder.Path("n.gms"), obj}).Status, 0);
    const auto model = LoadModel(folder.Path("n.gms"));
    ASSERT_EQ(model.Frames.size(), 1u);
    const TGmsFrame& frame = model.Frames.at(0);
    // Both sizes are asserted before the loops, because the loops run to the loaded counts and
    // index the expected lists with them; a longer result would otherwise read past the end of
    // those lists.
    ASSERT_EQ(frame.FaceNormals.size(), GetParam().FaceNormals.size());
    ASSERT_EQ(frame.VertexNormals.size(), GetParam().VertexNormals.size());
    for (std::size_t i = 0; i < frame.FaceNormals.size(); ++i) {
        // EXPECT_FLOAT_EQ allows a few units in the last place, which averaging and scaling to
        // length 1 can cost, and it takes -0 and 0 as equal. The message counts from 1 so that it
        // matches the numbering in the OBJ text.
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

// Normals are compared by value: numbers 1 and 2 holding the same vector do not conflict. File
// normals are not rescaled, so (0, 0, 2) comes back with length 2. One conflict or one corner
// without a normal, even at a single vertex, turns the whole frame to averages. An unused vertex 4
// takes "vn" 4 when there are four of each, but zero when there is only one "vn". A face without
// area gives zero vectors rather than a division by zero. The names become test names, so they
// must be unique and hold only letters, digits or underscores.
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
    // The last corner counts back separately in each list: -1 is vertex 3, texture coordinate 2
    // and normal 1. The fourth number of the second vertex and the last three of the third are
    // optional extras that must not end up in the position.
    const std::string obj = folder.Write("forms.obj", "v 1e2 -0.5 +3\nv .5 1. 0 1\nv 0 1 0 0.5 0.25 1 # red\n"
                                                      "vt 0.5 0.25 0\nvt 1 0 # corner\n"
                                                      "vn 0 0 1\nf 1/1/1 2/2/1 -1/-1/-1\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("forms.gms"), obj});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto model = LoadModel(folder.Path("forms.gms"));
    ASSERT_EQ(model.Frames.size(), 1u);
    EXPECT_EQ(FirstDifference({{100, -0.5f, 3}, {0.5f, 1, 0}, {0, 1, 0}}, model.Frames.at(0).Vertices), "");
    EXPECT_EQ(FirstDifference({{0, 1, 2}}, model.Frames.at(0).Faces), "");
    // Only two texture coordinates were given for three vertices, so the two lists have different
    // lengths and the model must keep them apart.
    EXPECT_EQ(FirstDifference({{0.5f, 0.25f, 0}, {1, 0, 0}}, model.TexVertices), "");
    // Corners 2 and 3 share texture coordinate 2, stored as 1, although their vertices differ;
    // this is the -1 of the last corner, resolved against the two "vt" lines.
    EXPECT_EQ(FirstDifference({{0, 1, 1}}, model.TexFaces), "");
}

// What modelling tools write besides the geometry is passed over: objects, groups, materials,
// smoothing groups, parameter vertices, skin weights, polylines, points, comments and blank lines;
// faces keep their file order across groups, and blanks before a statement do not hide it.
TEST(ToGms, PassesOverStatementsItDoesNotUseAndKeepsFacesInFileOrder)
{
    TempFolder folder;
    // "vp" and "vw" begin with the letter of a vertex line but must not be read as one: "vp 0.5"
    // would be refused for having too few numbers, and "vw 1 -1 0.5" would add a fifth vertex. One
    // "f" follows a tab and another two spaces, to test blanks before a statement.
    const std::string obj = folder.Write("groups.obj", "# made by hand\nmtllib sofa.mtl\no Sofa\n"
                                                       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvp 0.5\nvw 1 -1 0.5\n\n"
                                                       "g seat\nusemtl cover\ns 1\n\tf 1 2 3\n"
                                                       "g back\nusemtl wood\ns off\nl 1 2\np 4\n  f 1 3 4\n"
                                                       "o Other\nf 3 2 1\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("groups.gms"), obj});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TGmsModel model = LoadModel(folder.Path("groups.gms"));
    ASSERT_EQ(model.Frames.size(), 1u);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, model.Frames[0].Vertices), "");
    // The polyline and the point add no faces. The last triangle is the first one turned round and
    // lies in another object, yet it is kept as a third face: nothing is merged or sorted by
    // group.
    EXPECT_EQ(FirstDifference({{0, 1, 2}, {0, 2, 3}, {2, 1, 0}}, model.Frames[0].Faces), "");
}

// A line ends at LF, CR LF or a lone CR: each reads the same model, and a refusal counts lines alike.
TEST(ToGms, LineEndsAreLfCrLfOrALoneCr)
{
    const std::string good = "v 0 0 0\nv 2 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n";
    const std::string refused = "v 0 0 0\nv 2 0 0\n\nv 0 1\nf 1 2 3\n";
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        // The trace names the line end in a failure message, since the checks in the loop are
        // otherwise the same for the three rounds.
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : "CR LF");
        const auto withEnds = [&](std::string Text) {
            // The search goes on after the inserted line end, not inside it. "\r\n" itself
            // contains "\n", so searching again from the same place would find it each time and
            // the loop would not end.
            for (std::size_t at = Text.find('\n'); at != std::string::npos; at = Text.find('\n', at + lineEnd.size()))
                Text.replace(at, 1, lineEnd);
            return Text;
        };
        // A folder made inside the loop keeps one round's good.gms from being read in the next,
        // where it could hide a run that wrote nothing.
        TempFolder folder;
        const ToolRun run = RunTool({"to-gms", folder.Path("good.gms"), folder.Write("good.obj", withEnds(good))});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const TGmsModel model = LoadModel(folder.Path("good.gms"));
        ASSERT_EQ(model.Frames.size(), 1u);
        EXPECT_EQ(FirstDifference({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, model.Frames[0].Vertices), "");
        EXPECT_TRUE(model.TexturePresent);

        const ToolRun refusal = RunTool({"to-gms", folder.Path("bad.gms"), folder.Write("bad.obj", withEnds(refused))});
        EXPECT_EQ(refusal.Status, 1);
        EXPECT_EQ(refusal.Err, InFolder(folder, "walkthrough-model: @bad.obj:4: A \"v\" line needs at least 3 numbers "
                                                "(x y z); this one has 2.\n"));
    }
}

// Each file becomes one frame with its own vertices, but the model holds a single set of texture
// coordinates, taken from the first frame. The later file's "vt" lines and texture numbers are
// dropped; only its triangle count has to match.
TEST(ToGms, MakesOneFramePerFileInTheOrderGivenWithTheFirstFilesTexture)
{
    TempFolder folder;
    const std::string a = folder.Write("a.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                                "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nf 1/1 2/2 4/4 3/3\n");
    const std::string b = folder.Write("b.obj", "v 0 0 0.5\nv 2 0 0.5\nv 0 2 0.5\nv 2 2 0.5\n"
                                                "vt 0.5 0.5\nf 1/1 2/1 4/1 3/1\n");
    const std::vector<TVector3f> aVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const std::vector<TVector3f> bVertices = {{0, 0, 0.5f}, {2, 0, 0.5f}, {0, 2, 0.5f}, {2, 2, 0.5f}};
    // The corners run 1 2 4 3 round the square, so the fan from corner 1 gives (1, 2, 4) and (1,
    // 4, 3), or {0, 1, 3} and {0, 3, 2} counted from 0.
    const std::vector<TFace> triangles = {{0, 1, 3}, {0, 3, 2}};

    const ToolRun run = RunTool({"to-gms", folder.Path("ab.gms"), a, b});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The names a.obj and b.obj have no number before the extension, so the order of the arguments
    // stands and no notice about reordering is printed.
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @ab.gms: 2 frames, textured\n"));
    const auto ab = LoadModel(folder.Path("ab.gms"));
    ASSERT_EQ(ab.Frames.size(), 2u);
    EXPECT_EQ(FirstDifference(aVertices, ab.Frames.at(0).Vertices), "");
    EXPECT_EQ(FirstDifference(bVertices, ab.Frames.at(1).Vertices), "");
    EXPECT_EQ(FirstDifference(triangles, ab.Frames.at(1).Faces), "");
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, ab.TexVertices), "");
    EXPECT_EQ(FirstDifference(triangles, ab.TexFaces), "");

    // The same files the other way round show that the first argument decides the texture, not the
    // name or the file with more coordinates: now b's single coordinate is kept, and each texture
    // corner points to it.
    ASSERT_EQ(RunTool({"to-gms", folder.Path("ba.gms"), b, a}).Status, 0);
    const auto ba = LoadModel(folder.Path("ba.gms"));
    ASSERT_EQ(ba.Frames.size(), 2u);
    EXPECT_EQ(FirstDifference(bVertices, ba.Frames.at(0).Vertices), "");
    EXPECT_EQ(FirstDifference(aVertices, ba.Frames.at(1).Vertices), "");
    EXPECT_EQ(FirstDifference({{0.5f, 0.5f, 0}}, ba.TexVertices), "");
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {0, 0, 0}}, ba.TexFaces), "");
}

// Blender's OBJ exporter numbers an animation's files without padding; the shell's a*.obj lists them
// a1, a10, a11, a12, a2, ..., a9. Frame k is a triangle at x = k with texture coordinate u = k.
TEST(ToGms, NumberedFrameFilesInTheShellsOrderBecomeFramesInNumberOrder)
{
    TempFolder folder;
    std::vector<std::string> files;
    for (int k = 1; k <= 12; ++k) {
        const std::string x = std::to_string(k);
        // The frame number is written into both x and u, so the checks below can tell which file
        // each frame and the texture came from.
        files.push_back(folder.Write("a" + x + ".obj", "v " + x + " 0 0\nv " + x + " 1 0\nv " + x + " 0 1\nvt " + x +
                                                            " 0\nf 1/1 2/1 3/1\n"));
    }
    // A plain string sort gives the shell's order independently of its settings: '.' comes before
    // '0', so a1.obj stays first, and a10.obj comes before a2.obj because '1' is less than '2'.
    std::sort(files.begin(), files.end());
    // This confirms that the given order really differs from the number order. If the files were
    // already in number order, the checks below would pass without any reordering.
    ASSERT_EQ(fs::path(files[1]).filename(), "a10.obj");
    std::vector<std::string> arguments = {"to-gms", folder.Path("a.gms")};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const ToolRun run = RunTool(arguments);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Reordering is reported in a second line that names the first and last file as taken, a1 and
    // a12, while the last argument given was a9.
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @a.gms: 12 frames, textured\n"
                                        "took the frames in the order of their numbers: @a1.obj first, @a12.obj last\n"));
    const auto model = LoadModel(folder.Path("a.gms"));
    ASSERT_EQ(model.Frames.size(), 12u);
    // Frame k counts from 0 and the files from 1, so frame 9 must have x = 10; in the order given,
    // x = 10 would already be at frame 1.
    for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(model.Frames.at(k).Vertices.at(0).X, float(k + 1)) << "frame " << k;
    // Only the first frame's texture coordinates are kept, and u = 1 shows that they belong to
    // a1.obj.
    EXPECT_EQ(FirstDifference({{1, 0, 0}}, model.TexVertices), "");
}

// Given is the list as it stands on the command line, and Taken is the same names in the order the
// frames must have.
struct FrameOrderCase {
    const char* Name;
    std::vector<std::string> Given, Taken;
};

void PrintTo(const FrameOrderCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FrameOrder : public testing::TestWithParam<FrameOrderCase> {};

// The ordering function is called directly with names alone; none of these files is created, so
// the result has to follow from the text of the paths.
TEST_P(FrameOrder, NumberedNamesAreTakenInNumberOrderAndOthersAsGiven)
{
    EXPECT_EQ(InFrameNumberOrder(GetParam().Given), GetParam().Taken);
}

// The list is sorted only if the names agree except for the digits right before the extension; one
// name that does not fit, such as a.obj among a1 and a2, leaves the whole list as given. Digits in
// a folder name do not count as the frame number, and .obj and .OBJ are different extensions. The
// 20 and 21 digit numbers exceed a 64-bit integer, so they cannot be compared by converting them
// to one. Equal numbers, as in a01 and a1, keep the order given, which requires a stable sort.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrder,
    testing::Values(
        FrameOrderCase{"Unpadded", {"a1.obj", "a10.obj", "a2.obj"}, {"a1.obj", "a2.obj", "a10.obj"}},
        FrameOrderCase{"ZeroPaddedBackwards", {"walk_0003.obj", "walk_0002.obj", "walk_0001.obj"},
                       {"walk_0001.obj", "walk_0002.obj", "walk_0003.obj"}},
        FrameOrderCase{"InAFolderWithADigitInItsName", {"take2/a9.obj", "take2/a10.obj", "take2/a8.obj"},
                       {"take2/a8.obj", "take2/a9.obj", "take2/a10.obj"}},
        FrameOrderCase{"NumbersLongerThanAnyInteger", {"a100000000000000000000.obj", "a99999999999999999999.obj"},
                       {"a99999999999999999999.obj", "a100000000000000000000.obj"}},
        FrameOrderCase{"TheSameNumberKeepsTheOrderGiven", {"a2.obj", "a01.obj", "a1.obj"}, {"a01.obj", "a1.obj", "a2.obj"}},
        FrameOrderCase{"DifferentNames", {"b1.obj", "a2.obj"}, {"b1.obj", "a2.obj"}},
        FrameOrderCase{"DifferentExtensions", {"a2.obj", "a1.OBJ"}, {"a2.obj", "a1.OBJ"}},
        FrameOrderCase{"OneWithoutANumber", {"a2.obj", "a.obj", "a1.obj"}, {"a2.obj", "a.obj", "a1.obj"}},
        FrameOrderCase{"TheNumberNotBeforeTheExtension", {"a2b.obj", "a1b.obj"}, {"a2b.obj", "a1b.obj"}},
        FrameOrderCase{"ADigitInTheFolderOnly", {"2/a.obj", "1/a.obj"}, {"2/a.obj", "1/a.obj"}},
        FrameOrderCase{"OneFile", {"a2.obj"}, {"a2.obj"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The demand for equal face counts comes from the shared texture coordinates, so without them a
// frame of one triangle may be followed by one of two. The refusal cases below hold the textured
// counterpart.
TEST(ToGms, FramesWithoutTextureCoordinatesMayDifferInFaces)
{
    TempFolder folder;
    const std::string one = folder.Write("one.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string two = folder.Write("two.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n");
    const ToolRun run = RunTool({"to-gms", folder.Path("m.gms"), one, two});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, InFolder(folder, "wrote @m.gms: 2 frames, no texture coordinates\n"));
    const auto model = LoadModel(folder.Path("m.gms"));
    ASSERT_EQ(model.Frames.size(), 2u);
    EXPECT_EQ(model.Frames.at(0).FaceCount, 1);
    EXPECT_EQ(model.Frames.at(1).FaceCount, 2);
    EXPECT_FALSE(model.TexturePresent);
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

    // The square fills the view and its upper edge has v = 1, so the upper half must show the
    // bitmap's red rows. Turning v round would show blue above and red below; so would swapping
    // the red and blue channels, which is worth checking too when both expectations fail.
    const DrawnHalves drawn = DrawTextured(folder.Path("square.gms"), bitmap);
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
        // When this is set its result is written and Text is ignored; when it is null, Text is
        // written. A plain function pointer keeps the large texts out of the parameter list, which
        // is built even for a run that filters these cases out.
        std::string (*Make)() = nullptr;
    };
    std::vector<File> Files;
    // The order matters, since the first input sets the texture and the triangle count that later
    // ones are held to. A name may be listed here without being in Files, which is how a missing
    // file is tested.
    std::vector<std::string> Inputs;  // "@name" for the folder's files
    // Given without the leading "walkthrough-model: " and the final line end, which the test adds;
    // "@" stands for the folder here too.
    std::string Error;                // what goes to standard error
    // The default is the file that the test fills beforehand; only the case of an output in a
    // missing folder names another.
    std::string Output = "@out.gms";
};

void PrintTo(const RefusalCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Refusal : public testing::TestWithParam<RefusalCase> {};

// The messages are compared in full, so changing the wording, or printing a second line, means
// changing the cases. Besides the message, the test requires exit status 1, nothing on standard
// output, and an earlier output file left as it was.
TEST_P(Refusal, NamesTheFileAndLineAndWritesNothing)
{
    TempFolder folder;
    for (const RefusalCase::File& file : GetParam().Files) {
        // This is needed for the case that puts a file in a subfolder; for a plain name the parent
        // is the test folder itself, which exists already, and the call does nothing.
        fs::create_directories(fs::path(folder.Path(file.Name)).parent_path());
        folder.Write(file.Name, file.Make ? file.Make() : file.Text);
    }
    // An existing output makes the check stronger: a tool that opened or emptied the target before
    // it had read the input would destroy this text, which is compared again after the run.
    folder.Write("out.gms", "the model that was there before\n");
    std::vector<std::string> arguments = {"to-gms", InFolder(folder, GetParam().Output)};
    for (const std::string& input : GetParam().Inputs) arguments.push_back(InFolder(folder, input));

    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: " + GetParam().Error + "\n"));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadWholeFile(folder.Path("out.gms")), "the model that was there before\n");
    // Looks for a partly written file beside the target. rfind with position 0 can match only at
    // the start of the name, so it tests for the prefix "out.gms."; the target itself has no
    // second dot and does not match.
    for (const auto& entry : fs::directory_iterator(folder.Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind("out.gms.", 0), std::string::npos) << "left behind: " << entry.path();
}

namespace {
constexpr const char* TexturedQuad = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nf 1/1 2/1 4/1 3/1\n";
constexpr const char* Triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
const std::string Bound = std::to_string(MaxGmsCount);
// In a file that starts with the counted statement, one per line, the first statement over the
// bound stands on the line numbered bound + 1.
const std::string LineAfterBound = std::to_string(MaxGmsCount + 1);

// 255 vertices and enough polygons of 255 corners (253 triangles each) to pass the bound: the
// polygon on line 255 + 16579 is the one that crosses it.
std::string TooManyTriangles()
{
    // 255 is the largest number of corners a face may have, so these polygons reach the bound with
    // the fewest lines. The vertices all lie at the origin; the refusal depends on the number of
    // triangles, not on their area.
    std::string corners = "f";
    for (int i = 1; i <= 255; ++i) corners += " " + std::to_string(i);
    // The division rounds down and the 1 added takes the total past the bound, even if the bound
    // were a multiple of 253. With 16579 polygons there are 4194487 triangles, and with one fewer
    // 4194234, so the line number written out in the case holds only while the bound is at least
    // the second and below the first. A change of MaxGmsCount may need that number changed as
    // well.
    return Repeated("v 0 0 0\n", 255) + Repeated(corners + "\n", std::size_t(MaxGmsCount) / 253 + 1);
}
// One vertex more than the bound, followed by a valid face, so that the number of vertices is the
// only reason to refuse the file.
std::string TooManyVertices() { return Repeated("v 0 0 0\n", std::size_t(MaxGmsCount) + 1) + "f 1 2 3\n"; }
std::string TooManyTextureCoordinates()
{
    // The "vt" lines come first so that the one over the bound is on line bound + 1, as with the
    // vertices; with the triangle's vertices in front it would be three lines further down.
    return Repeated("vt 0 0\n", std::size_t(MaxGmsCount) + 1) + Triangle + "f 1/1 2/2 3/3\n";
}
// Makes one vertex line per corner and then the face, which thus stands on line Corners + 1: 257
// for 256 corners. The vertices coincide, which does not matter to a check on the number of
// corners.
std::string PolygonOf(int Corners)
{
    std::string text = Repeated("v 1 2 3\n", std::size_t(Corners)) + "f";
    for (int i = 1; i <= Corners; ++i) text += " " + std::to_string(i);
    return text + "\n";
}
}  // namespace

// Messages give a line where one statement is at fault, but only the file when it has no faces or
// cannot be opened. In the relative case a fourth vertex follows the face: counted from the end of
// the file, -4 would be vertex 1 and pass. Polylines make no faces, yet a 0 in one is refused. A
// "#" after numbers starts a comment, while on an "f" line it is read as a corner. 1e39 is a
// well-formed number but exceeds the largest float, about 3.4e38, so it gets a message of its own.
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
