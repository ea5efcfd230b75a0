/*
 * Converts one scene of a glTF file into GMS text, one object section for each frame, and can also
 * describe a file without converting it. ReadScene gathers the scene's primitives into one shared
 * numbering of vertices, faces and texture coordinates, which stays the same for the whole
 * conversion. For each time, GmsFromGltf takes the rest transforms, applies the animation and has
 * Pose rewrite the frame's vertices and normals before the section is written. Problems in the
 * model are reported through Refuse, mostly while the scene is read, before an output file is
 * opened.
 */
#include "tools/GmsFromGltf.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <ostream>

#include "models/GmsModel.h"
#include "models/GmsTextCursor.h"
#include "models/GmsWriter.h"
#include "tools/FileWriter.h"
#include "tools/GltfAccessors.h"
#include "tools/GltfDecoding.h"
#include "tools/GltfFile.h"
#include "tools/GltfInstancing.h"
#include "tools/GltfPose.h"
#include "tools/GltfTexture.h"
#include "tools/Normals.h"
#include "tools/ToolErrors.h"

namespace {
// One primitive of one node of the scene: its vertices as the file gives them, and what moves them.
// A node drawn as instances (EXT_mesh_gpu_instancing) has the primitive's vertices once for each, one
// instance after another.
struct TInstance {
    int Node = 0;
    std::shared_ptr<const TGltfInstances> Copies;  // the node's, shared by its primitives
    // Copy c of the primitive occupies VertexCount vertices from FirstVertex + c * VertexCount;
    // AddPrimitive, PoseCopy and the texture coordinates all rely on this layout.
    std::size_t FirstVertex = 0;  // of the frame
    std::size_t VertexCount = 0;  // of one copy
    std::vector<float> Positions, Normals;  // three per vertex; Normals empty when the file has none
    std::vector<std::vector<float>> TargetPositions, TargetNormals;  // per morph target; empty when absent
    // Skinned: the influences of each vertex (Influences joints and weights), the joints' nodes and
    // inverse bind matrices.
    std::size_t Influences = 0;
    // Grouped by vertex: the influences of vertex v start at v * Influences, in Joints and Weights
    // alike. A joint here is an index into JointNodes and InverseBinds, not a node number.
    std::vector<std::uint32_t> Joints;
    std::vector<float> Weights;
    std::vector<int> JointNodes;
    std::vector<TMatrix4> InverseBinds;
};

// A scene of a file, read and checked, ready to be posed.
struct TGltfScene {
    TGltfFile File;
    std::unique_ptr<TGltfNodes> Nodes;
    int Scene = 0;
    std::vector<TInstance> Instances;
    std::vector<TFace> Faces;
    std::size_t VertexCount = 0;
    // One flag for the whole scene: a single primitive without NORMAL clears it, and Pose then
    // computes the normals of all vertices.
    bool AllNormals = true;  // every vertex has a normal in the file
    bool Textured = false;   // some primitive has texture coordinates
    // Runs parallel to the frame's vertices, so the same faces index both. Vertices of primitives
    // without coordinates keep a zero entry to hold their place.
    std::vector<TVector3f> TexVertices;
    std::map<int, std::size_t> TrianglesPerMaterial;
    // Counts nodes that have a mesh, so a mesh used by two nodes counts twice.
    std::size_t Meshes = 0;
    bool Skinned = false;
};

// A scene asked for must exist. Otherwise the file's default is taken, and scene 0 when the file
// names none, which tinygltf reports as -1.
int ChooseScene(const TGltfFile& File, const std::optional<int>& Asked)
{
    const int count = int(File.Model.scenes.size());
    if (Asked) {
        if (*Asked < 0 || *Asked >= count)
            Refuse(File, "The file has no scene " + std::to_string(*Asked) + "; it has " + std::to_string(count));
        return *Asked;
    }
    if (count == 0) Refuse(File, "The file has no scene");
    const int byDefault = File.Model.defaultScene;
    if (byDefault >= count) Refuse(File, "The file's default scene " + std::to_string(byDefault) + " does not exist");
    return byDefault >= 0 ? byDefault : 0;
}

std::string MeshName(const TGltfFile& File, int Mesh)
{
    const std::string& name = File.Model.meshes[std::size_t(Mesh)].name;
    return name.empty() ? "mesh " + std::to_string(Mesh) : "mesh \"" + name + "\"";
}

// The attribute's accessor, or -1.
int Attribute(const std::map<std::string, int>& Attributes, const std::string& Name)
{
    const auto found = Attributes.find(Name);
    return found == Attributes.end() ? -1 : found->second;
}

// Type is VEC2 or VEC3. The arrays of a primitive are later indexed by the same vertex number
// without further checks, so each must hold exactly Count elements. Refusing infinities and NaN
// here keeps them out of the posing arithmetic.
std::vector<float> ReadVertexAttribute(const TGltfFile& File, int Accessor, int Type, std::size_t Count,
                                       const std::string& What)
{
    std::vector<float> values = ReadGltfFloats(File, Accessor, Type, What);
    const std::size_t width = Type == TINYGLTF_TYPE_VEC2 ? 2 : 3;
    if (values.size() != Count * width)
        Refuse(File, "The " + What + " has " + std::to_string(values.size() / width) + " elements for " +
                         std::to_string(Count) + " vertices");
    for (const float value : values)
        if (!std::isfinite(value)) Refuse(File, "The " + What + " holds a number that is not finite");
    return values;
}

// The set of texture coordinates the primitive's base-colour texture names, when it has that set;
// else the lowest-numbered set it has (TEXCOORD_0, else TEXCOORD_1, ...); -1 when it has none.
int TexCoordSet(const TGltfFile& File, const tinygltf::Primitive& Primitive)
{
    const auto& materials = File.Model.materials;
    if (Primitive.material >= 0 && std::size_t(Primitive.material) < materials.size()) {
        const tinygltf::TextureInfo& texture = materials[std::size_t(Primitive.material)].pbrMetallicRoughness.baseColorTexture;
        if (texture.index >= 0 && Attribute(Primitive.attributes, "TEXCOORD_" + std::to_string(texture.texCoord)) >= 0)
            return texture.texCoord;
    }
    int lowest = -1;
    // The map is sorted as text, where TEXCOORD_10 comes before TEXCOORD_2, so the numbers have to
    // be compared rather than the first match taken.
    for (const auto& [name, accessor] : Primitive.attributes) {
        if (name.rfind("TEXCOORD_", 0) != 0) continue;
        const char* last = name.c_str() + name.size();
        int set = 0;
        // The 9 skips the prefix TEXCOORD_. Requiring the parse to end at the last character
        // rejects a name such as TEXCOORD_1a.
        const auto [end, error] = std::from_chars(name.c_str() + 9, last, set);
        if (error == std::errc() && end == last && set >= 0 && (lowest < 0 || set < lowest)) lowest = set;
    }
    return lowest;
}

// The primitive's corners in order: its indices, checked, or else its vertices.
std::vector<std::uint32_t> Corners(const TGltfFile& File, const tinygltf::Primitive& Primitive, std::size_t VertexCount,
                                   const std::string& What)
{
    std::vector<std::uint32_t> corners;
    if (Primitive.indices >= 0) {
        // The indices are checked once here because AddTriangles adds them to First without
        // looking: one too large would name a vertex of another copy or primitive, or none at all.
        corners = ReadGltfUnsigned(File, Primitive.indices, TINYGLTF_TYPE_SCALAR, "indices of " + What);
        for (const std::uint32_t corner : corners)
            if (corner >= VertexCount)
                Refuse(File, "An index of " + What + " names vertex " + std::to_string(corner) + "; the primitive has " +
                                 std::to_string(VertexCount) + " vertices");
    } else {
        corners.resize(VertexCount);
        for (std::size_t i = 0; i < VertexCount; ++i) corners[i] = std::uint32_t(i);
    }
    return corners;
}

// The primitive's triangles as glTF numbers them from its Corners, counted from First.
void AddTriangles(const TGltfFile& File, const tinygltf::Primitive& Primitive, const std::vector<std::uint32_t>& Corners,
                  std::size_t First, bool Mirrored, std::vector<TFace>& Faces)
{
    const std::size_t n = Corners.size();
    const auto add = [&](std::size_t A, std::size_t B, std::size_t C) {
        // Checked before each triangle is added, so the list stops growing at the limit however
        // many copies a node has.
        if (Faces.size() >= std::size_t(MaxGmsCount))
            Refuse(File, "More than " + std::to_string(MaxGmsCount) + " triangles, beyond what the program reads");
        const auto corner = [&](std::size_t I) { return std::int32_t(First + Corners[I]); };
        // Swapping the last two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1).
        Faces.push_back(Mirrored ? TFace{corner(A), corner(C), corner(B)} : TFace{corner(A), corner(B), corner(C)});
    };
    // A primitive without a mode holds -1 and falls to the default case as separate triangles.
    // AddPrimitive has already refused points, lines and unknown modes.
    switch (Primitive.mode) {
    case TINYGLTF_MODE_TRIANGLE_STRIP:
        // Every second triangle of a strip swaps two corners so that all face the same way: four
        // corners give (0, 1, 2) and (1, 3, 2). Writing i + 2 < n also avoids the wrap-around that
        // n - 2 would have for fewer than two corners.
        for (std::size_t i = 0; i + 2 < n; ++i) add(i, i + 1 + i % 2, i + 2 - i % 2);
        break;
    case TINYGLTF_MODE_TRIANGLE_FAN:
        // The shared first corner is put last, as glTF numbers fans: four corners give (1, 2, 0)
        // and (2, 3, 0).
        for (std::size_t i = 0; i + 2 < n; ++i) add(i + 1, i + 2, 0);
        break;
    default:
        // Corners left over after the last full triangle are ignored, so seven corners give two
        // triangles.
        for (std::size_t i = 0; i + 2 < n; i += 3) add(i, i + 1, i + 2);
        break;
    }
}

// Fills the skinning part of Instance. When the node has no skin or the primitive no JOINTS_0, it
// returns with Influences still 0, and that is what the rest of the code tests to treat the
// primitive as rigid.
void ReadSkin(const TGltfFile& File, const tinygltf::Node& Node, const tinygltf::Primitive& Primitive,
              std::size_t VertexCount, const std::string& What, TInstance& Instance)
{
    const tinygltf::Model& model = File.Model;
    if (Node.skin < 0 || Attribute(Primitive.attributes, "JOINTS_0") < 0) return;
    if (std::size_t(Node.skin) >= model.skins.size())
        Refuse(File, "A node names skin " + std::to_string(Node.skin) + ", which the file does not have");
    const tinygltf::Skin& skin = model.skins[std::size_t(Node.skin)];
    for (const int joint : skin.joints)
        if (joint < 0 || std::size_t(joint) >= model.nodes.size())
            Refuse(File, "Skin " + std::to_string(Node.skin) + " names node " + std::to_string(joint) + ", which the file does not have");
    Instance.JointNodes = skin.joints;
    // One matrix for each joint, left at TMatrix4's default when the skin supplies none, so Pose
    // can multiply without asking which case it has.
    Instance.InverseBinds.assign(skin.joints.size(), TMatrix4{});
    if (skin.inverseBindMatrices >= 0) {
        const std::vector<float> matrices = ReadGltfFloats(File, skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4,
                                                           "inverse bind matrices of skin " + std::to_string(Node.skin));
        // Only too few matrices are refused; extra ones are ignored, since the loop below stops at
        // the joint count.
        if (matrices.size() < skin.joints.size() * 16)
            Refuse(File, "Skin " + std::to_string(Node.skin) + " has fewer inverse bind matrices than joints");
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
            std::copy(matrices.begin() + std::ptrdiff_t(j * 16), matrices.begin() + std::ptrdiff_t(j * 16 + 16),
                      Instance.InverseBinds[j].M.begin());
    }
    // Four influences for each set of JOINTS_n and WEIGHTS_n.
    for (int set = 0;; ++set) {
        const int joints = Attribute(Primitive.attributes, "JOINTS_" + std::to_string(set));
        const int weights = Attribute(Primitive.attributes, "WEIGHTS_" + std::to_string(set));
        // Sets must be numbered without a gap: reading ends at the first missing JOINTS_n, so a
        // JOINTS_2 without a JOINTS_1 is not read.
        if (joints < 0) break;
        const std::string name = " of " + What;
        if (weights < 0) Refuse(File, "JOINTS_" + std::to_string(set) + name + " has no WEIGHTS_" + std::to_string(set));
        const std::vector<std::uint32_t> j = ReadGltfUnsigned(File, joints, TINYGLTF_TYPE_VEC4, "JOINTS_" + std::to_string(set) + name);
        const std::vector<float> w = ReadGltfFloats(File, weights, TINYGLTF_TYPE_VEC4, "WEIGHTS_" + std::to_string(set) + name);
        if (j.size() != VertexCount * 4 || w.size() != VertexCount * 4)
            Refuse(File, "The joints or weights" + name + " are not one set for each vertex");
        // PoseCopy uses these numbers to index the joint matrices directly, so each must lie
        // within the skin's joint list.
        for (const std::uint32_t joint : j)
            if (joint >= skin.joints.size())
                Refuse(File, "A joint" + name + " is " + std::to_string(joint) + "; its skin has " +
                                 std::to_string(skin.joints.size()) + (skin.joints.size() == 1 ? " joint" : " joints"));
        Instance.Joints.insert(Instance.Joints.end(), j.begin(), j.end());
        Instance.Weights.insert(Instance.Weights.end(), w.begin(), w.end());
        Instance.Influences += 4;
    }
    // Set by set as read; regrouped vertex by vertex.
    const std::size_t sets = Instance.Influences / 4;
    // New arrays are needed because source and target positions overlap. With two sets and three
    // vertices, set 1, vertex 1, component 2 moves from (1 * 3 + 1) * 4 + 2 = 18 to 1 * 8 + 1 * 4
    // + 2 = 14. PoseCopy can then read all influences of a vertex in one run. With a single set
    // the order does not change.
    std::vector<std::uint32_t> joints(Instance.Joints.size());
    std::vector<float> weights(Instance.Weights.size());
    for (std::size_t s = 0; s < sets; ++s)
        for (std::size_t v = 0; v < VertexCount; ++v)
            for (std::size_t k = 0; k < 4; ++k) {
                joints[v * Instance.Influences + s * 4 + k] = Instance.Joints[(s * VertexCount + v) * 4 + k];
                weights[v * Instance.Influences + s * 4 + k] = Instance.Weights[(s * VertexCount + v) * 4 + k];
            }
    Instance.Joints = std::move(joints);
    Instance.Weights = std::move(weights);
}

[[noreturn]] void RefuseTooManyVertices(const TGltfFile& File)
{
    Refuse(File, "More than " + std::to_string(MaxGmsCount) + " vertices, beyond what the program reads");
}

// The scene's vertices, as the accessors of its positions and of its nodes' instances claim them,
// within what the program reads: checked before any compressed data is decoded.
void CheckVertexCount(const TGltfFile& File, const std::vector<int>& Nodes)
{
    std::size_t count = 0;
    for (const int node : Nodes) {
        const int mesh = File.Model.nodes[std::size_t(node)].mesh;
        if (mesh < 0) continue;
        std::size_t vertices = 0;
        for (const tinygltf::Primitive& primitive : File.Model.meshes[std::size_t(mesh)].primitives) {
            const int position = Attribute(primitive.attributes, "POSITION");
            // A primitive without POSITION is passed over here because AddPrimitive refuses it
            // with a message that names it.
            if (position < 0 || std::size_t(position) >= File.Model.accessors.size()) continue;
            const std::size_t claimed = File.Model.accessors[std::size_t(position)].count;
            // Compared by subtraction so that a huge claimed count cannot overflow a sum. This
            // needs count + vertices to stay within MaxGmsCount, or the unsigned difference would
            // wrap.
            if (claimed > std::size_t(MaxGmsCount) - count - vertices) RefuseTooManyVertices(File);
            vertices += claimed;
        }
        const std::size_t instances = GltfInstanceCount(File, node);
        // Has to come before the multiplication below, whose product feeds the subtraction for the
        // next node.
        CheckGltfInstancesFit(File, node, instances, vertices, count);
        count += vertices * instances;
    }
}

// Reads one primitive and appends it, once for each copy, to the scene's faces, texture
// coordinates and instances. Scene.VertexCount is the first free vertex number throughout, and is
// raised only at the end.
void AddPrimitive(TGltfScene& Scene, int Node, int Mesh, std::size_t Index, const std::vector<TMatrix4>& RestWorld,
                  const std::shared_ptr<const TGltfInstances>& Copies)
{
    const TGltfFile& file = Scene.File;
    const tinygltf::Node& node = file.Model.nodes[std::size_t(Node)];
    const tinygltf::Primitive& primitive = file.Model.meshes[std::size_t(Mesh)].primitives[Index];
    const std::string what = MeshName(file, Mesh) + ", primitive " + std::to_string(Index);
    // tinygltf leaves the mode at -1 when the file gives none, and glTF then means triangles.
    const int mode = primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
    if (mode == TINYGLTF_MODE_POINTS || mode == TINYGLTF_MODE_LINE || mode == TINYGLTF_MODE_LINE_LOOP ||
        mode == TINYGLTF_MODE_LINE_STRIP)
        Refuse(file, "The " + MeshName(file, Mesh) + " has points or lines (primitive " + std::to_string(Index) +
                         "); the walk-through draws triangles only");
    if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN)
        Refuse(file, "The " + what + " has the unknown mode " + std::to_string(mode));

