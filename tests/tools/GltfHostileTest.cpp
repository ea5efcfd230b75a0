// walkthrough-model to-gms on hostile glTF files the tests write themselves: small files that name
// the same compressed bytes many times, or claim far more than they hold. Each runs in a child process
// whose memory and processor time are limited, and is converted or refused within those limits, with
// the message that says why.
#include <cstring>

#include <draco/compression/encode.h>
#include <gtest/gtest.h>
#include <meshoptimizer.h>

#include "models/GmsTextCursor.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/GltfFixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "samples/GltfSamples.h"

namespace {
using TJson = nlohmann::json;

// What each run may take: the memory a small model needs with room to spare, and processor time
// enough for the sanitizers' builds.
constexpr std::size_t MemoryLimitMb = 512;
constexpr int CpuLimitSeconds = 20;

// The walk-through's elements of 256 bytes, all zero: what a buffer view of Count of them compresses to.
std::vector<std::uint8_t> ZerosCompressed(std::size_t Count)
{
    const std::vector<std::uint8_t> zeros(Count * 256);
    std::vector<std::uint8_t> encoded(meshopt_encodeVertexBufferBound(Count, 256));
    meshopt_encodeVertexVersion(0);
    encoded.resize(meshopt_encodeVertexBuffer(encoded.data(), encoded.size(), zeros.data(), Count, 256));
    return encoded;
}

// A file of Primitives triangles in one mesh, each taking its texture coordinates from a view of its
// own among Views views compressed by meshopt, every one of Count elements of 256 bytes decoding from
// Source (which may hold far fewer): the same bytes in the buffer when Shared, else a copy of its own
// for each view. The views no primitive names are read by nothing.
std::string MeshoptViewsFile(std::size_t Views, std::size_t Primitives, std::size_t Count, const std::vector<std::uint8_t>& Source,
                             bool Shared = true)
{
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Triangles", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    std::vector<int> sources = {AddBufferView(model, Source)};
    while (!Shared && sources.size() < Views) sources.push_back(AddBufferView(model, Source));
    AddGltfNode(model, mesh);
    const tinygltf::Primitive first = model.meshes[0].primitives[0];
    for (std::size_t p = 1; p < Primitives; ++p) model.meshes[0].primitives.push_back(first);
    return GltfFileBytes(model, true, [&](TJson& Json) {
        const std::size_t firstView = Json["bufferViews"].size();
        for (std::size_t v = 0; v < Views; ++v) {
            const TJson data = Json["bufferViews"][std::size_t(sources[Shared ? 0 : v])];
            Json["bufferViews"].push_back({{"buffer", 1},
                                           {"byteLength", Count * 256},
                                           {"extensions",
                                            {{"EXT_meshopt_compression",
                                              {{"buffer", 0},
                                               {"byteOffset", data.value("byteOffset", 0)},
                                               {"byteLength", data["byteLength"]},
                                               {"byteStride", 256},
                                               {"count", Count},
                                               {"mode", "ATTRIBUTES"}}}}}});
        }
        Json["buffers"].push_back({{"byteLength", Count * 256}, {"extensions", {{"EXT_meshopt_compression", {{"fallback", true}}}}}});
        for (std::size_t p = 0; p < Primitives; ++p) {
            Json["meshes"][0]["primitives"][p]["attributes"]["TEXCOORD_0"] = Json["accessors"].size();
            Json["accessors"].push_back({{"bufferView", firstView + p}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}});
        }
        Json["extensionsUsed"] = {"EXT_meshopt_compression"};
        Json["extensionsRequired"] = {"EXT_meshopt_compression"};
    });
}

// Draco data of a grid of Columns x Rows points in the xy plane, its triangles in the points' order.
std::vector<std::uint8_t> DracoGrid(std::uint32_t Columns, std::uint32_t Rows)
{
    draco::Mesh mesh;
    mesh.set_num_points(Columns * Rows);
    draco::GeometryAttribute position;
    position.Init(draco::GeometryAttribute::POSITION, nullptr, 3, draco::DT_FLOAT32, false, 12, 0);
    const int id = mesh.AddAttribute(position, true, Columns * Rows);
    for (std::uint32_t i = 0; i < Columns * Rows; ++i) {
        const float p[3] = {float(i % Columns), float(i / Columns), 0};
        mesh.attribute(id)->SetAttributeValue(draco::AttributeValueIndex(i), p);
    }
    for (std::uint32_t y = 0; y + 1 < Rows; ++y)
        for (std::uint32_t x = 0; x + 1 < Columns; ++x) {
            const std::uint32_t a = y * Columns + x;
            mesh.AddFace({draco::PointIndex(a), draco::PointIndex(a + 1), draco::PointIndex(a + Columns + 1)});
            mesh.AddFace({draco::PointIndex(a), draco::PointIndex(a + Columns + 1), draco::PointIndex(a + Columns)});
        }
    draco::Encoder encoder;
    encoder.SetEncodingMethod(draco::MESH_SEQUENTIAL_ENCODING);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, 14);
    draco::EncoderBuffer buffer;
    if (!encoder.EncodeMeshToBuffer(mesh, &buffer).ok()) throw std::runtime_error("Draco cannot encode the grid");
    return {buffer.data(), buffer.data() + buffer.size()};
}

