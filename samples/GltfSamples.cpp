/*
 * Builds small animated glTF models in memory and turns them into file bytes: a textured walking
 * figure and a plain tube with a chain of bones. A model starts in NewGltf, which gives it the
 * single buffer that every later step appends to; the accessor helpers add their bytes there
 * through AppendView and hand back indices, by which meshes, skins and animations refer to them.
 * Both builders add the mesh first, then the joint nodes from index 0, then the scene, then the
 * animations, and the indices written along the way depend on that order. The writers at the end
 * take a finished model and leave it unchanged.
 */
#include "samples/GltfSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "assets/Png.h"

namespace {
constexpr double Pi = std::numbers::pi;

// Views start on four-byte boundaries, as glTF asks of vertex data.
int AppendView(tinygltf::Model& Model, const void* Bytes, std::size_t Size)
{
    // Buffer 0 must exist already, as it does in a model from NewGltf.
    std::vector<unsigned char>& data = Model.buffers[0].data;
    // Rounds the end up to a multiple of four before the view starts: 13 bytes become 16, the new
    // ones zero, and the view's offset is 16. The padding belongs to no view, since byteLength
    // counts only Size.
    data.resize((data.size() + 3) / 4 * 4);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = Size;
    const auto* bytes = static_cast<const unsigned char*>(Bytes);
    data.insert(data.end(), bytes, bytes + Size);
    Model.bufferViews.push_back(view);
    return int(Model.bufferViews.size()) - 1;
}

// A unit quaternion in glTF's order x, y, z, w, for an axis that must have length 1. Degrees * Pi
// / 360 is half the angle in radians: 90 degrees about x gives sin and cos of 45 degrees, so
// (0.707, 0, 0, 0.707).
std::vector<double> Quaternion(double AxisX, double AxisY, double AxisZ, double Degrees)
{
    const double half = Degrees * Pi / 360;
    return {AxisX * std::sin(half), AxisY * std::sin(half), AxisZ * std::sin(half), std::cos(half)};
}

// A skinned mesh, vertex by vertex (four joints and weights each), and its triangles.
struct TSkinnedGeometry {
    // All arrays describe the same vertices in the same order: three floats each in Positions and
    // Normals, two in TexCoords when it is filled, four entries each in Weights and Joints.
    std::vector<float> Positions, Normals, TexCoords, Weights;  // TexCoords may be empty
    // Joints holds positions in the skin's joint list, not node indices. The two agree here
    // because both builders make the joints the first nodes of the model.
    std::vector<std::uint32_t> Joints, Indices;
};

// Gives each attribute an accessor and a view of its own and returns the mesh's index. A Material
// of -1 is tinygltf's value for no material.
int AddSkinnedMesh(tinygltf::Model& Model, const std::string& Name, const TSkinnedGeometry& Geometry, int Material)
{
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = Material;
    primitive.attributes["POSITION"] = AddFloatAccessor(Model, Geometry.Positions, TINYGLTF_TYPE_VEC3);
    primitive.attributes["NORMAL"] = AddFloatAccessor(Model, Geometry.Normals, TINYGLTF_TYPE_VEC3);
    // Without texture coordinates the attribute is left out altogether, rather than pointing to an
    // accessor with a count of zero.
    if (!Geometry.TexCoords.empty())
        primitive.attributes["TEXCOORD_0"] = AddFloatAccessor(Model, Geometry.TexCoords, TINYGLTF_TYPE_VEC2);
    // Joint numbers are stored as 16-bit values, so they must stay below 65536.
    primitive.attributes["JOINTS_0"] =
        AddUnsignedAccessor(Model, Geometry.Joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    primitive.attributes["WEIGHTS_0"] = AddFloatAccessor(Model, Geometry.Weights, TINYGLTF_TYPE_VEC4);
    primitive.indices = AddUnsignedAccessor(Model, Geometry.Indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    tinygltf::Mesh mesh;
    mesh.name = Name;
    mesh.primitives.push_back(primitive);
    Model.meshes.push_back(mesh);
    return int(Model.meshes.size()) - 1;
}

// The inverse bind matrix of a joint at (X, Y, Z) that is not turned: a move back to the origin.
std::vector<float> MoveBack(double X, double Y, double Z)
{
    // glTF stores matrices column by column, so the translation is in elements 12 to 14 of the 16.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(-X), float(-Y), float(-Z), 1};
}

// The default scene: the skeleton from RootJoint, and a node showing mesh 0 with skin 0.
void AddSkinnedScene(tinygltf::Model& Model, int RootJoint)
{
    // Call this once mesh 0, skin 0 and all the joint nodes are in the model: the node added here
    // takes the next free index, and added earlier it would push the joints off the indices that
    // the skin and the animations use.
    tinygltf::Node shown;
    shown.name = Model.meshes[0].name;
    shown.mesh = 0;
    shown.skin = 0;
    Model.nodes.push_back(shown);
    tinygltf::Scene scene;
    // The mesh's node is a second root beside the skeleton, not a child of it, because a skinned
    // mesh is placed by its joints.
    scene.nodes = {RootJoint, int(Model.nodes.size()) - 1};
    Model.scenes.push_back(scene);
    Model.defaultScene = 0;
}

// ---- the walking figure ---------------------------------------------------------------------------

// The figure's mesh, built part by part, every vertex bound to up to two joints.
struct TBody : TSkinnedGeometry {

    // A cylinder around the vertical line at (X, Z) from Top down to Bottom, closed at both ends.
    // Radius(t) gives its radius at t from 0 (top) to 1 (bottom); Binding(y) the two joints and the
    // weight of the first. Texture: u across [U0, U1) around it, starting at the back so that the
    // middle of the range is at the front (+z, where glTF models face), v down it.
    template <class RadiusAt, class BindingAt>
    void AddCylinder(double X, double Z, double Top, double Bottom, RadiusAt Radius, BindingAt Binding, double U0, double U1)
    {
        // Each call adds 9 rings of 13 vertices and two caps of 14, so 145 vertices, and 648
        // indices.
        constexpr int Around = 12, Along = 8;
        // Appends one vertex to every array at once, which keeps them in step, and returns its
        // index. The normal may come in at any length but zero. The binding depends on the height
        // alone, so a whole ring bends together.
        const auto vertex = [&](double Px, double Py, double Pz, double Nx, double Ny, double Nz, double U, double V) {
            Positions.insert(Positions.end(), {float(Px), float(Py), float(Pz)});
            const double length = std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz);
            Normals.insert(Normals.end(), {float(Nx / length), float(Ny / length), float(Nz / length)});
            TexCoords.insert(TexCoords.end(), {float(U), float(V)});
            const auto [first, second, weight] = Binding(Py);
            Joints.insert(Joints.end(), {first, second, 0, 0});
            Weights.insert(Weights.end(), {float(weight), float(1 - weight), 0, 0});
            return std::uint32_t(Positions.size() / 3 - 1);
        };
        // Indices count from the vertices already in the body, so several cylinders can share one
        // mesh.
        const std::uint32_t start = std::uint32_t(Positions.size() / 3);
        for (int j = 0; j <= Along; ++j) {
            const double t = double(j) / Along, y = Top + (Bottom - Top) * t, r = Radius(t);
            // The slope of the radius tilts the normal up or down.
            const double slope = (Radius(std::min(1.0, t + 0.01)) - Radius(std::max(0.0, t - 0.01))) /
                                 ((Bottom - Top) * (std::min(1.0, t + 0.01) - std::max(0.0, t - 0.01)));
            // One vertex more than there are segments: the first and last lie at the same place
            // but carry U0 and U1. With a shared vertex the last segment would run the texture
            // backwards across the whole range.
            for (int i = 0; i <= Around; ++i) {
                // Sine gives x and cosine z, so the angle Pi is the back (-z), and i = 6, half way
                // round, is the front.
                const double a = Pi + 2 * Pi * i / Around;
                // For a radius that changes with height, the outward normal is (sin a, -dr/dy, cos
                // a). The torso narrows from 0.17 to 0.13 over a height of 0.58, so the slope is
                // about 0.069 and its normals tilt slightly down.
                vertex(X + r * std::sin(a), y, Z + r * std::cos(a), std::sin(a), -slope, std::cos(a), U0 + (U1 - U0) * i / Around, t);
            }
        }
        for (int j = 0; j < Along; ++j)
            for (int i = 0; i < Around; ++i) {
                // a and b are neighbours on the upper ring, c and d the ones below them. Seen from
                // outside, a, c, b and b, c, d run counter-clockwise, which is glTF's front side.
                const std::uint32_t a = start + std::uint32_t(j * (Around + 1) + i), b = a + 1, c = a + Around + 1, d = c + 1;
                Indices.insert(Indices.end(), {a, c, b, b, c, d});
            }
        // The caps get vertices of their own, since their normals point straight up or down while
        // the side's vertices at the same places point outwards.
        for (const int end : {0, 1}) {
            const double y = end == 0 ? Top : Bottom, r = Radius(end), ny = end == 0 ? 1 : -1;
            const std::uint32_t centre = vertex(X, y, Z, 0, ny, 0, (U0 + U1) / 2, end);
            // Must be read after the centre has been added, as the rim's vertices follow it.
            const std::uint32_t rim = std::uint32_t(Positions.size() / 3);
            for (int i = 0; i <= Around; ++i) {
                const double a = Pi + 2 * Pi * i / Around;
                vertex(X + r * std::sin(a), y, Z + r * std::cos(a), 0, ny, 0, U0 + (U1 - U0) * i / Around, end);
            }
            // The same order of rim vertices that is counter-clockwise from above is clockwise
            // from below, so the bottom cap swaps the last two.
            for (int i = 0; i < Around; ++i)
                if (end == 0) Indices.insert(Indices.end(), {centre, rim + std::uint32_t(i), rim + std::uint32_t(i + 1)});
                else Indices.insert(Indices.end(), {centre, rim + std::uint32_t(i + 1), rim + std::uint32_t(i)});
        }
    }
};

// The member order matters: AddCylinder unpacks it as first, second, weight. The second joint gets
// 1 - Weight, so the two always add up to 1.
struct TBinding {
    std::uint32_t First, Second;
    double Weight;  // of First
};

// Rigid above Joint - Blend, rigid below Joint + Blend, a linear blend between.
auto Bend(std::uint32_t Upper, std::uint32_t Lower, double JointY, double Blend)
{
    return [=](double Y) {
        // The weight of Upper is 1 from JointY + Blend upwards and 0 from JointY - Blend
        // downwards. For the elbow, at 0.22 with a blend of 0.05, a vertex at 0.245 gets (0.245 -
        // 0.17) / 0.1 = 0.75 of the upper arm. Blend must be above zero, as it divides.
        const double w = std::clamp((Y - (JointY - Blend)) / (2 * Blend), 0.0, 1.0);
        return TBinding{Upper, Lower, w};
    };
}

// The values serve as indices into JointPlaces, as node indices and as places in the skin's joint
// list, so a change of order must be made in JointPlaces too. A parent must come before its
// children: WalkerGltf adds each joint to its parent's node, which has to exist by then.
enum TJoint : std::uint32_t { Hips, Spine, Head, LeftThigh, LeftShin, RightThigh, RightShin, LeftArm, LeftForearm, RightArm, RightForearm, JointCount };

// Places are absolute within the figure, not relative to the parent; WalkerGltf subtracts the
// parent's place to get the node's translation.
struct TJointPlace {
    const char* Name;
    int Parent;
    double X, Y, Z;  // in the figure, at rest
};
constexpr TJointPlace JointPlaces[JointCount] = {
    {"Hips", -1, 0, 0, 0},           {"Spine", Hips, 0, 0.12, 0},      {"Head", Spine, 0, 0.6, 0},
    {"LeftThigh", Hips, 0.09, -0.03, 0}, {"LeftShin", LeftThigh, 0.09, -0.45, 0},
    {"RightThigh", Hips, -0.09, -0.03, 0}, {"RightShin", RightThigh, -0.09, -0.45, 0},
    {"LeftArm", Spine, 0.22, 0.5, 0},   {"LeftForearm", LeftArm, 0.22, 0.22, 0},
    {"RightArm", Spine, -0.22, 0.5, 0}, {"RightForearm", RightArm, -0.22, 0.22, 0}};

// Keys of a rotation about x over one second: Degrees(t).
template <class DegreesAt>
void AddSwing(tinygltf::Model& Model, tinygltf::Animation& Animation, int Node, int Times, DegreesAt Degrees, int Keys)
{
    // Degrees is sampled at t from 0 to 1 whatever the length of the clip; the real times are in
    // the accessor Times. That accessor must hold exactly Keys entries, and Keys must be at least
    // 2 because of the division by Keys - 1.
    std::vector<float> rotations;
    for (int k = 0; k < Keys; ++k)
        for (const double q : Quaternion(1, 0, 0, Degrees(double(k) / (Keys - 1)))) rotations.push_back(float(q));
    tinygltf::AnimationSampler sampler;
    sampler.input = Times;
    sampler.output = AddFloatAccessor(Model, rotations, TINYGLTF_TYPE_VEC4);
    sampler.interpolation = "LINEAR";
    Animation.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    // A channel names its sampler by its index within the same animation, so the sampler is added
    // first.
    channel.sampler = int(Animation.samplers.size()) - 1;
    channel.target_node = Node;
    channel.target_path = "rotation";
    Animation.channels.push_back(channel);
}

int KeyTimes(tinygltf::Model& Model, int Keys, double Seconds)
{
    // Evenly spaced with both ends included: 17 keys over one second are 1/16 s apart. One
    // accessor can serve all the channels of a clip.
    std::vector<float> times;
    for (int k = 0; k < Keys; ++k) times.push_back(float(Seconds * k / (Keys - 1)));
    return AddFloatAccessor(Model, times, TINYGLTF_TYPE_SCALAR);
}

// The head's band (u 0 to 0.25, its front in the middle): hair over the top and the back, eyes in
// front. Then the shirt's stripes and the trousers' twill.
std::vector<std::vector<std::uint32_t>> WalkerPicture()
{
    // Colours are 0xRRGGBB, row 0 at the top. The columns match the u ranges given to AddCylinder:
    // 0 to 15 are u 0 to 0.25 (head), 16 to 47 are 0.25 to 0.75 (torso and arms), and 48 to 63 are
    // the rest (legs).
    constexpr int Size = 64;
    std::vector<std::vector<std::uint32_t>> rows(Size, std::vector<std::uint32_t>(Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Rows past 58 lie inside the neck; hair there keeps the face's colour off the crown,
            // where the picture repeats.
            const bool hair = x < 16 && (((y < 20 || x < 3 || x > 12) && y < 44) || y > 58);
            std::uint32_t colour;
            if (hair) colour = 0x5A3A1E;
            else if (x < 16) colour = 0xE8B890;                            // face and hands
            else if (x < 48) colour = (y / 4) % 2 ? 0x2060C0 : 0xF0F0F0;  // a striped shirt
            else colour = (x + y) % 8 < 4 ? 0x303848 : 0x404858;          // twill trousers
            rows[std::size_t(y)][std::size_t(x)] = colour;
        }
    // Both corners are included, so the first eye covers columns 5 and 6 and rows 25 to 28.
    const auto paint = [&](int X0, int Y0, int X1, int Y1, std::uint32_t Colour) {
        for (int y = Y0; y <= Y1; ++y)
            for (int x = X0; x <= X1; ++x) rows[std::size_t(y)][std::size_t(x)] = Colour;
    };
    // The front of the head is at u = 0.125, the line between columns 7 and 8. Columns 5 to 6 and
    // 9 to 10 lie evenly on either side of it.
    paint(5, 25, 6, 28, 0x301808);  // eyes
    paint(9, 25, 10, 28, 0x301808);
    return rows;
}
}  // namespace

tinygltf::Model NewGltf()
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "walkthrough's own samples";
    // The buffer that AppendView writes to; it has to be there before anything is added.
    model.buffers.emplace_back();
    return model;
}

int AddFloatAccessor(tinygltf::Model& Model, const std::vector<float>& Values, int Type)
{
    tinygltf::Accessor accessor;
    // The floats are copied as they lie in memory, so this counts on a little-endian machine, the
    // byte order of glTF.
    accessor.bufferView = AppendView(Model, Values.data(), Values.size() * sizeof(float));
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.type = Type;
    const std::size_t width = std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(Type)));
    // Values must hold whole elements: 36 floats as VEC3 are 12 elements.
    accessor.count = Values.size() / width;
    // glTF requires bounds on positions. Every VEC3 accessor gets them, normals included, since
    // the purpose of the values isn't known here.
    if (Type == TINYGLTF_TYPE_VEC3 && accessor.count > 0) {
        accessor.minValues.assign(Values.begin(), Values.begin() + 3);
        accessor.maxValues = accessor.minValues;
        // i % 3 picks the component, so x, y and z each get bounds of their own, starting from the
        // first element.
        for (std::size_t i = 0; i < Values.size(); ++i) {
            accessor.minValues[i % 3] = std::min<double>(accessor.minValues[i % 3], Values[i]);
            accessor.maxValues[i % 3] = std::max<double>(accessor.maxValues[i % 3], Values[i]);
        }
    }
    Model.accessors.push_back(accessor);
    return int(Model.accessors.size()) - 1;
}