    TInstance instance;
    instance.Node = Node;
    instance.Copies = Copies;
    const std::size_t copies = Copies->Count();
    const int position = Attribute(primitive.attributes, "POSITION");
    if (position < 0) Refuse(file, "The " + what + " has no POSITION");
    const std::size_t count = GltfAccessorCount(file, position, "POSITION of " + what);
    // Dividing the room left avoids overflow in count * copies: with room for 1000 vertices and
    // 300 copies, a primitive may have at most 3. The test for copies > 0 keeps a node without
    // instances from dividing by zero.
    if (copies > 0 && count > (std::size_t(MaxGmsCount) - Scene.VertexCount) / copies) RefuseTooManyVertices(file);
    instance.FirstVertex = Scene.VertexCount;
    instance.VertexCount = count;
    instance.Positions = ReadVertexAttribute(file, position, TINYGLTF_TYPE_VEC3, count, "POSITION of " + what);
    if (const int normal = Attribute(primitive.attributes, "NORMAL"); normal >= 0)
        instance.Normals = ReadVertexAttribute(file, normal, TINYGLTF_TYPE_VEC3, count, "NORMAL of " + what);
    else
        Scene.AllNormals = false;
    std::vector<float> texCoords;
    if (const int set = TexCoordSet(file, primitive); set >= 0) {
        const std::string name = "TEXCOORD_" + std::to_string(set);
        texCoords = ReadVertexAttribute(file, Attribute(primitive.attributes, name), TINYGLTF_TYPE_VEC2, count, name + " of " + what);
        Scene.Textured = true;
    }
    // A target without positions or normals still gets an empty array, so that target t keeps
    // lining up with weight t in Morphed.
    for (std::size_t t = 0; t < primitive.targets.size(); ++t) {
        const std::string target = "morph target " + std::to_string(t) + " of " + what;
        const int p = Attribute(primitive.targets[t], "POSITION"), n = Attribute(primitive.targets[t], "NORMAL");
        instance.TargetPositions.push_back(p < 0 ? std::vector<float>() : ReadVertexAttribute(file, p, TINYGLTF_TYPE_VEC3, count, "POSITION of " + target));
        instance.TargetNormals.push_back(n < 0 ? std::vector<float>() : ReadVertexAttribute(file, n, TINYGLTF_TYPE_VEC3, count, "NORMAL of " + target));
    }
    ReadSkin(file, node, primitive, count, what, instance);
    Scene.Skinned = Scene.Skinned || instance.Influences > 0;

