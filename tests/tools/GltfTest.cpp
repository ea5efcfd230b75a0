// walkthrough-model to-gms on glTF 2.0 files that the tests build themselves: positions and normals
// checked against values worked out by hand, the program's own reader reading what was written, and
// every malformed file refused with nothing written.
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "platform/Bitmap.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/DrawnModel.h"
#include "tests/tools/GltfFixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/GltfPose.h"
#include "tools/GltfTexture.h"
#include "samples/GltfCompression.h"
#include "samples/GltfSamples.h"

namespace {
namespace fs = std::filesystem;
const float Half = float(std::numbers::sqrt2 / 2);

// The model written to the folder as Name: binary for ".glb", JSON text with the buffer inside else.
std::string Written(const TempFolder& Folder, const std::string& Name, const tinygltf::Model& Model)
{
    if (Name.ends_with(".glb")) {
        EXPECT_TRUE(WriteGltf(Model, Folder.Path(Name)));
        return Folder.Path(Name);
    }
    return Folder.Write(Name, GltfText(Model));
}

// Converts with the arguments after "to-gms OUT IN" and reads the result back with the program's reader.
TGmsModel Converted(const TempFolder& Folder, const tinygltf::Model& Model,
                                        const std::vector<std::string>& Options = {}, const std::string& Name = "in.gltf")
{
    std::vector<std::string> arguments = {"to-gms", Folder.Path("out.gms"), Written(Folder, Name, Model)};
    arguments.insert(arguments.end(), Options.begin(), Options.end());
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return LoadModel(Folder.Path("out.gms"));
}

void ExpectNear(const std::vector<TVector3f>& Expected, const std::vector<TVector3f>& Actual, const std::string& What,
                double Tolerance = 1e-6)
{
    ASSERT_EQ(Actual.size(), Expected.size()) << What;
    for (std::size_t i = 0; i < Expected.size(); ++i) {
        EXPECT_NEAR(Actual[i].X, Expected[i].X, Tolerance) << What << " " << i;
        EXPECT_NEAR(Actual[i].Y, Expected[i].Y, Tolerance) << What << " " << i;
        EXPECT_NEAR(Actual[i].Z, Expected[i].Z, Tolerance) << What << " " << i;
    }
}

std::vector<double> AboutZ(double Degrees)
{
    const double half = Degrees * std::numbers::pi / 360;
    return {0, 0, std::sin(half), std::cos(half)};
}

const std::vector<float> Square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<float> FacingZ = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
}  // namespace

// ---- still models -----------------------------------------------------------------------------------

// (x, y, z) scaled by 2, turned 90 degrees about z, moved by (1, 2, 3) and then by the parent's (10, 0, 0).
TEST(GltfStill, PlacesEachVertexByItsNodesWorldTransform)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Square", Square, FacingZ, {}, {0, 1, 2, 0, 2, 3});
    const int parent = AddGltfNode(model, -1, {10, 0, 0});
    AddGltfNode(model, mesh, {1, 2, 3}, AboutZ(90), {2, 2, 2}, parent);
    const auto read = Converted(folder, model);
    ASSERT_EQ(read.Frames.size(), 1u);
    const TGmsFrame& frame = read.Frames.at(0);
    ExpectNear({{11, 2, 3}, {11, 4, 3}, {9, 4, 3}, {9, 2, 3}}, frame.Vertices, "vertex");
    EXPECT_EQ(FirstDifference({{0, 1, 2}, {0, 2, 3}}, frame.Faces), "");
    ExpectNear({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, frame.VertexNormals, "vertex normal");
    ExpectNear({{0, 0, 1}, {0, 0, 1}}, frame.FaceNormals, "face normal");
    EXPECT_FALSE(read.TexturePresent);
}

// A normal (1, 1, 0) under the scale (2, 1, 1) turns to (1/2, 1, 0) by the inverse transpose:
// (1, 2, 0) / sqrt(5). --z-up then turns (x, y, z) to (x, -z, y).
TEST(GltfStill, TurnsNormalsByTheInverseTransposeAndStandsTheModelOnZWhenAsked)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const std::vector<float> tilted = {Half, Half, 0, Half, Half, 0, Half, Half, 0};
    AddGltfNode(model, AddGltfMesh(model, "Tilted", {0, 0, 0, 1, 0, 1, 0, 1, 2}, tilted), {}, {}, {2, 1, 1});
    const float a = float(1 / std::sqrt(5.0)), b = float(2 / std::sqrt(5.0));
    const auto asIs = Converted(folder, model);
    ExpectNear({{0, 0, 0}, {2, 0, 1}, {0, 1, 2}}, asIs.Frames.at(0).Vertices, "vertex");
    ExpectNear({{a, b, 0}, {a, b, 0}, {a, b, 0}}, asIs.Frames.at(0).VertexNormals, "normal");
    const auto standing = Converted(folder, model, {"--z-up"});
    ExpectNear({{0, 0, 0}, {2, -1, 0}, {0, -2, 1}}, standing.Frames.at(0).Vertices, "vertex on z");
    ExpectNear({{a, 0, b}, {a, 0, b}, {a, 0, b}}, standing.Frames.at(0).VertexNormals, "normal on z");
}

// glTF asks for the other winding under a mirroring transform, so the faces keep facing out.
TEST(GltfStill, AMirroringNodeTurnsItsTrianglesOver)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}), {}, {}, {-1, 1, 1});
    const auto read = Converted(folder, model);
    EXPECT_EQ(FirstDifference({{0, 2, 1}}, read.Frames.at(0).Faces), "");
    ExpectNear({{0, 0, 1}}, read.Frames.at(0).FaceNormals, "face normal");
}

// Without NORMAL the normals are the OBJ path's, to the bit.
TEST(GltfStill, WithoutNormalsInTheFileTheyAreComputedAsForObj)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Fold", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1}, {}, {}, {0, 1, 2, 0, 3, 1}));
    const auto gltf = Converted(folder, model);
    const std::string obj = folder.Write("fold.obj", "v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 1\nf 1 2 3\nf 1 4 2\n");
    ASSERT_EQ(RunTool({"to-gms", folder.Path("obj.gms"), obj}).Status, 0);
    const auto fromObj = LoadModel(folder.Path("obj.gms"));
    EXPECT_EQ(FirstDifference(fromObj.Frames.at(0).VertexNormals, gltf.Frames.at(0).VertexNormals), "");
    EXPECT_EQ(FirstDifference(fromObj.Frames.at(0).FaceNormals, gltf.Frames.at(0).FaceNormals), "");
}

// A normal of no length gives no direction: that vertex gets the normal computed as for a file
// without normals, the others keep the file's.
TEST(GltfStill, AVertexWhoseNormalHasNoLengthGetsTheComputedNormal)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 0, 1, 0, 0}));
    const auto read = Converted(folder, model);
    ExpectNear({{0, 0, 1}, {0, 0, 1}, {1, 0, 0}}, read.Frames.at(0).VertexNormals, "vertex normal");
}