int AddUnsignedAccessor(tinygltf::Model& Model, const std::vector<std::uint32_t>& Values, int Type, int ComponentType)
{
    std::vector<unsigned char> bytes;
    for (const std::uint32_t value : Values) {
        const std::size_t size = ComponentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 1 : ComponentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2 : 4;
        // Writes the low bytes first, whatever the machine's own order: 0x0102 as a short becomes
        // 02 01. Higher bytes are dropped, so each value must fit the component type.
        for (std::size_t b = 0; b < size; ++b) bytes.push_back(static_cast<unsigned char>(value >> (8 * b)));
    }
    tinygltf::Accessor accessor;
    accessor.bufferView = AppendView(Model, bytes.data(), bytes.size());
    accessor.componentType = ComponentType;
    accessor.type = Type;
    accessor.count = Values.size() / std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(Type)));
    Model.accessors.push_back(accessor);
    return int(Model.accessors.size()) - 1;
}

// For bytes that are not read through an accessor, such as a picture.
int AddBufferView(tinygltf::Model& Model, const std::vector<std::uint8_t>& Bytes)
{
    return AppendView(Model, Bytes.data(), Bytes.size());
}

std::vector<std::uint8_t> PngOf(const std::vector<std::vector<std::uint32_t>>& Rows)
{
    // The first row sets the width, so there must be at least one row, and all must be equally
    // long.
    TRgbaImage image(int(Rows.front().size()), int(Rows.size()));
    for (std::size_t y = 0; y < Rows.size(); ++y)
        for (std::size_t x = 0; x < Rows[y].size(); ++x) {
            std::uint8_t* p = &image.Bytes[(y * Rows[y].size() + x) * 4];
            // Splits 0xRRGGBB into bytes; the fourth makes every pixel opaque.
            p[0] = std::uint8_t(Rows[y][x] >> 16);
            p[1] = std::uint8_t(Rows[y][x] >> 8);
            p[2] = std::uint8_t(Rows[y][x]);
            p[3] = 255;
        }
    return EncodePng(image);
}