    // A node (or an instance) that mirrors its mesh turns its triangles over: glTF then asks for the
    // other winding.
    const std::vector<std::uint32_t> corners = Corners(file, primitive, count, what);
    const std::size_t before = Scene.Faces.size();
    for (std::size_t c = 0; c < copies; ++c) {
        // A negative determinant means mirrored: a scale of (-1, 1, 1) flips the winding, while
        // (-1, -1, 1) does not. Skinned primitives are left out because their joints place them,
        // not the node. The rest pose decides, since one list of faces serves all frames.
        const bool mirrored = instance.Influences == 0 && Determinant3(RestWorld[std::size_t(Node)] * Copies->Transform(c)) < 0;
        AddTriangles(file, primitive, corners, instance.FirstVertex + c * count, mirrored, Scene.Faces);
    }
    // Counts the triangles of all copies, so a material on a node drawn many times weighs more
    // when the skin is chosen.
    Scene.TrianglesPerMaterial[primitive.material] += Scene.Faces.size() - before;

    // glTF's v runs down the picture; the walk-through's runs up.
    Scene.TexVertices.resize(Scene.VertexCount + count * copies);
    // Each copy repeats the same coordinates at its own vertex numbers. A v of 0.25 becomes 0.75.
    // Without coordinates the inner loop does nothing and the entries added above stay zero.
    for (std::size_t c = 0; c < copies; ++c)
        for (std::size_t i = 0; i < texCoords.size() / 2; ++i)
            Scene.TexVertices[Scene.VertexCount + c * count + i] = {texCoords[2 * i], float(1.0 - double(texCoords[2 * i + 1])), 0};
    // Raised last, because the face and texture offsets above still count from the old value.
    Scene.VertexCount += count * copies;
    Scene.Instances.push_back(std::move(instance));
}

