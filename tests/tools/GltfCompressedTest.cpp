// walkthrough-model to-gms on compressed glTF files, written by the tests with Draco's and
// meshoptimizer's own encoders from our own models: each converts to the model its uncompressed copy
// converts to, within what the file's quantization keeps; compressed data that is not whole or not
// what the extension allows is refused with the file, and nothing is written.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <stdexcept>

#include <filesystem>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "tests/models/Fixtures.h"
#include "tests/tools/GltfFixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "samples/GltfCompression.h"
#include "samples/GltfSamples.h"

namespace {
namespace fs = std::filesystem;

// How far the compressed copy's numbers may lie from the uncompressed ones': in each coordinate of
// a vertex, of a unit normal, and of a texture coordinate.
struct TTolerance {
    double Position = 0, Normal = 0, TexCoord = 0;
};

// The largest extent of the positions' bounding box, which Draco quantizes over, and the largest
// coordinate, which sets meshopt's exponent.
struct TPositionRange {
    double Extent = 0, Largest = 0;
};

TPositionRange PositionRange(const tinygltf::Model& Model)
{
    TPositionRange range;
    for (const tinygltf::Mesh& mesh : Model.meshes)
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            const tinygltf::Accessor& positions = Model.accessors.at(std::size_t(primitive.attributes.at("POSITION")));
            for (std::size_t c = 0; c < 3; ++c) {
                range.Extent = std::max(range.Extent, positions.maxValues.at(c) - positions.minValues.at(c));
                range.Largest = std::max({range.Largest, std::abs(positions.maxValues[c]), std::abs(positions.minValues[c])});
            }
        }
    return range;
}

// Floats' own rounding in posing and writing, on models of a few units.
constexpr double FloatSlack = 1e-6;

// A unit vector from octahedral coordinates each off by at most Step: the coordinates place a point of
// the octahedron |x| + |y| + |z| = 1 off by at most sqrt(6) Step, and scaling it to unit length (at
// least 1 / sqrt(3) long) moves it at most sqrt(3) times that. Written to a file's normalized integers
// and scaled to unit length again, the error at most doubles.
double OctahedralError(double Step) { return 2 * std::sqrt(18.0) * Step; }

// Draco quantizes positions to Bits over the largest extent of their box and texture coordinates over
// theirs; a posed vertex moves with rigid turns and weights that sum to one, so its error stays within
// that of the vector, sqrt(3) times the error of a coordinate. Normals are octahedral, their
// coordinates from -1 to 1 in 2^Bits - 1 steps.
TTolerance DracoTolerance(const tinygltf::Model& Model, const TDracoSettings& Settings, double TexCoordExtent)
{
    const double positionStep = PositionRange(Model).Extent / (std::exp2(Settings.PositionBits) - 1);
    return {std::sqrt(3.0) * positionStep / 2 + FloatSlack, OctahedralError(1 / (std::exp2(Settings.NormalBits) - 1)),
            TexCoordExtent / (std::exp2(Settings.TexCoordBits) - 1) / 2 + FloatSlack};
}

// meshopt's exponential filter keeps Bits of mantissa for the largest coordinate, so a coordinate is
// off by at most Largest / (2^(Bits - 1) - 1); its octahedral filter quantizes the coordinates to Bits
// signed, and the decoder writes the unit vector in normalized bytes or shorts; texture coordinates
// are kept exactly.
TTolerance MeshoptTolerance(const tinygltf::Model& Model, const TMeshoptSettings& Settings)
{
    const double position = PositionRange(Model).Largest / (std::exp2(Settings.PositionBits - 1) - 1);
    const double storage = Settings.NormalBits <= 8 ? 1.0 / 127 : 1.0 / 32767;
    return {std::sqrt(3.0) * position + FloatSlack,
            OctahedralError(1 / (std::exp2(Settings.NormalBits - 1) - 1) / 2) + std::sqrt(3.0) * storage, FloatSlack};
}