std::string GltfText(const tinygltf::Model& Model)
{
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);  // pictures are in buffer views or files of their own
    std::ostringstream text;
    // Indented text, not binary. The buffer's bytes go into the JSON as a data URI, which
    // GltfFileBytes removes again for a binary file.
    writer.WriteGltfSceneToStream(&Model, text, true, false);
    return text.str();
}

bool WriteGltf(const tinygltf::Model& Model, const std::string& Path)
{
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);
    // The ending alone decides the format, and its case counts: only ".glb" gives a binary file,
    // anything else JSON with the buffer embedded.
    const bool binary = Path.size() >= 4 && Path.compare(Path.size() - 4, 4, ".glb") == 0;
    return writer.WriteGltfSceneToFile(&Model, Path, false, true, true, binary);
}

// Writes the model as JSON, lets Change edit that JSON, and packs the result, so a file can hold
// things that tinygltf's model doesn't express. Change must be callable, as an empty function
// throws.
std::string GltfFileBytes(const tinygltf::Model& Model, bool Binary, const std::function<void(nlohmann::json&)>& Change)
{
    nlohmann::json json = nlohmann::json::parse(GltfText(Model));
    Change(json);
    if (!Binary) return json.dump();
    // In a binary file the first buffer has no URI, which is how glTF marks it as the one in the
    // BIN chunk. Only buffer 0 is packed, so Change must leave it in place.
    json["buffers"][0].erase("uri");
    std::string text = json.dump();
    // Chunks must end on four-byte boundaries, JSON filled up with spaces and binary data with
    // zeros: 101 characters become 104. The padding is part of the chunk's length.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    std::string binary(Model.buffers[0].data.begin(), Model.buffers[0].data.end());
    binary.resize((binary.size() + 3) / 4 * 4, '\0');
    const auto little32 = [](std::size_t Value) {
        std::string bytes;
        for (int b = 0; b < 4; ++b) bytes.push_back(char(Value >> (8 * b)));
        return bytes;
    };
    // The total of 28 is a 12-byte header and two chunk headers of 8 bytes each. The zero after
    // "BIN" is added as a string of its own because a literal would end at it.
    return "glTF" + little32(2) + little32(28 + text.size() + binary.size()) + little32(text.size()) + "JSON" + text +
           little32(binary.size()) + "BIN" + std::string(1, '\0') + binary;
}