// The vertices of the mesh's primitives, for the check of its instances against the program's limit
// before they are read; any number past the limit counts as one past it.
std::size_t MeshVertexCount(const TGltfFile& File, int Mesh)
{
    const std::size_t past = std::size_t(MaxGmsCount) + 1;
    std::size_t sum = 0;
    const std::vector<tinygltf::Primitive>& primitives = File.Model.meshes[std::size_t(Mesh)].primitives;
    for (std::size_t p = 0; p < primitives.size(); ++p) {
        const int position = Attribute(primitives[p].attributes, "POSITION");
        if (position < 0) continue;  // refused when the primitive is read
        const std::string what = "POSITION of " + MeshName(File, Mesh) + ", primitive " + std::to_string(p);
        // Both the addend and the sum are capped, so the sum never exceeds twice the cap before it
        // is cut, and enormous claimed counts cannot wrap round to a small number.
        sum = std::min(sum + std::min(GltfAccessorCount(File, position, what), past), past);
    }
    return sum;
}


// Animations gives the animations whose keys the conversion reads, from the file as read.
std::unique_ptr<TGltfScene> ReadScene(const std::string& Input, const std::optional<int>& Scene,
                                      const std::function<std::vector<int>(const TGltfFile&)>& Animations)
{
    // The order matters: the node hierarchy is checked before it is walked, the claimed vertex
    // counts before compressed data is decoded, and the data is decoded before any primitive reads
    // it. The scene lives on the heap, so references into it stay valid when the pointer is
    // returned.
    auto scene = std::make_unique<TGltfScene>();
    scene->File = ReadGltfFile(Input);
    const TGltfFile& file = scene->File;
    scene->Nodes = std::make_unique<TGltfNodes>(file);
    scene->Scene = ChooseScene(file, Scene);
    const std::vector<int> nodes = scene->Nodes->SceneNodes(file, scene->Scene);
    CheckVertexCount(file, nodes);
    // The callback runs before decoding starts, so an animation name the file does not have is
    // refused without that work.
    DecodeGltfData(scene->File, nodes, Animations(file));
    const std::vector<TMatrix4> restWorld = scene->Nodes->WorldMatrices(scene->Nodes->Rest());
    for (const int node : nodes) {
        const int mesh = file.Model.nodes[std::size_t(node)].mesh;
        if (mesh < 0) continue;
        ++scene->Meshes;
        // Made once for each node and shared by its primitives. It gets the mesh's vertex total
        // and the number already in the scene, so that the limit can be judged for the whole mesh.
        const auto copies = std::make_shared<const TGltfInstances>(file, node, MeshVertexCount(file, mesh), scene->VertexCount);
        for (std::size_t p = 0; p < file.Model.meshes[std::size_t(mesh)].primitives.size(); ++p)
            AddPrimitive(*scene, node, mesh, p, restWorld, copies);
    }
    // Reached by a scene without meshes, but also by one whose primitives have fewer than three
    // corners or whose nodes have no instances.
    if (scene->Faces.empty()) Refuse(file, "Scene " + std::to_string(scene->Scene) + " has no triangles");
    return scene;
}