struct ModeCase {
    const char* Name;
    int Mode;
    std::vector<TFace> Faces;
};

void PrintTo(const ModeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfModes : public testing::TestWithParam<ModeCase> {};

// Five vertices in a zigzag; triangle i of a strip is (i, i + 1 + i % 2, i + 2 - i % 2), of a fan
// (i + 1, i + 2, 0).
TEST_P(GltfModes, BecomeTrianglesInGltfsOrder)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Zigzag", {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0}, {}, {}, {}, GetParam().Mode));
    const auto read = Converted(folder, model);
    EXPECT_EQ(FirstDifference(GetParam().Faces, read.Frames.at(0).Faces), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfModes,
                         testing::Values(ModeCase{"Strip", TINYGLTF_MODE_TRIANGLE_STRIP, {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}}},
                                         ModeCase{"Fan", TINYGLTF_MODE_TRIANGLE_FAN, {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}}},
                                         ModeCase{"Triangles", TINYGLTF_MODE_TRIANGLES, {{0, 1, 2}}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- animations -------------------------------------------------------------------------------------

// At 4 frames a second the weight runs 0, 0.25, 0.5, 0.75, 1: vertex 2 rises from y = 1 by 4 each time.
TEST(GltfAnimation, AMorphWeightOfAQuarterMovesAVertexAQuarterOfTheWay)
{
    TempFolder folder;
    const auto read = Converted(folder, GrowingTriangleGltf(), {"--animation", "Grow", "--fps", "4"});
    ASSERT_EQ(read.Frames.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {0, 1 + float(k), 0}}, read.Frames.at(k).Vertices), "");
        EXPECT_EQ(FirstDifference({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, read.Frames.at(k).VertexNormals), "");
    }
}

TEST(GltfAnimation, WithoutAnAnimationTheModelIsItsRestPoseWithItsMeshsWeights)
{
    TempFolder folder;
    tinygltf::Model model = GrowingTriangleGltf();
    model.meshes[0].weights = {0.5};
    const auto read = Converted(folder, model);
    ASSERT_EQ(read.Frames.size(), 1u);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {0, 3, 0}}, read.Frames.at(0).Vertices), "");
}

struct InterpolationCase {
    const char* Name;
    std::vector<float> Values;  // x of each key's value (and tangents); y and z are 0
    std::vector<float> Expected;  // x at 0, 0.25, 0.5, 0.75 and 1 s
};