tinygltf::Model WalkerGltf()
{
    tinygltf::Model model = NewGltf();
    TBody body;
    const auto round = [](double R) { return [R](double) { return R; }; };
    // Both slots name the same joint, the first with the whole weight, so the part moves as one
    // piece.
    const auto rigid = [](std::uint32_t Joint) { return [Joint](double) { return TBinding{Joint, Joint, 1}; }; };
    // Head, a rounded cylinder; torso, wider at the shoulders; arms and legs bending at elbows and knees.
    body.AddCylinder(0, 0, 0.85, 0.6, [](double t) { return 0.11 * std::sqrt(std::max(0.05, 1 - (2 * t - 1) * (2 * t - 1))) + 0.01; },
                     rigid(Head), 0, 0.25);
    body.AddCylinder(0, 0, 0.58, 0.0, [](double t) { return 0.17 - 0.04 * t; }, Bend(Spine, Hips, 0.1, 0.08), 0.25, 0.75);
    // The figure faces +z, so its left is at +x and side 1 is the left.
    for (const double side : {1.0, -1.0}) {
        const std::uint32_t arm = side > 0 ? LeftArm : RightArm, forearm = side > 0 ? LeftForearm : RightForearm;
        const std::uint32_t thigh = side > 0 ? LeftThigh : RightThigh, shin = side > 0 ? LeftShin : RightShin;
        body.AddCylinder(0.22 * side, 0, 0.52, -0.02, round(0.045), Bend(arm, forearm, 0.22, 0.05), 0.25, 0.75);
        body.AddCylinder(0.09 * side, 0, -0.02, -0.9, [](double t) { return 0.075 - 0.025 * t; }, Bend(thigh, shin, -0.45, 0.06),
                         0.75, 1.0);
    }

    tinygltf::Image image;
    image.name = "walker skin";
    image.mimeType = "image/png";
    image.bufferView = AddBufferView(model, PngOf(WalkerPicture()));
    model.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = 0;
    model.textures.push_back(texture);
    tinygltf::Material material;
    material.name = "Cloth";
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    model.materials.push_back(material);

    AddSkinnedMesh(model, "Walker", body, 0);

    // The joints, each placed relative to its parent; the inverse bind matrices undo their places.
    tinygltf::Skin skin;
    // Filled in the same order as skin.joints, since the matrix at a given place belongs to the
    // joint at that place.
    std::vector<float> inverseBinds;
    for (std::uint32_t j = 0; j < JointCount; ++j) {
        const TJointPlace& place = JointPlaces[j];
        tinygltf::Node node;
        node.name = place.Name;
        const TJointPlace* parent = place.Parent >= 0 ? &JointPlaces[place.Parent] : nullptr;
        // The left shin at y -0.45 under a thigh at -0.03 gets -0.42. No joint is turned at rest,
        // so these offsets add up to the absolute places that MoveBack undoes.
        node.translation = {place.X - (parent ? parent->X : 0), place.Y - (parent ? parent->Y : 0), place.Z - (parent ? parent->Z : 0)};
        model.nodes.push_back(node);
        if (parent) model.nodes[std::size_t(place.Parent)].children.push_back(int(j));
        skin.joints.push_back(int(j));
        const std::vector<float> inverse = MoveBack(place.X, place.Y, place.Z);
        inverseBinds.insert(inverseBinds.end(), inverse.begin(), inverse.end());
    }
    skin.inverseBindMatrices = AddFloatAccessor(model, inverseBinds, TINYGLTF_TYPE_MAT4);
    skin.skeleton = Hips;
    model.skins.push_back(skin);
    AddSkinnedScene(model, Hips);

    // With 17 keys the quarter points of the cycle, where the sines peak, fall on keys: T = 0.25
    // is key 4. The first and last keys agree, so the clip repeats without a jump.
    constexpr int Keys = 17;
    const int times = KeyTimes(model, Keys, 1.0);
    tinygltf::Animation walk;
    walk.name = "Walk";
    // A phase of 0.5 is the opposite swing. Each arm has the phase of the leg on the other side,
    // as people walk.
    const auto swing = [](double Amplitude, double Phase) {
        return [=](double T) { return Amplitude * std::sin(2 * Pi * (T + Phase)); };
    };
    // Cutting off the negative half lets the knee bend in one direction only, up to 35 degrees,
    // and keeps it straight for the other half of the cycle.
    const auto knee = [](double Phase) { return [=](double T) { return 35 * std::max(0.0, std::sin(2 * Pi * (T + Phase))); }; };
    AddSwing(model, walk, LeftThigh, times, swing(28, 0), Keys);
    AddSwing(model, walk, RightThigh, times, swing(28, 0.5), Keys);
    AddSwing(model, walk, LeftShin, times, knee(0.25), Keys);
    AddSwing(model, walk, RightShin, times, knee(0.75), Keys);
    AddSwing(model, walk, LeftArm, times, swing(22, 0.5), Keys);
    AddSwing(model, walk, RightArm, times, swing(22, 0), Keys);
    // A constant pose still needs a value for each key, because it shares the times of the other
    // channels. Negative angles about x turn a hanging limb forwards.
    AddSwing(model, walk, LeftForearm, times, [](double) { return -20.0; }, Keys);
    AddSwing(model, walk, RightForearm, times, [](double) { return -20.0; }, Keys);
    model.animations.push_back(walk);

    tinygltf::Animation idle;
    idle.name = "Idle";
    // Nine keys over two seconds, a quarter of a second apart. The sine still completes one cycle,
    // as AddSwing passes 0 to 1, and the nod peaks at 8 degrees after half a second.
    const int idleTimes = KeyTimes(model, 9, 2.0);
    AddSwing(model, idle, Head, idleTimes, [](double T) { return 8 * std::sin(2 * Pi * T); }, 9);
    model.animations.push_back(idle);
    return model;
}