TVector3d Triple(const std::vector<float>& Values, std::size_t I)
{
    return {Values[3 * I], Values[3 * I + 1], Values[3 * I + 2]};
}

// Base plus each morph target's difference times its weight.
TVector3d Morphed(const std::vector<float>& Base, const std::vector<std::vector<float>>& Targets,
              const std::vector<double>& Weights, std::size_t I)
{
    // Serves positions and normals alike. A base x of 1 with a difference of 2 at weight 0.5 gives
    // 2. Targets that lack this attribute or have weight 0 are skipped, and targets beyond the end
    // of Weights have no effect.
    TVector3d v = Triple(Base, I);
    for (std::size_t t = 0; t < Targets.size() && t < Weights.size(); ++t) {
        if (Targets[t].empty() || Weights[t] == 0) continue;
        const TVector3d d = Triple(Targets[t], I);
        v = {v.X + Weights[t] * d.X, v.Y + Weights[t] * d.Y, v.Z + Weights[t] * d.Z};
    }
    return v;
}

// One copy of a primitive posed into Frame's vertices and normals from First on: placed by Place, or
// by its joints when it is skinned. Returns whether a normal came out without length.
bool PoseCopy(const TGltfScene& Scene, const TInstance& Instance, const std::vector<TMatrix4>& Joints,
              const std::vector<double>& Weights, TMatrix4 Place, std::size_t First, bool ZUp, TGmsFrame& Frame)
{
    bool withoutLength = false;
    // For a rigid primitive this one normal matrix serves every vertex; for a skinned one it is
    // replaced vertex by vertex.
    TNormalMatrix turn = NormalMatrixOf(Place);
    for (std::size_t i = 0; i < Instance.VertexCount; ++i) {
        if (Instance.Influences > 0) {
            // Place is this function's own copy, reused as the sum of the vertex's joint matrices
            // by weight. It must be cleared each time or the previous vertex's joints would remain
            // in it. The node's own placement is lost here, because skinned vertices follow their
            // joints alone.
            Place.M.fill(0);
            for (std::size_t k = 0; k < Instance.Influences; ++k) {
                const float weight = Instance.Weights[i * Instance.Influences + k];
                if (weight != 0) AddWeighted(Place, Joints[Instance.Joints[i * Instance.Influences + k]], weight);
            }
            turn = NormalMatrixOf(Place);
        }
        TVector3d p = TransformPoint(Place, Morphed(Instance.Positions, Instance.TargetPositions, Weights, i));
        if (ZUp) p = YUpToZUp(p);
        TVector3f& vertex = Frame.Vertices[First + i];
        vertex = {float(p.X), float(p.Y), float(p.Z)};
        // Tested after narrowing, since a position that is finite as a double can still be too
        // large for a float.
        if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Y) || !std::isfinite(vertex.Z))
            Refuse(Scene.File, "A vertex of node " + std::to_string(Instance.Node) + " is posed beyond the range of a float");
        // With one normal missing anywhere in the scene, Pose computes them all, so work on the
        // file's normals would be thrown away.
        if (!Scene.AllNormals) continue;
        TVector3d n = TransformNormal(turn, Morphed(Instance.Normals, Instance.TargetNormals, Weights, i));
        if (ZUp) n = YUpToZUp(n);
        TVector3f& normal = Frame.VertexNormals[First + i];
        normal = UnitLength(n.X, n.Y, n.Z);
        // The normal is stored even when it is zero; Pose uses the zero to find which vertices
        // need a computed one.
        withoutLength = withoutLength || (normal.X == 0 && normal.Y == 0 && normal.Z == 0);
    }
    return withoutLength;
}