void PrintTo(const InterpolationCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfInterpolation : public testing::TestWithParam<InterpolationCase> {};

// Keys at 0 s and 1 s. The cubic spline's out-tangent at 0 is 0 and in-tangent at 1 is 24:
// x(u) = 8 (3u^2 - 2u^3) + 24 (u^3 - u^2), so 0.125 at a quarter, 1 at a half, 3.375 at three quarters.
TEST_P(GltfInterpolation, MovesTheNodeAsItsSamplerSays)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}));
    std::vector<float> values;
    for (const float x : GetParam().Values) values.insert(values.end(), {x, 0, 0});
    AddGltfChannel(model, "Move", node, "translation", {0, 1}, values, GetParam().Name);
    const auto read = Converted(folder, model, {"--animation", "Move", "--fps", "4"});
    ASSERT_EQ(read.Frames.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(read.Frames.at(k).Vertices[0].X, GetParam().Expected[k]) << "frame " << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfInterpolation,
                         testing::Values(InterpolationCase{"STEP", {0, 8}, {0, 0, 0, 0, 8}},
                                         InterpolationCase{"LINEAR", {0, 8}, {0, 2, 4, 6, 8}},
                                         InterpolationCase{"CUBICSPLINE", {0, 0, 0, 24, 8, 0}, {0, 0.125f, 1, 3.375f, 8}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct RotationCase {
    const char* Name;
    std::vector<double> End;  // the rotation at 1 s
};

void PrintTo(const RotationCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfRotation : public testing::TestWithParam<RotationCase> {};

// From no turn to 90 degrees about z: a quarter of the time turns (1, 0, 0) by exactly 22.5 degrees
// (a straight blend of the quaternions would give 21.6). The same end given as -q turns the same way.
TEST_P(GltfRotation, TurnsByTheShortestArcAtAnEvenPace)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    std::vector<float> values = {0, 0, 0, 1};
    for (const double q : GetParam().End) values.push_back(float(q));
    AddGltfChannel(model, "Turn", node, "rotation", {0, 1}, values);
    const auto read = Converted(folder, model, {"--animation", "Turn", "--fps", "4"});
    ASSERT_EQ(read.Frames.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const double angle = 22.5 * double(k) * std::numbers::pi / 180;
        ExpectNear({{float(std::cos(angle)), float(std::sin(angle)), 0}}, {read.Frames.at(k).Vertices[0]}, "frame " + std::to_string(k));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfRotation,
                         testing::Values(RotationCase{"Positive", AboutZ(90)},
                                         RotationCase{"Negated", {0, 0, -AboutZ(90)[2], -AboutZ(90)[3]}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Joint 0 at the origin; joint 1 at (0, 1, 0), its child, turning from 0 to 90 degrees about z.
// Vertex 0 follows joint 0 alone, vertex 2 (2, 1, 0) joint 1 alone: it turns about (0, 1, 0) to
// (0, 3, 0). Vertex 1 (1, 2, 0) is half on each: half of (1, 2, 0) and half of (-1, 2, 0) is (0, 2, 0),
// and its normal (1, 0, 0) turns halfway, to 45 degrees.
TEST(GltfAnimation, SkinnedVerticesFollowTheirJointsByWeight)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Arm", {0, 0, 0, 1, 2, 0, 2, 1, 0}, {1, 0, 0, 1, 0, 0, 1, 0, 0});
    tinygltf::Primitive& primitive = model.meshes[std::size_t(mesh)].primitives[0];
    primitive.attributes["JOINTS_0"] =
        AddUnsignedAccessor(model, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    primitive.attributes["WEIGHTS_0"] = AddFloatAccessor(model, {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    const int root = AddGltfNode(model, -1);
    const int joint = AddGltfNode(model, -1, {0, 1, 0}, {}, {}, root);
    tinygltf::Skin skin;
    skin.joints = {root, joint};
    skin.inverseBindMatrices = AddFloatAccessor(
        model, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}, TINYGLTF_TYPE_MAT4);
    model.skins.push_back(skin);
    // The skinned node's own place is ignored, as glTF says.
    const int skinned = AddGltfNode(model, mesh, {100, 0, 0});
    model.nodes[std::size_t(skinned)].skin = 0;
    std::vector<float> turn = {0, 0, 0, 1};
    for (const double q : AboutZ(90)) turn.push_back(float(q));
    AddGltfChannel(model, "Bend", joint, "rotation", {0, 1}, turn);

    const auto read = Converted(folder, model, {"--animation", "Bend", "--fps", "1"});
    ASSERT_EQ(read.Frames.size(), 2u);
    ExpectNear({{0, 0, 0}, {1, 2, 0}, {2, 1, 0}}, read.Frames.at(0).Vertices, "rest");
    ExpectNear({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, read.Frames.at(0).VertexNormals, "rest normal");
    ExpectNear({{0, 0, 0}, {0, 2, 0}, {0, 3, 0}}, read.Frames.at(1).Vertices, "bent");
    ExpectNear({{1, 0, 0}, {Half, Half, 0}, {0, 1, 0}}, read.Frames.at(1).VertexNormals, "bent normal");
}

struct FrameCountCase {
    std::vector<std::string> Options;
    std::size_t Frames;
};

// One frame a tick of --fps from the first key to the last, at most --frames.
TEST(GltfAnimation, FramesRunFromTheFirstKeyToTheLastAtTheRateAsked)
{
    for (const FrameCountCase& c : {FrameCountCase{{}, 65}, FrameCountCase{{"--fps", "2.5"}, 3},
                                    FrameCountCase{{"--frames", "10"}, 10}, FrameCountCase{{"--fps", "1", "--frames", "10"}, 2}}) {
        TempFolder folder;
        std::vector<std::string> options = {"--animation", "Grow"};
        options.insert(options.end(), c.Options.begin(), c.Options.end());
        EXPECT_EQ(Converted(folder, GrowingTriangleGltf(), options).Frames.size(), c.Frames) << testing::PrintToString(c.Options);
    }
}

namespace {
// The triangle with the animation "Move" of a translation keyed at Times (the same value at each).
tinygltf::Model MovedTriangle(const std::vector<float>& Times)
{
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}));
    AddGltfChannel(model, "Move", node, "translation", Times, std::vector<float>(3 * Times.size(), 1.0f));
    return model;
}

std::size_t FramesOfMove(const tinygltf::Model& Model, double Fps, const std::vector<std::string>& Options = {})
{
    TempFolder folder;
    std::vector<std::string> options = {"--animation", "Move", "--fps", std::to_string(Fps)};
    options.insert(options.end(), Options.begin(), Options.end());
    return Converted(folder, Model, options).Frames.size();
}

// Blender keys frame k of an action at 24 frames a second at the float nearest k / 24 s.
float BlenderKeyTime(int Frame) { return float(double(Frame) / 24); }
}  // namespace

// An action on Blender's frames 1 to N lasts (N - 1) / 24 s: every tick from the first key to the
// last, the last included, is (N - 1) x Fps / 24 whole ticks and one more frame, though the float
// times' difference falls a hair short of the whole number of ticks (frames 1 to 40 at 64 a second:
// 103.9999974 ticks, 105 frames).
TEST(GltfAnimation, BlendersKeyTimesKeepTheFrameOfTheirLastKeyOverAllItsRanges)
{
    std::string wrong;
    for (const int fps : {24, 64})
        for (int last = 2; last <= 250; ++last) {
            const double frames = GltfFrameCount(BlenderKeyTime(1), BlenderKeyTime(last), fps);
            if (frames != (last - 1) * fps / 24 + 1)
                wrong += " 1.." + std::to_string(last) + " at " + std::to_string(fps) + ": " + std::to_string(frames) + ";";
        }
    EXPECT_EQ(wrong, "");
}

// Frames 1 to 25 are the README's one-second walk: 65 frames at 64 a second, 64 without the repeat.
TEST(GltfAnimation, ABlenderActionConvertsToTheFramesOfItsWholeRange)
{
    const auto keys = [](int Last) {
        std::vector<float> times;
        for (int k = 1; k <= Last; ++k) times.push_back(BlenderKeyTime(k));
        return times;
    };
    EXPECT_EQ(FramesOfMove(MovedTriangle(keys(25)), 64), 65u);
    EXPECT_EQ(FramesOfMove(MovedTriangle(keys(25)), 64, {"--frames", "64"}), 64u);
    EXPECT_EQ(FramesOfMove(MovedTriangle(keys(40)), 64), 105u);
    EXPECT_EQ(FramesOfMove(MovedTriangle(keys(40)), 24), 40u);
}

struct LastKeyCase {
    const char* Name;
    float Last;  // the last key's time; the first is at 0
    std::size_t Frames;  // at 64 frames a second
};

void PrintTo(const LastKeyCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfLastKey : public testing::TestWithParam<LastKeyCase> {};

// A last key within two units in the last place of its float below a tick keeps that tick's frame;
// one further below, or any time past the tick short of the next, does not add a frame.
TEST_P(GltfLastKey, KeepsTheTickItLiesOnWithinTheFloatsPrecision)
{
    EXPECT_EQ(FramesOfMove(MovedTriangle({0, GetParam().Last}), 64), GetParam().Frames);
}

namespace {
// The float Steps units in the last place below 1.
float BelowOne(int Steps)
{
    float value = 1;
    for (int i = 0; i < Steps; ++i) value = std::nextafter(value, 0.0f);
    return value;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, GltfLastKey,
                         testing::Values(LastKeyCase{"OnTheTick", 1.0f, 65}, LastKeyCase{"OneUlpBelow", BelowOne(1), 65},
                                         LastKeyCase{"TwoUlpsBelow", BelowOne(2), 65},
                                         LastKeyCase{"ThreeUlpsBelow", BelowOne(3), 64},
                                         LastKeyCase{"AThousandthBelow", 0.999f, 64},
                                         LastKeyCase{"OneUlpAbove", std::nextafter(1.0f, 2.0f), 65},
                                         LastKeyCase{"AHundredthAbove", 1.01f, 65},
                                         LastKeyCase{"OnTheNextTick", 1.015625f, 66}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(GltfAnimation, AnAnimationIsFoundByNameOrElseByIndexAndOptionsMayStandAnywhere)
{
    TempFolder folder;
    const std::string input = Written(folder, "in.glb", GrowingTriangleGltf());
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"to-gms", folder.Path("a.gms"), input, "--animation", "Grow", "--fps", "4"},
          {"to-gms", "--fps=4", folder.Path("a.gms"), "--animation=0", input}}) {
        const ToolRun run = RunTool(arguments);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, "wrote " + folder.Path("a.gms") + ": 5 frames of animation \"Grow\", no texture coordinates\n");
        EXPECT_EQ(LoadModel(folder.Path("a.gms")).Frames.size(), 5u);
    }
}

// An animation without a name is listed by its number alone, and the number is what --animation
// takes; a name the file does not have is refused with the list of what it takes.
TEST(GltfAnimation, AnUnnamedAnimationIsListedAndTakenByItsNumber)
{
    TempFolder folder;
    tinygltf::Model model = GrowingTriangleGltf();
    model.animations[0].name = "";
    AddGltfChannel(model, "Spin", 0, "rotation", {0, 1}, {0, 0, 0, 1, 0, 0, 1, 0});
    const std::string input = Written(folder, "in.glb", model);
    const ToolRun info = RunTool({"info", input});
    EXPECT_NE(info.Out.find("    0: 0 s to 1 s, 65 frames at 64 per second\n"
                            "    1 \"Spin\": 0 s to 1 s, 65 frames at 64 per second\n"),
              std::string::npos)
        << info.Out;
    const ToolRun byNumber = RunTool({"to-gms", folder.Path("a.gms"), input, "--animation", "0", "--fps", "4"});
    ASSERT_EQ(byNumber.Status, 0) << byNumber.Err;
    EXPECT_EQ(byNumber.Out, "wrote " + folder.Path("a.gms") + ": 5 frames of animation 0, no texture coordinates\n");
    const ToolRun byMadeUpName = RunTool({"to-gms", folder.Path("b.gms"), input, "--animation", "animation 0"});
    EXPECT_EQ(byMadeUpName.Status, 1);
    EXPECT_EQ(byMadeUpName.Err, "walkthrough-model: " + input +
                                    ": The file has no animation \"animation 0\"; --animation takes one of its "
                                    "animations by number or name: 0, 1 \"Spin\"\n");
}

// ---- instances (EXT_mesh_gpu_instancing) ------------------------------------------------------------

namespace {
// Values as normalized signed integers of ComponentType (byte or short), as KHR_mesh_quantization
// allows for positions and for instances; returns the accessor's index.
int AddNormalizedAccessor(tinygltf::Model& Model, const std::vector<float>& Values, int Type, int ComponentType)
{
    const bool bytes = ComponentType == TINYGLTF_COMPONENT_TYPE_BYTE;
    std::vector<std::uint8_t> data;
    for (const float value : Values) {
        const auto q = std::int16_t(std::lround(value * (bytes ? 127.0 : 32767.0)));
        data.push_back(std::uint8_t(q & 0xFF));
        if (!bytes) data.push_back(std::uint8_t(std::uint16_t(q) >> 8));
    }
    tinygltf::Accessor accessor;
    accessor.bufferView = AddBufferView(Model, data);
    accessor.componentType = ComponentType;
    accessor.normalized = true;
    accessor.type = Type;
    accessor.count = Values.size() / std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(Type)));
    Model.accessors.push_back(accessor);
    return int(Model.accessors.size()) - 1;
}

// Node drawn as instances with these attributes' accessors; the file uses the extension without
// requiring it.
void AddInstances(tinygltf::Model& Model, int Node, const std::map<std::string, int>& Attributes)
{
    tinygltf::Value::Object attributes;
    for (const auto& [name, accessor] : Attributes) attributes[name] = tinygltf::Value(accessor);
    tinygltf::Value::Object extension;
    extension["attributes"] = tinygltf::Value(attributes);
    Model.nodes[std::size_t(Node)].extensions["EXT_mesh_gpu_instancing"] = tinygltf::Value(extension);
    Model.extensionsUsed.push_back("EXT_mesh_gpu_instancing");
}

// The triangle (0,0,0) (1,0,0) (0,1,0) facing +z, with the texture coordinates of its corners, on a
// node moved by (10, 0, 0), as four instances: as
// it is; moved by (0, 0.5, 0); scaled by 2, turned 90 degrees about z and moved by (-0.25, 0, 1); and
// mirrored in x. Quantized, its positions and the translations are normalized shorts and the
// rotations normalized bytes, as gltfpack and gltf-transform write them.
tinygltf::Model InstancedTriangle(bool Quantized)
{
    tinygltf::Model model = NewGltf();
    const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int mesh = AddGltfMesh(model, "Triangle", positions, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1});
    const int node = AddGltfNode(model, mesh, {10, 0, 0});
    const std::vector<float> translations = {0, 0, 0, 0, 0.5f, 0, -0.25f, 0, 1, 0, 0, 0};
    const std::vector<float> rotations = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, Half, Half, 0, 0, 0, 1};
    const std::vector<float> scales = {1, 1, 1, 1, 1, 1, 2, 2, 2, -1, 1, 1};
    if (!Quantized) {
        AddInstances(model, node, {{"TRANSLATION", AddFloatAccessor(model, translations, TINYGLTF_TYPE_VEC3)},
                                   {"ROTATION", AddFloatAccessor(model, rotations, TINYGLTF_TYPE_VEC4)},
                                   {"SCALE", AddFloatAccessor(model, scales, TINYGLTF_TYPE_VEC3)}});
        return model;
    }
    model.meshes[0].primitives[0].attributes["POSITION"] =
        AddNormalizedAccessor(model, positions, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_SHORT);
    AddInstances(model, node,
                 {{"TRANSLATION", AddNormalizedAccessor(model, translations, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_SHORT)},
                  {"ROTATION", AddNormalizedAccessor(model, rotations, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_BYTE)},
                  {"SCALE", AddFloatAccessor(model, scales, TINYGLTF_TYPE_VEC3)}});
    model.extensionsUsed.push_back("KHR_mesh_quantization");
    model.extensionsRequired.push_back("KHR_mesh_quantization");
    return model;
}

struct InstancingCase {
    const char* Name;
    std::function<std::string(const TempFolder&)> Make;  // writes the input; returns its path
    double Tolerance;                                    // the file's quantization
};

void PrintTo(const InstancingCase& Case, std::ostream* Out) { *Out << Case.Name; }
}  // namespace

class GltfInstancing : public testing::TestWithParam<InstancingCase> {};

// Each instance is the mesh placed by its own transform within the node, then by the node's; the
// mirrored one turns its triangle over; every one has the mesh's texture coordinates.
TEST_P(GltfInstancing, DrawsEveryInstancePlacedByItsTransformAndThenByItsNode)
{
    TempFolder folder;
    const std::string input = GetParam().Make(folder);
    const ToolRun run = RunTool({"to-gms", folder.Path("out.gms"), input});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TGmsModel read = LoadModel(folder.Path("out.gms"));
    ASSERT_EQ(read.Frames.size(), 1u);
    const TGmsFrame& frame = read.Frames.at(0);
    ExpectNear({{10, 0, 0}, {11, 0, 0}, {10, 1, 0},
                {10, 0.5f, 0}, {11, 0.5f, 0}, {10, 1.5f, 0},
                {9.75f, 0, 1}, {9.75f, 2, 1}, {7.75f, 0, 1},
                {10, 0, 0}, {9, 0, 0}, {10, 1, 0}},
               frame.Vertices, "vertex", GetParam().Tolerance);
    EXPECT_EQ(FirstDifference({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 11, 10}}, frame.Faces), "");
    ExpectNear(std::vector<TVector3f>(12, {0, 0, 1}), frame.VertexNormals, "vertex normal", GetParam().Tolerance);
    ExpectNear(std::vector<TVector3f>(4, {0, 0, 1}), frame.FaceNormals, "face normal", GetParam().Tolerance);
    std::vector<TVector3f> texVertices;
    for (int copy = 0; copy < 4; ++copy) texVertices.insert(texVertices.end(), {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(FirstDifference(texVertices, read.TexVertices), "");
    EXPECT_EQ(FirstDifference(frame.Faces, read.TexFaces), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfInstancing,
    testing::Values(InstancingCase{"Floats", [](const TempFolder& F) { return Written(F, "in.gltf", InstancedTriangle(false)); }, 1e-6},
                    InstancingCase{"Quantized", [](const TempFolder& F) { return Written(F, "in.glb", InstancedTriangle(true)); }, 1e-4},
                    InstancingCase{"Required",
                                   [](const TempFolder& F) {
                                       tinygltf::Model model = InstancedTriangle(false);
                                       model.extensionsRequired.push_back("EXT_mesh_gpu_instancing");
                                       return Written(F, "in.gltf", model);
                                   },
                                   1e-6},
                    InstancingCase{"MeshoptCompressed",
                                   [](const TempFolder& F) {
                                       return F.Write("in.glb", MeshoptCompressedFile(InstancedTriangle(false), {}, true));
                                   },
                                   1e-6}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The node's animation moves all its instances; info counts every instance's triangles.
TEST(GltfInstancing, InstancesMoveWithTheirNodesAnimation)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}));
    AddInstances(model, node, {{"TRANSLATION", AddFloatAccessor(model, {0, 0, 0, 2, 0, 0}, TINYGLTF_TYPE_VEC3)}});
    AddGltfChannel(model, "Rise", node, "translation", {0, 1}, {0, 0, 0, 0, 0, 4});
    const auto read = Converted(folder, model, {"--animation", "Rise", "--fps", "1"});
    ASSERT_EQ(read.Frames.size(), 2u);
    ExpectNear({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, read.Frames.at(0).Vertices, "frame 0");
    ExpectNear({{0, 0, 4}, {1, 0, 4}, {0, 1, 4}, {2, 0, 4}, {3, 0, 4}, {2, 1, 4}}, read.Frames.at(1).Vertices, "frame 1");
    const ToolRun info = RunTool({"info", folder.Path("in.gltf")});
    EXPECT_NE(info.Out.find("  scene 0 of 1: 1 node with a mesh, 2 triangles, 6 vertices\n"), std::string::npos) << info.Out;
}

// ---- texture ----------------------------------------------------------------------------------------

namespace {
const std::uint32_t Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00;

// A square over the whole view with glTF's texture coordinates (v = 0 at the picture's top), textured
// with Picture (as a PNG in a buffer view) through material Material.
int AddPictureMaterial(tinygltf::Model& Model, const std::vector<std::uint8_t>& Png, const std::string& Name)
{
    tinygltf::Image image;
    image.name = Name;
    image.mimeType = "image/png";
    image.bufferView = AddBufferView(Model, Png);
    Model.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = int(Model.images.size()) - 1;
    Model.textures.push_back(texture);
    tinygltf::Material material;
    material.name = Name;
    material.pbrMetallicRoughness.baseColorTexture.index = int(Model.textures.size()) - 1;
    Model.materials.push_back(material);
    return int(Model.materials.size()) - 1;
}

tinygltf::Model TexturedSquare(const std::vector<std::uint8_t>& Png)
{
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Square", {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}, FacingZ,
                                 {0, 1, 1, 1, 1, 0, 0, 0}, {0, 1, 2, 0, 2, 3});
    model.meshes[std::size_t(mesh)].primitives[0].material = AddPictureMaterial(model, Png, "skin.png");
    AddGltfNode(model, mesh);
    return model;
}

using Rows = std::vector<std::vector<std::uint32_t>>;
Rows Halves(std::uint32_t Top, std::uint32_t Bottom, int Width, int Height)
{
    Rows rows(std::size_t(Height), std::vector<std::uint32_t>(std::size_t(Width), Bottom));
    for (int y = 0; y < Height / 2; ++y) rows[std::size_t(y)].assign(std::size_t(Width), Top);
    return rows;
}

std::uint32_t Pixel(const TBitmapRGB& Bitmap, int X, int Y)
{
    const std::uint8_t* p = &Bitmap.Pixels[std::size_t(Y) * Bitmap.Stride + std::size_t(X) * 3];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}
}  // namespace

// The texture section has glTF's u and 1 - v; the bitmap is the picture upright; drawn as the
// walk-through draws its skin, the picture's top half is at the top of the view.
TEST(GltfTexture, TheConvertedModelShowsThePictureUpright)
{
    TempFolder folder;
    const auto read = Converted(folder, TexturedSquare(PngOf(Halves(Red, Blue, 4, 4))), {"--texture", folder.Path("skin.bmp")});
    ASSERT_TRUE(read.TexturePresent);
    EXPECT_EQ(FirstDifference({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, read.TexVertices), "");
    EXPECT_EQ(FirstDifference(read.Frames.at(0).Faces, read.TexFaces), "");
    const TBitmapRGB bitmap = LoadBitmapRGB(folder.Path("skin.bmp"), TRowOrder::TopRowFirst);
    ASSERT_EQ(bitmap.Width, 4);
    ASSERT_EQ(bitmap.Height, 4);
    EXPECT_EQ(Pixel(bitmap, 0, 0), Red);
    EXPECT_EQ(Pixel(bitmap, 3, 3), Blue);

    const DrawnHalves drawn = DrawTextured(folder.Path("out.gms"), folder.Path("skin.bmp"));
    EXPECT_EQ(drawn.Upper, Red);
    EXPECT_EQ(drawn.Lower, Blue);
}

TEST(GltfTexture, PicturesAreScaledToThePowerOfTwoNearestInProportionUpTo256)
{
    for (const auto& [size, side] : {std::pair{1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {100, 128}, {300, 256}, {4096, 256}})
        EXPECT_EQ(SkinSide(size), side) << size;
    TempFolder folder;
    Converted(folder, TexturedSquare(PngOf(Halves(Red, Blue, 300, 100))), {"--texture", folder.Path("skin.bmp")});
    const TBitmapRGB bitmap = LoadBitmapRGB(folder.Path("skin.bmp"), TRowOrder::TopRowFirst);
    EXPECT_EQ(bitmap.Width, 256);
    EXPECT_EQ(bitmap.Height, 128);
    EXPECT_EQ(Pixel(bitmap, 128, 10), Red);
    EXPECT_EQ(Pixel(bitmap, 128, 117), Blue);
}

TEST(GltfTexture, AJpegPictureIsDecodedToo)
{
    std::vector<std::uint8_t> jpeg;
    std::vector<std::uint8_t> rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 100, rgb[i + 2] = 50;
    stbi_write_jpg_to_func(
        [](void* Out, void* Data, int Size) {
            auto* bytes = static_cast<std::uint8_t*>(Data);
            static_cast<std::vector<std::uint8_t>*>(Out)->insert(static_cast<std::vector<std::uint8_t>*>(Out)->end(), bytes, bytes + Size);
        },
        &jpeg, 16, 8, 3, rgb.data(), 100);
    TempFolder folder;
    Converted(folder, TexturedSquare(jpeg), {"--texture", folder.Path("skin.bmp")});
    const TBitmapRGB bitmap = LoadBitmapRGB(folder.Path("skin.bmp"), TRowOrder::TopRowFirst);
    ASSERT_EQ(bitmap.Width, 16);
    ASSERT_EQ(bitmap.Height, 8);
    const std::uint8_t* p = &bitmap.Pixels[3 * bitmap.Stride + 5 * 3];
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 100, 3);
    EXPECT_NEAR(p[2], 50, 3);
}

// One triangle of a red material, two of a green one: the bitmap is green. The picture may also be
// a file of its own beside the glTF file.
TEST(GltfTexture, TheMaterialThatTheMostTrianglesUseGivesTheSkin)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int red = AddGltfMesh(model, "Red", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {0, 0, 1, 0, 0, 1});
    const int green = AddGltfMesh(model, "Green", Square, {}, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 0, 2, 3});
    model.meshes[std::size_t(red)].primitives[0].material = AddPictureMaterial(model, PngOf(Halves(Red, Red, 2, 2)), "red");
    const int greenMaterial = AddPictureMaterial(model, {}, "green");
    model.images.back().bufferView = -1;
    model.images.back().uri = "green.png";
    folder.Write("green.png", std::string(reinterpret_cast<const char*>(PngOf(Halves(Green, Green, 2, 2)).data()),
                                          PngOf(Halves(Green, Green, 2, 2)).size()));
    model.meshes[std::size_t(green)].primitives[0].material = greenMaterial;
    AddGltfNode(model, red);
    AddGltfNode(model, green);
    const std::string input = Written(folder, "in.gltf", model);
    const ToolRun run = RunTool({"to-gms", folder.Path("out.gms"), input, "--texture", folder.Path("skin.bmp")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "wrote " + folder.Path("out.gms") + ": 1 frame, textured\nwrote " + folder.Path("skin.bmp") +
                           ": 2 x 2, from image 1 \"green\"\n");
    EXPECT_EQ(Pixel(LoadBitmapRGB(folder.Path("skin.bmp"), TRowOrder::TopRowFirst), 1, 1), Green);
}

struct TexCoordSetCase {
    const char* Name;
    std::vector<std::pair<std::string, float>> Sets;  // each set of the square's texture coordinates: its name and u
    int MaterialSet;  // the set the base-colour texture names; -1: no material
    float U;          // the u of the texture section
};

void PrintTo(const TexCoordSetCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfTexCoordSet : public testing::TestWithParam<TexCoordSetCase> {};

TEST_P(GltfTexCoordSet, IsTheOneTheBaseColourTextureNamesElseTheLowestNumbered)
{
    TempFolder folder;
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Square", Square, FacingZ, {}, {0, 1, 2, 0, 2, 3});
    tinygltf::Primitive& primitive = model.meshes[std::size_t(mesh)].primitives[0];
    for (const auto& [name, u] : GetParam().Sets)
        primitive.attributes[name] = AddFloatAccessor(model, {u, 0, u, 0, u, 1, u, 1}, TINYGLTF_TYPE_VEC2);
    if (GetParam().MaterialSet >= 0) {
        primitive.material = AddPictureMaterial(model, PngOf(Halves(Red, Red, 2, 2)), "skin");
        model.materials.back().pbrMetallicRoughness.baseColorTexture.texCoord = GetParam().MaterialSet;
    }
    AddGltfNode(model, mesh);
    const auto read = Converted(folder, model);
    ASSERT_TRUE(read.TexturePresent);
    EXPECT_EQ(FirstDifference({{GetParam().U, 1, 0}, {GetParam().U, 1, 0}, {GetParam().U, 0, 0}, {GetParam().U, 0, 0}}, read.TexVertices), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfTexCoordSet,
    testing::Values(TexCoordSetCase{"OnlyTheSecondSet", {{"TEXCOORD_1", 0.25f}}, -1, 0.25f},
                    TexCoordSetCase{"TheSetTheTextureNames", {{"TEXCOORD_0", 0.25f}, {"TEXCOORD_1", 0.75f}}, 1, 0.75f},
                    TexCoordSetCase{"ATextureNamingASetTheMeshLacks", {{"TEXCOORD_0", 0.25f}, {"TEXCOORD_1", 0.75f}}, 2, 0.25f},
                    TexCoordSetCase{"TheFirstWithoutAMaterial", {{"TEXCOORD_0", 0.25f}, {"TEXCOORD_1", 0.75f}}, -1, 0.25f},
                    TexCoordSetCase{"TheLowestNumberNotTheFirstName", {{"TEXCOORD_10", 0.75f}, {"TEXCOORD_2", 0.25f}}, -1, 0.25f}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- what info says ---------------------------------------------------------------------------------

TEST(GltfInfo, ListsTheSceneTheAnimationsAndTheTexture)
{
    TempFolder folder;
    const std::string input = Written(folder, "in.glb", GrowingTriangleGltf());
    const ToolRun run = RunTool({"info", input});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, input + "\n"
                               "  glTF 2.0, written by walkthrough's own samples\n"
                               "  scene 0 of 1: 1 node with a mesh, 1 triangles, 3 vertices\n"
                               "  normals: the file's; texture coordinates: none; skinned: no\n"
                               "  animations: 1\n"
                               "    0 \"Grow\": 0 s to 1 s, 65 frames at 64 per second\n"
                               "  texture: none (Most triangles have no material, so the model has no base-colour texture)\n");
}

// ---- refusals ---------------------------------------------------------------------------------------

namespace {
tinygltf::Model TriangleGltf()
{
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {}, {0, 1, 2}));
    return model;
}

// The JSON text of Model with its buffer in the file Bin beside it, cut to Bytes bytes (-1: whole).
std::string WithBufferFile(const TempFolder& Folder, const tinygltf::Model& Model, const std::string& Bin, long Bytes)
{
    const std::string text = GltfText(Model);
    const std::size_t start = text.find("data:application/octet-stream;base64,");
    const std::size_t end = text.find('"', start);
    const std::vector<unsigned char>& data = Model.buffers[0].data;
    Folder.Write("scene.bin", std::string(data.begin(), Bytes < 0 ? data.end() : data.begin() + Bytes));
    return Folder.Write("in.gltf", text.substr(0, start) + Bin + text.substr(end));
}

// The binary file of Model with the 32-bit number at Offset replaced.
std::string PatchedGlb(const TempFolder& Folder, const tinygltf::Model& Model, std::size_t Offset, std::uint32_t Value)
{
    Written(Folder, "in.glb", Model);
    std::string bytes = ReadWholeFile(Folder.Path("in.glb"));
    for (int b = 0; b < 4; ++b) bytes[Offset + std::size_t(b)] = char(Value >> (8 * b));
    return Folder.Write("in.glb", bytes);
}

// The binary file of the triangle with its binary chunk said to be Change bytes longer.
std::string WithBinaryChunkLength(const TempFolder& Folder, int Change)
{
    Written(Folder, "in.glb", TriangleGltf());
    const std::string bytes = ReadWholeFile(Folder.Path("in.glb"));
    const auto at = [&](std::size_t Offset) {
        return std::uint32_t(std::uint8_t(bytes[Offset])) | std::uint32_t(std::uint8_t(bytes[Offset + 1])) << 8;
    };
    const std::uint32_t json = at(12);
    return PatchedGlb(Folder, TriangleGltf(), 20 + json, std::uint32_t(int(at(20 + json)) + Change));
}

struct GltfRefusal {
    const char* Name;
    std::function<std::string(const TempFolder&)> Make;  // writes the input; returns its path
    std::vector<std::string> Options;                    // "@" stands for the folder
    std::string Error;                                   // "@" stands for the folder
};

void PrintTo(const GltfRefusal& Case, std::ostream* Out) { *Out << Case.Name; }

template <class Change>
std::function<std::string(const TempFolder&)> Gltf(Change ChangeModel, const std::string& Name = "in.gltf")
{
    return [=](const TempFolder& Folder) {
        tinygltf::Model model = TriangleGltf();
        ChangeModel(model);
        return Written(Folder, Name, model);
    };
}

// The triangle's node skinned by a skin of one joint (node 0), its vertices wholly on joint 0 but the
// last, which is on joint Last.
void SkinTheTriangle(tinygltf::Model& M, std::uint32_t Last)
{
    M.meshes[0].primitives[0].attributes["JOINTS_0"] = AddUnsignedAccessor(
        M, {0, 0, 0, 0, 0, 0, 0, 0, Last, 0, 0, 0}, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    M.meshes[0].primitives[0].attributes["WEIGHTS_0"] = AddFloatAccessor(M, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
    tinygltf::Skin skin;
    skin.joints = {0};
    M.skins.push_back(skin);
    M.nodes[0].skin = 0;
}

std::function<std::string(const TempFolder&)> Growing() { return Gltf([](tinygltf::Model& M) { M = GrowingTriangleGltf(); }); }

// The triangle's JSON, changed.
std::function<std::string(const TempFolder&)> EditedJson(std::function<void(nlohmann::json&)> Change)
{
    return [=](const TempFolder& Folder) { return Folder.Write("in.gltf", EditedGltfText(TriangleGltf(), Change)); };
}

// The triangle requiring Extension, with a second buffer that has no data: as a compressed file's
// fallback buffer is, and which tinygltf cannot read.
std::function<std::string(const TempFolder&)> Requiring(const std::string& Extension)
{
    return EditedJson([=](nlohmann::json& J) {
        J["extensionsUsed"] = {Extension};
        J["extensionsRequired"] = {Extension};
        J["buffers"].push_back({{"byteLength", 1000}});
    });
}
}  // namespace

class GltfRefused : public testing::TestWithParam<GltfRefusal> {};

TEST_P(GltfRefused, WithAMessageNamingTheFileAndNothingIsWritten)
{
    TempFolder folder;
    const std::string input = GetParam().Make(folder);
    folder.Write("out.gms", "the model that was there before\n");
    std::vector<std::string> arguments = {"to-gms", folder.Path("out.gms"), input};
    for (const std::string& option : GetParam().Options) arguments.push_back(InFolder(folder, option));
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: " + GetParam().Error + "\n"));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadWholeFile(folder.Path("out.gms")), "the model that was there before\n");
    for (const auto& entry : fs::directory_iterator(folder.Folder())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "skin.bmp" && name.rfind("out.gms.", 0) != 0 && name.rfind("skin.bmp.", 0) != 0)
            << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfRefused,
    testing::Values(
        GltfRefusal{"NotJson", [](const TempFolder& F) { return F.Write("in.gltf", "v 0 0 0\n"); }, {},
                    "@in.gltf: Cannot read the file as glTF 2.0: [json.exception.parse_error.101] parse error at line 1, "
                    "column 1: syntax error while parsing value - invalid literal; last read: 'v'"},
        // tinygltf would overflow the stack on it.
        GltfRefusal{"NestedTooDeep",
                    [](const TempFolder& F) {
                        const std::string text = GltfText(TriangleGltf());
                        return F.Write("in.gltf", text.substr(0, text.rfind('}')) + ", \"extras\": " + std::string(100000, '[') +
                                                      std::string(100000, ']') + "}");
                    },
                    {}, "@in.gltf: The glTF file's JSON is nested more than 512 deep."},
        GltfRefusal{"Version1", Gltf([](tinygltf::Model& M) { M.asset.version = "1.0"; }), {},
                    "@in.gltf: A glTF file of version \"1.0\"; the tool reads glTF 2.0."},
        GltfRefusal{"BinaryOfVersion1", [](const TempFolder& F) { return PatchedGlb(F, TriangleGltf(), 4, 1); }, {},
                    "@in.glb: A binary glTF file of version 1, not 2."},
        GltfRefusal{"BinaryChunkBeyondTheFile", [](const TempFolder& F) { return WithBinaryChunkLength(F, 4); }, {},
                    "@in.glb: The binary chunk of the glTF file reaches beyond the file."},
        GltfRefusal{"BufferBeyondTheBinaryChunk", [](const TempFolder& F) { return WithBinaryChunkLength(F, -4); }, {},
                    "@in.glb: Cannot read the file as glTF 2.0: Invalid `byteLength'. Must be equal or less than binary "
                    "size: `byteLength' = 42, binary size = 40."},
        GltfRefusal{"MissingBufferFile", [](const TempFolder& F) { return WithBufferFile(F, TriangleGltf(), "missing.bin", -1); }, {},
                    "@in.gltf: Cannot read the file as glTF 2.0: File not found : missing.bin."},
        GltfRefusal{"BufferFileShorterThanTheBuffer", [](const TempFolder& F) { return WithBufferFile(F, TriangleGltf(), "scene.bin", 20); },
                    {},
                    "@in.gltf: Cannot read the file as glTF 2.0: File size mismatch : @scene.bin, requestedBytes 42, but got 20."},
        GltfRefusal{"AccessorBeyondItsView", Gltf([](tinygltf::Model& M) { M.accessors[0].count = 4; }), {},
                    "@in.gltf: The accessor 0 (POSITION of mesh \"Triangle\", primitive 0) reaches beyond its buffer view."},
        GltfRefusal{"ViewBeyondItsBuffer", Gltf([](tinygltf::Model& M) { M.bufferViews[1].byteLength = 1000; }), {},
                    "@in.gltf: Buffer view 1 reaches beyond its buffer."},
        GltfRefusal{"IndexBeyondTheVertices",
                    Gltf([](tinygltf::Model& M) {
                        M.meshes[0].primitives[0].indices =
                            AddUnsignedAccessor(M, {0, 1, 3}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
                    }),
                    {}, "@in.gltf: An index of mesh \"Triangle\", primitive 0 names vertex 3; the primitive has 3 vertices."},
        GltfRefusal{"NoTriangles", Gltf([](tinygltf::Model& M) { M.nodes[0].mesh = -1, M.nodes[0].name = "Empty"; }), {},
                    "@in.gltf: Scene 0 has no triangles."},
        GltfRefusal{"NoScene", Gltf([](tinygltf::Model& M) { M.scenes.clear(), M.defaultScene = -1; }), {},
                    "@in.gltf: The file has no scene."},
        GltfRefusal{"Lines", Gltf([](tinygltf::Model& M) { M.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE_STRIP; }), {},
                    "@in.gltf: The mesh \"Triangle\" has points or lines (primitive 0); the walk-through draws triangles only."},
        GltfRefusal{"NoSuchAnimation", Growing(), {"--animation", "Run"},
                    "@in.gltf: The file has no animation \"Run\"; --animation takes one of its animations by number or name: 0 \"Grow\""},
        GltfRefusal{"MoreFramesThanTheProgramReads", Growing(), {"--animation", "Grow", "--fps", "5000000"},
                    "@in.gltf: The animation \"Grow\" gives 5000001 frames, more than the 4194304 the program reads; use "
                    "--fps or --frames."},
        GltfRefusal{"NoTextureToWrite", Gltf([](tinygltf::Model&) {}), {"--texture", "@skin.bmp"},
                    "@in.gltf: Most triangles have no material, so the model has no base-colour texture."},
        GltfRefusal{"MissingPictureFile",
                    [](const TempFolder& F) {
                        tinygltf::Model model = TexturedSquare({});
                        model.images[0].bufferView = -1;
                        model.images[0].uri = "skin.png";
                        return Written(F, "in.gltf", model);
                    },
                    {"--texture", "@skin.bmp"}, "@in.gltf: The picture of image 0 \"skin.png\" is missing or cannot be read."},
        GltfRefusal{"NotAPicture", [](const TempFolder& F) { return Written(F, "in.gltf", TexturedSquare({'B', 'M', 0, 0})); },
                    {"--texture", "@skin.bmp"}, "@in.gltf: The picture of image 0 \"skin.png\" is not a PNG or JPEG picture."},
        GltfRefusal{"JointBeyondTheSkin",
                    Gltf([](tinygltf::Model& M) { SkinTheTriangle(M, 2); }),
                    {}, "@in.gltf: A joint of mesh \"Triangle\", primitive 0 is 2; its skin has 1 joint."},
        GltfRefusal{"InstancesBeyondTheVertexLimit",
                    Gltf([](tinygltf::Model& M) {
                        tinygltf::Accessor zeros;  // no buffer view: every translation is (0, 0, 0)
                        zeros.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
                        zeros.type = TINYGLTF_TYPE_VEC3;
                        zeros.count = 1398102;  // three vertices each: 4194306
                        M.accessors.push_back(zeros);
                        AddInstances(M, 0, {{"TRANSLATION", int(M.accessors.size()) - 1}});
                    }),
                    {},
                    "@in.gltf: The 1398102 instances of node 0 (EXT_mesh_gpu_instancing) give more than 4194304 vertices, "
                    "beyond what the program reads."},
        GltfRefusal{"InstanceAttributesOfDifferentCounts",
                    Gltf([](tinygltf::Model& M) {
                        AddInstances(M, 0, {{"TRANSLATION", AddFloatAccessor(M, {0, 0, 0, 1, 0, 0}, TINYGLTF_TYPE_VEC3)},
                                            {"SCALE", AddFloatAccessor(M, {1, 1, 1, 1, 1, 1, 2, 2, 2}, TINYGLTF_TYPE_VEC3)}});
                    }),
                    {}, "@in.gltf: The instances of node 0 (EXT_mesh_gpu_instancing) have 2 TRANSLATION values but 3 SCALE values."},
        GltfRefusal{"InstanceRotationsNotVec4",
                    Gltf([](tinygltf::Model& M) {
                        AddInstances(M, 0, {{"ROTATION", AddFloatAccessor(M, {0, 0, 0}, TINYGLTF_TYPE_VEC3)}});
                    }),
                    {}, "@in.gltf: The accessor 2 (ROTATION of the instances of node 0) is a VEC3 where a VEC4 belongs."},
        GltfRefusal{"InstancesWithoutAttributes",
                    Gltf([](tinygltf::Model& M) { AddInstances(M, 0, {}); }),
                    {}, "@in.gltf: The instances of node 0 (EXT_mesh_gpu_instancing) have no attributes."},
        GltfRefusal{"InstancedSkin",
                    Gltf([](tinygltf::Model& M) {
                        SkinTheTriangle(M, 0);
                        AddInstances(M, 0, {{"TRANSLATION", AddFloatAccessor(M, {0, 0, 0, 1, 0, 0}, TINYGLTF_TYPE_VEC3)}});
                    }),
                    {},
                    "@in.gltf: Node 0 draws its skinned mesh as instances (EXT_mesh_gpu_instancing), which the tool does not "
                    "bake."},
        GltfRefusal{"RequiredExtension", Gltf([](tinygltf::Model& M) { M.extensionsRequired = {"KHR_texture_basisu"}; }), {},
                    "@in.gltf: The file requires the extension KHR_texture_basisu, which the tool does not read."},
        // Before tinygltf, which stops at the buffer without data.
        GltfRefusal{"RequiredBasisuPictures", Requiring("KHR_texture_basisu"), {},
                    "@in.gltf: The file requires the extension KHR_texture_basisu, which the tool does not read."},
        GltfRefusal{"RequiredWebpPictures", Requiring("EXT_texture_webp"), {},
                    "@in.gltf: The file requires the extension EXT_texture_webp, which the tool does not read."},
        // glTF 1.0 keeps its objects by name, not in arrays.
        GltfRefusal{"Version1Document",
                    EditedJson([](nlohmann::json& J) {
                        J["asset"]["version"] = "1.0";
                        for (const char* list : {"accessors", "bufferViews", "buffers", "meshes", "nodes", "scenes"}) {
                            nlohmann::json named = nlohmann::json::object();
                            for (std::size_t i = 0; i < J[list].size(); ++i) named[list + std::to_string(i)] = J[list][i];
                            J[list] = named;
                        }
                        J["scene"] = "scenes0";
                    }),
                    {}, "@in.gltf: A glTF file of version \"1.0\"; the tool reads glTF 2.0."},
        GltfRefusal{"NodeItsOwnAncestor",
                    Gltf([](tinygltf::Model& M) {
                        M.nodes.emplace_back();
                        M.nodes[0].children = {1};
                        M.nodes[1].children = {0};
                    }),
                    {}, "@in.gltf: node 0 is its own ancestor."}),
    [](const auto& Info) { return std::string(Info.param.Name); });