// A tube of length 4 open at both ends, with (Rings + 1) * Segments vertices and 6 * Rings *
// Segments indices, so its size can be chosen freely. Rings, Segments and Bones must each be at
// least 1.
tinygltf::Model SkinnedTubeGltf(int Rings, int Segments, int Bones)
{
    tinygltf::Model model = NewGltf();
    TSkinnedGeometry tube;
    const double length = 4, radius = 0.3;
    for (int j = 0; j <= Rings; ++j) {
        const double y = length * j / Rings;
        // The two bones nearest, weighted by distance to their middles.
        const double along = std::clamp(y / length * Bones - 0.5, 0.0, double(Bones - 1));
        // Bone b has its middle at b + 0.5 bone lengths. With 4 bones, y = 2 gives along = 1.5, so
        // bones 1 and 2 get half each. At the top along is 3, but lower stops at 2, and w = 1
        // gives bone 3 everything. With a single bone both slots are 0.
        const auto lower = std::uint32_t(std::min(int(along), std::max(Bones - 2, 0)));
        const double w = std::clamp(along - lower, 0.0, 1.0);
        for (int i = 0; i < Segments; ++i) {
            const double a = 2 * Pi * i / Segments;
            tube.Positions.insert(tube.Positions.end(), {float(radius * std::sin(a)), float(y), float(radius * std::cos(a))});
            tube.Normals.insert(tube.Normals.end(), {float(std::sin(a)), 0, float(std::cos(a))});
            tube.Joints.insert(tube.Joints.end(), {lower, std::min(lower + 1, std::uint32_t(Bones - 1)), 0, 0});
            tube.Weights.insert(tube.Weights.end(), {float(1 - w), float(w), 0, 0});
        }
    }
    for (int j = 0; j < Rings; ++j)
        for (int i = 0; i < Segments; ++i) {
            // The remainder joins the last segment to the first vertex of the ring. No duplicate
            // vertex is needed at the seam, as the tube has no texture coordinates.
            const auto at = [&](int J, int I) { return std::uint32_t(J * Segments + (I % Segments)); };
            tube.Indices.insert(tube.Indices.end(), {at(j, i), at(j, i + 1), at(j + 1, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i)});
        }
    AddSkinnedMesh(model, "Tube", tube, -1);

    tinygltf::Skin skin;
    std::vector<float> inverseBinds;
    const double bone = length / Bones;
    for (int b = 0; b < Bones; ++b) {
        tinygltf::Node node;
        node.name = "Bone" + std::to_string(b);
        // Every bone but the first sits one bone length above its parent, so bone b is at b *
        // bone, the place its inverse bind matrix takes back.
        node.translation = {0, b == 0 ? 0.0 : bone, 0};
        // The child is named before its node exists, which works because bone b is always node b.
        if (b + 1 < Bones) node.children.push_back(b + 1);
        model.nodes.push_back(node);
        skin.joints.push_back(b);
        const std::vector<float> inverse = MoveBack(0, bone * b, 0);
        inverseBinds.insert(inverseBinds.end(), inverse.begin(), inverse.end());
    }
    skin.inverseBindMatrices = AddFloatAccessor(model, inverseBinds, TINYGLTF_TYPE_MAT4);
    model.skins.push_back(skin);
    AddSkinnedScene(model, 0);

    constexpr int Keys = 9;
    const int times = KeyTimes(model, Keys, 1.0);
    tinygltf::Animation bend;
    bend.name = "Bend";
    // Each bone runs one radian ahead of the one before, so the bend travels along the tube as a
    // wave. Whole turns of the sine make the last key equal the first.
    for (int b = 0; b < Bones; ++b)
        AddSwing(model, bend, b, times, [b](double T) { return 12 * std::sin(2 * Pi * T + b); }, Keys);
    model.animations.push_back(bend);
    return model;
}