// The scene posed by Transforms into Frame's vertices and normals (Frame's faces are the scene's).
void Pose(const TGltfScene& Scene, const std::vector<TNodeTransform>& Transforms, bool ZUp, TGmsFrame& Frame)
{
    // Taken once for the frame, covering all nodes, because a skin's joints can be nodes that have
    // no mesh themselves.
    const std::vector<TMatrix4> world = Scene.Nodes->WorldMatrices(Transforms);
    bool withoutLength = false;
    for (const TInstance& instance : Scene.Instances) {
        const std::vector<double>& weights = Transforms[std::size_t(instance.Node)].Weights;
        std::vector<TMatrix4> joints(instance.JointNodes.size());
        // The inverse bind matrix takes a vertex into the joint's own space, and the joint's world
        // matrix carries it to where the joint is now. Rigid instances have no joints and leave
        // the list empty.
        for (std::size_t j = 0; j < joints.size(); ++j)
            joints[j] = world[std::size_t(instance.JointNodes[j])] * instance.InverseBinds[j];
        const TMatrix4& node = world[std::size_t(instance.Node)];
        // PoseCopy does the writing as well as the test, so it is called for every copy and not
        // skipped once a zero normal has been found.
        for (std::size_t c = 0; c < instance.Copies->Count(); ++c)
            if (PoseCopy(Scene, instance, joints, weights, node * instance.Copies->Transform(c),
                         instance.FirstVertex + c * instance.VertexCount, ZUp, Frame))
                withoutLength = true;
    }
    // A normal of no length in the file (or made so by its morph targets) gives no direction: that
    // vertex gets the normal computed as for a file without normals.
    if (!Scene.AllNormals || withoutLength) {
        // ComputeVertexNormals overwrites the frame's normals, so the file's are saved first and
        // every one with a direction is put back. When the scene lacks normals the saved list
        // stays empty and the computed ones all stand.
        std::vector<TVector3f> fileNormals;
        if (Scene.AllNormals) fileNormals = Frame.VertexNormals;
        ComputeVertexNormals(Frame);
        for (std::size_t i = 0; i < fileNormals.size(); ++i) {
            const TVector3f& n = fileNormals[i];
            if (n.X != 0 || n.Y != 0 || n.Z != 0) Frame.VertexNormals[i] = n;
        }
    }
    // Done last, when all the vertices of this frame are in place.
    ComputeFaceNormals(Frame);
}