// A file of Primitives primitives in one mesh, all over the same Draco data of a grid of Columns x
// Rows points, each naming an accessor of its own for its positions.
std::string SharedDracoFile(std::size_t Primitives, std::uint32_t Columns, std::uint32_t Rows)
{
    tinygltf::Model model = NewGltf();
    const int data = AddBufferView(model, DracoGrid(Columns, Rows));
    tinygltf::Mesh mesh;
    mesh.name = "Grids";
    for (std::size_t p = 0; p < Primitives; ++p) {
        tinygltf::Accessor positions;
        positions.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        positions.type = TINYGLTF_TYPE_VEC3;
        positions.count = std::size_t(Columns) * Rows;
        model.accessors.push_back(positions);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = int(model.accessors.size()) - 1;
        mesh.primitives.push_back(primitive);
    }
    model.meshes.push_back(mesh);
    AddGltfNode(model, 0);
    return GltfFileBytes(model, true, [&](TJson& Json) {
        for (TJson& primitive : Json["meshes"][0]["primitives"])
            primitive["extensions"]["KHR_draco_mesh_compression"] = {{"bufferView", data}, {"attributes", {{"POSITION", 0}}}};
        Json["extensionsUsed"] = {"KHR_draco_mesh_compression"};
        Json["extensionsRequired"] = {"KHR_draco_mesh_compression"};
    });
}

// An accessor of Count elements of Type without a buffer view, all zeros but the last, which its
// sparse part sets to Last: the view of the index and of the value added to Model.
TJson SparseWithoutView(tinygltf::Model& Model, std::size_t Count, int Type, const std::vector<float>& Last)
{
    const int index = AddUnsignedAccessor(Model, {std::uint32_t(Count - 1)}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    const int value = AddFloatAccessor(Model, Last, Type);
    return {{"componentType", TINYGLTF_COMPONENT_TYPE_FLOAT},
            {"count", Count},
            {"type", Type == TINYGLTF_TYPE_SCALAR ? "SCALAR" : "VEC3"},
            {"sparse",
             {{"count", 1},
              {"indices", {{"bufferView", Model.accessors[std::size_t(index)].bufferView}, {"componentType", TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}}},
              {"values", {{"bufferView", Model.accessors[std::size_t(value)].bufferView}}}}}};
}

// A triangle whose animation "Keys" moves it with Channels channels, over one sampler when Shared,
// else each over a sampler of its own: each sampler's key times and translations 4,000,000 sparse
// elements without a buffer view, the last time 1 s.
std::string SparseKeysFile(std::size_t Channels, bool Shared)
{
    tinygltf::Model model = NewGltf();
    AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}));
    const std::size_t samplers = Shared ? 1 : Channels;
    std::vector<TJson> accessors;
    for (std::size_t s = 0; s < samplers; ++s) {
        accessors.push_back(SparseWithoutView(model, 4000000, TINYGLTF_TYPE_SCALAR, {1}));
        accessors.push_back(SparseWithoutView(model, 4000000, TINYGLTF_TYPE_VEC3, {0, 0, 1}));
    }
    return GltfFileBytes(model, true, [&](TJson& Json) {
        TJson animation = {{"name", "Keys"}, {"samplers", TJson::array()}, {"channels", TJson::array()}};
        for (std::size_t s = 0; s < samplers; ++s) {
            animation["samplers"].push_back({{"input", Json["accessors"].size()}, {"output", Json["accessors"].size() + 1}});
            Json["accessors"].push_back(accessors[2 * s]);
            Json["accessors"].push_back(accessors[2 * s + 1]);
        }
        for (std::size_t c = 0; c < Channels; ++c)
            animation["channels"].push_back({{"sampler", Shared ? 0 : c}, {"target", {{"node", 0}, {"path", "translation"}}}});
        Json["animations"] = {animation};
    });
}

// A mesh of 4,000,000 vertices at the origin, but for a triangle that the sparse part of its
// positions places, with Targets morph targets all moving its last vertex by the same sparse
// accessor: none of them has a buffer view.
std::string SparseTargetsFile(std::size_t Targets)
{
    tinygltf::Model model = NewGltf();
    const TJson positions = SparseWithoutView(model, 4000000, TINYGLTF_TYPE_VEC3, {1, 1, 0});
    const TJson target = SparseWithoutView(model, 4000000, TINYGLTF_TYPE_VEC3, {0, 0, 1});
    const int indices = AddUnsignedAccessor(model, {0, 1, 3999999}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    return GltfFileBytes(model, true, [&](TJson& Json) {
        TJson primitive = {{"attributes", {{"POSITION", Json["accessors"].size()}}}, {"indices", indices}, {"targets", TJson::array()}};
        for (std::size_t t = 0; t < Targets; ++t) primitive["targets"].push_back({{"POSITION", Json["accessors"].size() + 1}});
        Json["accessors"].push_back(positions);
        Json["accessors"].push_back(target);
        Json["meshes"] = {{{"primitives", {primitive}}, {"weights", std::vector<double>(Targets, 0.5)}}};
        Json["nodes"] = {{{"mesh", 0}}};
        Json["scenes"] = {{{"nodes", {0}}}};
        Json["scene"] = 0;
    });
}

// A triangle moved by the animation "Long" from a key at 0 s to one at Last.
std::string LongAnimationFile(float Last)
{
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}));
    AddGltfChannel(model, "Long", node, "translation", {0, Last}, {0, 0, 0, 1, 0, 0});
    return GltfFileBytes(model, true, [](TJson&) {});
}