// A 5 x 5 grid in the xy plane facing +z, with texture coordinates over it; its morph target lifts the
// middle vertex by 2 and its neighbours by 1, and the animation "Rise" takes the target's weight from
// 0 to 1 in a second.
tinygltf::Model RisingGridGltf()
{
    std::vector<float> positions, normals, texCoords, lift;
    std::vector<std::uint32_t> indices;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            positions.insert(positions.end(), {float(x), float(y), 0});
            normals.insert(normals.end(), {0, 0, 1});
            texCoords.insert(texCoords.end(), {float(x) / 4, float(y) / 4});
            const int distance = std::abs(x - 2) + std::abs(y - 2);
            lift.insert(lift.end(), {0, 0, distance == 0 ? 2.0f : distance == 1 ? 1.0f : 0.0f});
        }
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) {
            const std::uint32_t a = y * 5 + x;
            indices.insert(indices.end(), {a, a + 1, a + 6, a, a + 6, a + 5});
        }
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Grid", positions, normals, texCoords, indices);
    std::map<std::string, int> target;
    target["POSITION"] = AddFloatAccessor(model, lift, TINYGLTF_TYPE_VEC3);
    model.meshes[std::size_t(mesh)].primitives[0].targets.push_back(target);
    model.meshes[std::size_t(mesh)].weights.assign(1, 0.0);
    AddGltfChannel(model, "Rise", AddGltfNode(model, mesh), "weights", {0, 0.5f, 1}, {0, 0.5f, 1});
    return model;
}

// A triangle turning about z by a quarter turn in a second, in nine keys.
tinygltf::Model TurningTriangleGltf()
{
    tinygltf::Model model = NewGltf();
    const int node = AddGltfNode(model, AddGltfMesh(model, "Triangle", {1, 0, 0, 0, 1, 0, -1, -1, 0}, {}, {}, {0, 1, 2}));
    std::vector<float> times, rotations;
    for (int k = 0; k <= 8; ++k) {
        const double half = std::numbers::pi / 4 * k / 8 / 2;
        times.push_back(float(k) / 8);
        rotations.insert(rotations.end(), {0, 0, float(std::sin(half)), float(std::cos(half))});
    }
    AddGltfChannel(model, "Turn", node, "rotation", times, rotations);
    return model;
}

// The quaternion filter keeps Bits for the three smallest components (scaled by sqrt(2) into -1..1),
// so each is off by at most 1 / (2^(Bits - 1) - 1) / 2 / sqrt(2), and the largest, made from them, by
// at most three times as much over its size of at least a half; written to normalized shorts, each
// gains 1/32767 more. A turn so off moves a point at distance 1 by at most twice the quaternion's
// error.
double QuaternionFilterError(int Bits)
{
    const double component = 1 / (std::exp2(Bits - 1) - 1) / 2 / std::sqrt(2.0) + 1.0 / 32767;
    return 2 * std::sqrt(3 * component * component + 36 * component * component);
}

// A square of two triangles in the xy plane whose positions are a sparse accessor without a buffer
// view: every vertex a substitute for the zeros it starts from. With Normals, its normals face +z.
tinygltf::Model SparseSquareGltf(bool Normals)
{
    tinygltf::Model model = NewGltf();
    const std::vector<float> corners = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
    const int mesh = AddGltfMesh(model, "Square", corners, Normals ? std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1} : std::vector<float>{},
                                 {}, {0, 1, 2, 0, 2, 3});
    const int substituted = AddUnsignedAccessor(model, {0, 1, 2, 3}, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    tinygltf::Accessor& positions = model.accessors.at(std::size_t(model.meshes[std::size_t(mesh)].primitives[0].attributes.at("POSITION")));
    positions.sparse.isSparse = true;
    positions.sparse.count = 4;
    // Each member set: tinygltf before 2.9 leaves the sparse offsets uninitialized.
    positions.sparse.indices.bufferView = model.accessors[std::size_t(substituted)].bufferView;
    positions.sparse.indices.byteOffset = 0;
    positions.sparse.indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    positions.sparse.values.bufferView = positions.bufferView;
    positions.sparse.values.byteOffset = 0;
    positions.bufferView = -1;
    AddGltfNode(model, mesh);
    return model;
}

std::string Converted(const TempFolder& Folder, const std::string& Name, const std::string& File, const std::vector<std::string>& Options)
{
    std::vector<std::string> arguments = {"to-gms", Folder.Path(Name + ".gms"), Folder.Write(Name, File)};
    arguments.insert(arguments.end(), Options.begin(), Options.end());
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.Status, 0) << Name << ": " << run.Err;
    return Folder.Path(Name + ".gms");
}