// The number of frames: one a tick of Fps from the first key to the last, at most Frames.
double FrameCount(const TGltfAnimation& Animation, const TGltfOptions& Options)
{
    // Kept as a double because a long animation or a high rate can give more frames than an
    // integer type holds; FrameTimes checks the limit before converting.
    const double count = GltfFrameCount(Animation.Start(), Animation.End(), Options.Fps);
    return Options.Frames ? std::min(count, double(*Options.Frames)) : count;
}

std::vector<double> FrameTimes(const TGltfFile& File, const TGltfAnimation& Animation, const TGltfOptions& Options)
{
    const double capped = FrameCount(Animation, Options);
    // Tested before the list is allocated. The cap of 1e18 only serves the message, keeping the
    // conversion within 64 bits.
    if (capped > double(MaxGmsCount))
        Refuse(File, "The " + Animation.Label() + " gives " + std::to_string(std::int64_t(std::min(capped, 1e18))) +
                         " frames, more than the " + std::to_string(MaxGmsCount) + " the program reads; use --fps or --frames");
    std::vector<double> times(static_cast<std::size_t>(capped));
    // Each time is worked out from the start instead of adding a step repeatedly, so rounding does
    // not build up: start 0.5 at 10 frames a second puts frame 3 at 0.8. The last time can lie a
    // hair past the last key, since GltfFrameCount allows for float precision.
    for (std::size_t k = 0; k < times.size(); ++k) times[k] = Animation.Start() + double(k) / Options.Fps;
    return times;
}
}  // namespace