struct HostileCase {
    const char* Name;
    std::function<std::string()> File;  // a ".glb" file
    std::vector<std::string> Options;
    int Status;
    std::string Error;  // "@" stands for the folder; empty for a file that converts
};

void PrintTo(const HostileCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(GltfHostile, IsConvertedOrRefusedWithinItsMemoryAndTime)
{
    TempFolder folder;
    const std::string input = folder.Write("in.glb", GetParam().File());
    std::vector<std::string> arguments = {"to-gms", folder.Path("out.gms"), input};
    arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
    const ToolRun run = RunToolWithin(arguments, MemoryLimitMb, CpuLimitSeconds);
    EXPECT_EQ(run.Status, GetParam().Status) << run.Err;
    EXPECT_EQ(run.Err, GetParam().Error.empty() ? "" : InFolder(folder, "walkthrough-model: " + GetParam().Error + "\n"));
    EXPECT_EQ(std::filesystem::exists(folder.Path("out.gms")), GetParam().Status == 0);
}

// What a file is refused with whose compressed data, or accessors without a buffer view, make more than
// a model file may have.
const std::string TooMuch = "@in.glb: The compressed data and the accessors without a buffer view that the model is made of "
                            "come to more than 1073741824 bytes, the most a model file of the program may have.";

// 65,536 elements of 256 bytes: 16 MiB from 256 kB.
constexpr std::size_t SixteenMiB = 65536;

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfHostile,
    testing::Values(
        // 300 views of 16 MiB from the same bytes, one of them read.
        HostileCase{"MeshoptViewsOverOneSourceOneRead", [] { return MeshoptViewsFile(300, 1, SixteenMiB, ZerosCompressed(SixteenMiB)); }, {}, 0, ""},
        // 300 triangles, each reading another of 300 views of 16 MiB from the same bytes.
        HostileCase{"MeshoptViewsOverOneSourceAllRead", [] { return MeshoptViewsFile(300, 300, SixteenMiB, ZerosCompressed(SixteenMiB)); },
                    {}, 0, ""},
        // Two views read, each claiming the most elements a view may have, of 256 bytes, from bytes of
        // their own: 2 GiB from a few bytes.
        HostileCase{"MeshoptViewsClaimingMoreThanAModelFile",
                    [] { return MeshoptViewsFile(2, 2, std::size_t(MaxGmsCount), ZerosCompressed(16), false); }, {}, 1, TooMuch},
        // 100 primitives over the same Draco grid of 448 x 448 points: 20 million vertices.
        HostileCase{"DracoStreamUnderManyPrimitives", [] { return SharedDracoFile(100, 448, 448); }, {}, 1,
                    "@in.glb: More than 4194304 vertices, beyond what the program reads."},
        // 100 channels over one sampler of 4,000,000 keys the file does not hold: read once.
        HostileCase{"AnimationChannelsOverOneSparseSampler", [] { return SparseKeysFile(100, true); }, {"--animation", "Keys"}, 0, ""},
        // 100 channels each over a sampler of its own of 4,000,000 such keys: 6.4 GB of keys.
        HostileCase{"AnimationChannelsOverManySparseSamplers", [] { return SparseKeysFile(100, false); }, {"--animation", "Keys"}, 1,
                    TooMuch},
        // 100 morph targets of 4,000,000 vertices, all one accessor the file does not hold: each target
        // is kept apart, 4.8 GB.
        HostileCase{"MorphTargetsOverOneSparseAccessor", [] { return SparseTargetsFile(100); }, {}, 1, TooMuch},
        // A million seconds at 64 frames a second.
        HostileCase{"AnimationOfMillionsOfFrames", [] { return LongAnimationFile(1e6f); }, {"--animation", "Long"}, 1,
                    "@in.glb: The animation \"Long\" gives 64000001 frames, more than the 4194304 the program reads; use "
                    "--fps or --frames."}),
    [](const auto& Info) { return std::string(Info.param.Name); });
// The bounds leave room for what a real model needs: a Draco mesh of 4,000,000 points, a strip of
// two columns and 3,999,998 triangles, converts, within what converting its vertices takes.
TEST(GltfDracoBounds, AMeshOfFourMillionPointsConverts)
{
    TempFolder folder;
    const std::string input = folder.Write("in.glb", SharedDracoFile(1, 2, 2000000));
    const ToolRun run = RunToolWithin({"to-gms", folder.Path("out.gms"), input}, 2048, 300);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "wrote " + folder.Path("out.gms") + ": 1 frame, no texture coordinates\n");
}
}  // namespace