bool Within(const TVector3f& A, const TVector3f& B, double Tolerance)
{
    return std::abs(double(A.X) - B.X) <= Tolerance && std::abs(double(A.Y) - B.Y) <= Tolerance &&
           std::abs(double(A.Z) - B.Z) <= Tolerance;
}

double Length(double X, double Y, double Z) { return std::sqrt(X * X + Y * Y + Z * Z); }

// The reference vertex of each vertex of Compressed, from the first frame: the one it lies on with its
// normal and texture coordinate (Draco's edgebreaker orders vertices anew). Fails when one has none
// or two share one.
std::vector<std::size_t> MatchVertices(const TGmsModel& Reference, const TGmsModel& Compressed, const TTolerance& Tolerance)
{
    const TGmsFrame& reference = Reference.Frames.at(0);
    const TGmsFrame& compressed = Compressed.Frames.at(0);
    std::vector<std::size_t> match(compressed.Vertices.size(), reference.Vertices.size());
    std::vector<bool> taken(reference.Vertices.size());
    for (std::size_t i = 0; i < compressed.Vertices.size(); ++i) {
        double nearest = INFINITY;
        for (std::size_t j = 0; j < reference.Vertices.size(); ++j) {
            const bool textured = !Reference.TexVertices.empty();
            if (taken[j] || !Within(compressed.Vertices[i], reference.Vertices[j], Tolerance.Position) ||
                !Within(compressed.VertexNormals[i], reference.VertexNormals[j], Tolerance.Normal) ||
                (textured && !Within(Compressed.TexVertices.at(i), Reference.TexVertices[j], Tolerance.TexCoord)))
                continue;
            const TVector3f& a = compressed.Vertices[i];
            const TVector3f& b = reference.Vertices[j];
            const double distance = Length(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
            if (distance < nearest) nearest = distance, match[i] = j;
        }
        if (match[i] == reference.Vertices.size()) {
            ADD_FAILURE() << "vertex " << i << " of the compressed copy matches no vertex of the uncompressed one";
            return {};
        }
        taken[match[i]] = true;
    }
    return match;
}

// The corners of Face renumbered by Match and turned to start from the smallest.
TFace Canonical(const TFace& Face, const std::vector<std::size_t>& Match)
{
    std::int32_t c[3] = {std::int32_t(Match[std::size_t(Face.A)]), std::int32_t(Match[std::size_t(Face.B)]),
                         std::int32_t(Match[std::size_t(Face.C)])};
    const int first = int(std::min_element(c, c + 3) - c);
    return {c[first], c[(first + 1) % 3], c[(first + 2) % 3]};
}

// How far a triangle's unit normal may turn when each corner is off by Position in each coordinate:
// its edges are off by 2 sqrt(3) Position, their cross product by that much times the edges' lengths,
// and the unit normal by twice the cross product's error over its length.
double FaceNormalTolerance(const TGmsFrame& Frame, const TFace& Face, double Position)
{
    const TVector3f &a = Frame.Vertices[std::size_t(Face.A)], &b = Frame.Vertices[std::size_t(Face.B)],
                    &c = Frame.Vertices[std::size_t(Face.C)];
    const double u[3] = {double(b.X) - a.X, double(b.Y) - a.Y, double(b.Z) - a.Z};
    const double v[3] = {double(c.X) - a.X, double(c.Y) - a.Y, double(c.Z) - a.Z};
    const double cross = Length(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
    const double edge = 2 * std::sqrt(3.0) * Position;
    const double error = edge * (Length(u[0], u[1], u[2]) + Length(v[0], v[1], v[2])) + edge * edge;
    return 2 * error / cross + FloatSlack;
}

// Every frame of Compressed against Reference, vertex by matched vertex and face by matched face.
void ExpectSameModel(const TGmsModel& Reference, const TGmsModel& Compressed, const TTolerance& Tolerance)
{
    ASSERT_EQ(Compressed.Frames.size(), Reference.Frames.size());
    ASSERT_EQ(Compressed.TexturePresent, Reference.TexturePresent);
    ASSERT_EQ(Compressed.Frames.at(0).Vertices.size(), Reference.Frames.at(0).Vertices.size());
    const std::vector<std::size_t> match = MatchVertices(Reference, Compressed, Tolerance);
    ASSERT_FALSE(match.empty());
    std::vector<std::size_t> identity(match.size());
    std::iota(identity.begin(), identity.end(), 0);
    for (std::size_t k = 0; k < Reference.Frames.size(); ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const TGmsFrame& reference = Reference.Frames[k];
        const TGmsFrame& compressed = Compressed.Frames[k];
        int wrong = 0;
        for (std::size_t i = 0; i < match.size() && wrong < 5; ++i) {
            const TVector3f &p = compressed.Vertices[i], &q = reference.Vertices[match[i]];
            const TVector3f &n = compressed.VertexNormals[i], &m = reference.VertexNormals[match[i]];
            if (!Within(p, q, Tolerance.Position) || !Within(n, m, Tolerance.Normal)) {
                ++wrong;
                ADD_FAILURE() << "vertex " << i << " at (" << p.X << ", " << p.Y << ", " << p.Z << "), normal (" << n.X << ", "
                              << n.Y << ", " << n.Z << "); uncompressed (" << q.X << ", " << q.Y << ", " << q.Z << "), normal ("
                              << m.X << ", " << m.Y << ", " << m.Z << ")";
            }
        }
        std::map<std::array<std::int32_t, 3>, std::size_t> faces;
        for (std::size_t f = 0; f < reference.Faces.size(); ++f) {
            const TFace face = Canonical(reference.Faces[f], identity);
            faces[{face.A, face.B, face.C}] = f;
        }
        ASSERT_EQ(compressed.Faces.size(), reference.Faces.size());
        for (std::size_t f = 0; f < compressed.Faces.size() && wrong < 5; ++f) {
            const TFace face = Canonical(compressed.Faces[f], match);
            const auto found = faces.find({face.A, face.B, face.C});
            if (found == faces.end()) {
                ++wrong;
                ADD_FAILURE() << "face " << f << " of the compressed copy is no face of the uncompressed one";
                continue;
            }
            const double tolerance = FaceNormalTolerance(reference, reference.Faces[found->second], Tolerance.Position);
            if (!Within(compressed.FaceNormals[f], reference.FaceNormals[found->second], tolerance)) {
                ++wrong;
                ADD_FAILURE() << "face " << f << "'s normal is off by more than " << tolerance;
            }
        }
    }
}

struct CompressedCase {
    const char* Name;
    std::function<tinygltf::Model()> Model;
    // The compressed file of the model, and what its quantization keeps.
    std::function<std::string(const tinygltf::Model&)> Compress;
    std::function<TTolerance(const tinygltf::Model&)> Tolerance;
    std::vector<std::string> Options;
    const char* File;  // the compressed file's name
};

void PrintTo(const CompressedCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GltfCompressed : public testing::TestWithParam<CompressedCase> {};

TEST_P(GltfCompressed, ConvertsToTheModelOfItsUncompressedCopyWithinItsQuantization)
{
    TempFolder folder;
    const CompressedCase& c = GetParam();
    const tinygltf::Model model = c.Model();
    const TGmsModel reference = LoadModel(Converted(folder, "plain.glb", GltfFileBytes(model, true, [](nlohmann::json&) {}), c.Options));
    const TGmsModel compressed = LoadModel(Converted(folder, c.File, c.Compress(model), c.Options));
    ExpectSameModel(reference, compressed, c.Tolerance(model));
}

const TDracoSettings DracoDefaults;
const TDracoSettings DracoInOrder = {11, 8, 10, true};
const TMeshoptSettings MeshoptDefaults;
const TMeshoptSettings MeshoptFine = {20, 16, 16};
const TMeshoptSettings MeshoptRotationsKept = {16, 8, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfCompressed,
    testing::Values(
        // The walking figure: skinned, textured, two bones down each limb.
        CompressedCase{"WalkerDraco", WalkerGltf, [](const tinygltf::Model& M) { return DracoCompressedFile(M, DracoDefaults, true); },
                       [](const tinygltf::Model& M) { return DracoTolerance(M, DracoDefaults, 1); },
                       {"--animation", "Walk", "--fps", "8", "--z-up"}, "walker-draco.glb"},
        CompressedCase{"WalkerMeshopt", WalkerGltf,
                       [](const tinygltf::Model& M) { return MeshoptCompressedFile(M, MeshoptRotationsKept, true); },
                       [](const tinygltf::Model& M) { return MeshoptTolerance(M, MeshoptRotationsKept); },
                       {"--animation", "Walk", "--fps", "8", "--z-up"}, "walker-meshopt.glb"},
        CompressedCase{"WalkerMeshoptFine", WalkerGltf,
                       [](const tinygltf::Model& M) { return MeshoptCompressedFile(M, MeshoptFine, false); },
                       [](const tinygltf::Model& M) {
                           // Three turned joints from the hips to a foot or from the spine to a hand,
                           // each point within 1.75 of each of them.
                           TTolerance tolerance = MeshoptTolerance(M, MeshoptFine);
                           tolerance.Position += 3 * 1.75 * QuaternionFilterError(MeshoptFine.RotationBits);
                           return tolerance;
                       },
                       {"--animation", "Walk", "--fps", "8"}, "walker-meshopt.gltf"},
        // Morph targets, not compressed by Draco, beside vertices kept in order.
        CompressedCase{"RisingGridDraco", RisingGridGltf, [](const tinygltf::Model& M) { return DracoCompressedFile(M, DracoInOrder, false); },
                       [](const tinygltf::Model& M) { return DracoTolerance(M, DracoInOrder, 1); }, {"--animation", "Rise", "--fps", "4"},
                       "grid-draco.gltf"},
        CompressedCase{"RisingGridMeshopt", RisingGridGltf,
                       [](const tinygltf::Model& M) { return MeshoptCompressedFile(M, MeshoptDefaults, false); },
                       [](const tinygltf::Model& M) {
                           // The target's lift of at most 2 is filtered too.
                           TTolerance tolerance = MeshoptTolerance(M, MeshoptDefaults);
                           tolerance.Position += 2 / (std::exp2(MeshoptDefaults.PositionBits - 1) - 1);
                           return tolerance;
                       },
                       {"--animation", "Rise", "--fps", "4"}, "grid-meshopt.gltf"},
        CompressedCase{"TurningTriangleMeshopt", TurningTriangleGltf,
                       [](const tinygltf::Model& M) { return MeshoptCompressedFile(M, MeshoptDefaults, true); },
                       [](const tinygltf::Model& M) {
                           // Its corners lie within sqrt(2) of the axis.
                           TTolerance tolerance = MeshoptTolerance(M, MeshoptDefaults);
                           tolerance.Position += std::sqrt(2.0) * QuaternionFilterError(MeshoptDefaults.RotationBits);
                           return tolerance;
                       },
                       {"--animation", "Turn", "--fps", "16"}, "triangle-meshopt.glb"},
        // Sparse positions stay outside the Draco data, which then holds the triangles alone (its
        // attributes {}, as gltf-transform writes them) or with the normals.
        CompressedCase{"SparsePositionsBesideDracoTriangles", [] { return SparseSquareGltf(false); },
                       [](const tinygltf::Model& M) { return DracoCompressedFile(M, DracoDefaults, false); },
                       [](const tinygltf::Model& M) { return DracoTolerance(M, DracoDefaults, 1); }, {}, "square-draco.gltf"},
        CompressedCase{"SparsePositionsBesideDracoNormals", [] { return SparseSquareGltf(true); },
                       [](const tinygltf::Model& M) { return DracoCompressedFile(M, DracoDefaults, true); },
                       [](const tinygltf::Model& M) { return DracoTolerance(M, DracoDefaults, 1); }, {}, "square-draco.glb"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct CompressedRefusal {
    const char* Name;
    // The compressed file as ".gltf" text, and the change to its JSON that spoils it.
    std::function<std::string()> File;
    std::function<void(nlohmann::json&)> Change;
    std::string Error;  // "@" stands for the folder
};

void PrintTo(const CompressedRefusal& Case, std::ostream* Out) { *Out << Case.Name; }

std::string GridMeshopt() { return MeshoptCompressedFile(RisingGridGltf(), MeshoptDefaults, false); }
std::string GridDraco() { return DracoCompressedFile(RisingGridGltf(), DracoInOrder, false); }

// The first buffer view compressed by meshopt, and the one the Draco data is in.
nlohmann::json& MeshoptView(nlohmann::json& Json)
{
    for (nlohmann::json& view : Json["bufferViews"])
        if (view.contains("extensions")) return view["extensions"]["EXT_meshopt_compression"];
    throw std::logic_error("no compressed view");
}
nlohmann::json& DracoData(nlohmann::json& Json) { return Json["meshes"][0]["primitives"][0]["extensions"]["KHR_draco_mesh_compression"]; }

class GltfCompressedRefused : public testing::TestWithParam<CompressedRefusal> {};

TEST_P(GltfCompressedRefused, WithAMessageNamingTheFileAndNothingIsWritten)
{
    TempFolder folder;
    nlohmann::json json = nlohmann::json::parse(GetParam().File());
    GetParam().Change(json);
    const ToolRun run = RunTool({"to-gms", folder.Path("out.gms"), folder.Write("in.gltf", json.dump()), "--animation", "0"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: " + GetParam().Error + "\n"));
    EXPECT_FALSE(fs::exists(folder.Path("out.gms")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfCompressedRefused,
    testing::Values(
        // View 0 holds the compressed bytes; view 1, the first that they decode into, the grid's
        // positions: 25 vertices of 12 bytes.
        CompressedRefusal{"MeshoptBytesBeyondTheirBuffer", GridMeshopt, [](nlohmann::json& J) { MeshoptView(J)["byteLength"] = 1 << 20; },
                          "@in.gltf: The compressed buffer view 1 reaches beyond its buffer."},
        CompressedRefusal{"MeshoptMoreElementsThanTheBytesHold", GridMeshopt, [](nlohmann::json& J) { MeshoptView(J)["count"] = 250; },
                          "@in.gltf: The compressed buffer view 1 cannot be decoded."},
        CompressedRefusal{"MeshoptBytesCutShort", GridMeshopt,
                          [](nlohmann::json& J) { MeshoptView(J)["byteLength"] = MeshoptView(J)["byteLength"].get<int>() - 8; },
                          "@in.gltf: The compressed buffer view 1 cannot be decoded."},
        CompressedRefusal{"MeshoptUnknownMode", GridMeshopt, [](nlohmann::json& J) { MeshoptView(J)["mode"] = "POINTS"; },
                          "@in.gltf: The compressed buffer view 1 has the unknown mode \"POINTS\""},
        CompressedRefusal{"MeshoptStrideNotInFours", GridMeshopt, [](nlohmann::json& J) { MeshoptView(J)["byteStride"] = 6; },
                          "@in.gltf: The compressed buffer view 1 has a byteStride of 6, which its mode does not allow."},
        CompressedRefusal{"MeshoptQuaternionsOnVertices", GridMeshopt, [](nlohmann::json& J) { MeshoptView(J)["filter"] = "QUATERNION"; },
                          "@in.gltf: The compressed buffer view 1 has the filter QUATERNION on elements it is not made for."},
        CompressedRefusal{"DracoDataCutShort", GridDraco,
                          [](nlohmann::json& J) {
                              nlohmann::json& view = J["bufferViews"][DracoData(J)["bufferView"].get<int>()];
                              view["byteLength"] = view["byteLength"].get<int>() / 2;
                          },
                          "@in.gltf: The Draco-compressed mesh \"Grid\", primitive 0 cannot be decoded."},
        CompressedRefusal{"DracoAttributeMissing", GridDraco, [](nlohmann::json& J) { DracoData(J)["attributes"]["NORMAL"] = 9; },
                          "@in.gltf: The Draco-compressed mesh \"Grid\", primitive 0 has no Draco attribute for its NORMAL."},
        CompressedRefusal{"DracoVerticesUnlikeItsAccessors", GridDraco,
                          [](nlohmann::json& J) {
                              J["accessors"][J["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>()]["count"] = 24;
                          },
                          "@in.gltf: The Draco-compressed mesh \"Grid\", primitive 0 has 25 vertices where the accessor of its "
                          "POSITION has 24."}),
    [](const auto& Info) { return std::string(Info.param.Name); });
}  // namespace