TGltfResult GmsFromGltf(const std::string& Input, const std::string& Output, const TGltfOptions& Options)
{
    // Set by the callback while ReadScene runs, so it holds the animation's index only after that
    // call returns. It stays -1 when no animation is asked for, and is then not used.
    int baked = -1;
    const std::unique_ptr<TGltfScene> scene = ReadScene(Input, Options.Scene, [&](const TGltfFile& File) {
        if (!Options.Animation) return std::vector<int>();
        baked = FindGltfAnimation(File, *Options.Animation);
        return std::vector<int>{baked};
    });
    const TGltfFile& file = scene->File;
    TGltfResult result;
    std::unique_ptr<TGltfAnimation> animation;
    // Without an animation this single entry gives one frame in the rest pose; its value is not
    // used.
    std::vector<double> times = {0};
    if (Options.Animation) {
        animation = std::make_unique<TGltfAnimation>(file, baked, *scene->Nodes);
        times = FrameTimes(file, *animation, Options);
        result.Animation = animation->Label();
    }
    TGltfSkin skin;
    // Done before the output is opened, so a model whose picture is refused stops the conversion
    // without touching the output.
    if (!Options.Texture.empty()) skin = GltfSkinBitmap(file, scene->TrianglesPerMaterial);

    TFileWriter out(Output, MaxGmsFileSize);
    TGmsFrame frame;
    // Set once: Pose changes only vertices and normals. The two arrays are sized here because
    // PoseCopy writes into them by index.
    frame.Faces = scene->Faces;
    frame.Vertices.resize(scene->VertexCount);
    frame.VertexNormals.resize(scene->VertexCount);
    for (std::size_t k = 0; k < times.size(); ++k) {
        // Every frame starts again from the rest transforms, because Apply sets only what the
        // animation animates; the result does not depend on the frame before.
        std::vector<TNodeTransform> transforms = scene->Nodes->Rest();
        if (animation) animation->Apply(times[k], transforms);
        Pose(*scene, transforms, Options.ZUp, frame);
        // Object sections are numbered from 1, so time k goes into section k + 1.
        WriteGmsObjectSection(frame, k + 1, out);
    }
    // Written once, after the frames, with the scene's faces doubling as texture faces because
    // both vertex lists share one numbering.
    if (scene->Textured) WriteGmsTextureSection(scene->TexVertices, scene->Faces, out);
    std::unique_ptr<TFileWriter> bitmap;
    if (!Options.Texture.empty()) {
        bitmap = std::make_unique<TFileWriter>(Options.Texture);
        bitmap->Append(std::string_view(reinterpret_cast<const char*>(skin.Bitmap.data()), skin.Bitmap.size()));
        // The bitmap is written and closed before either file is committed, so an error up to this
        // point leaves both uncommitted.
        bitmap->Close();
    }
    out.Commit();
    if (bitmap) bitmap->Commit();

    result.Frames = times.size();
    result.Textured = scene->Textured;
    // Without a texture option the skin was never filled, and the width and height reported below
    // are 0.
    result.SkinSource = skin.Source;
    result.SkinWidth = skin.Width;
    result.SkinHeight = skin.Height;
    return result;
}

void DescribeGltf(const std::string& Input, std::ostream& Out)
{
    // All animations are requested, because each is built below and needs its keys decoded.
    const std::unique_ptr<TGltfScene> scene = ReadScene(Input, std::nullopt, [](const TGltfFile& File) {
        std::vector<int> all(File.Model.animations.size());
        std::iota(all.begin(), all.end(), 0);
        return all;
    });
    const tinygltf::Model& model = scene->File.Model;
    Out << Input << '\n';
    Out << "  glTF " << model.asset.version;
    if (!model.asset.generator.empty()) Out << ", written by " << model.asset.generator;
    Out << '\n';
    // The scene number counts from 0, as ChooseScene takes it, so the first of two scenes reads as
    // scene 0 of 2.
    Out << "  scene " << scene->Scene << " of " << model.scenes.size() << ": " << scene->Meshes << " node"
        << (scene->Meshes == 1 ? "" : "s") << " with a mesh, " << scene->Faces.size() << " triangles, "
        << scene->VertexCount << " vertices\n";
    Out << "  normals: " << (scene->AllNormals ? "the file's" : "computed") << "; texture coordinates: "
        << (scene->Textured ? "yes" : "none") << "; skinned: " << (scene->Skinned ? "yes" : "no") << '\n';
    Out << "  animations: " << model.animations.size() << '\n';
    for (std::size_t i = 0; i < model.animations.size(); ++i) {
        // Building the animation also checks its channels. A refusal here is not caught and ends
        // the description, after the lines above have already been written.
        const TGltfAnimation animation(scene->File, int(i), *scene->Nodes);
        const TGltfOptions defaults;
        // The frame count is the one a conversion with default options would give, with the same
        // cap of 1e18 before the conversion to an integer.
        Out << "    " << GltfAnimationListed(scene->File, int(i)) << ": " << animation.Start() << " s to " << animation.End()
            << " s, " << std::int64_t(std::min(FrameCount(animation, defaults), 1e18)) << " frames at " << defaults.Fps
            << " per second\n";
    }
    // A model without a usable texture can still be converted when none is asked for, so a refusal
    // here becomes part of the description instead of ending it.
    try {
        const TGltfSkin skin = GltfSkinBitmap(scene->File, scene->TrianglesPerMaterial);
        Out << "  texture: " << skin.Source << ", as a " << skin.Width << " x " << skin.Height << " bitmap\n";
    } catch (const EModelRefused& refusal) {
        Out << "  texture: none (" << refusal.what() << ")\n";
    }
}
