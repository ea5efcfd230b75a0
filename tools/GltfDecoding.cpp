/*
 * Finds out what a conversion will read, adds up what that decodes to, and decodes it only if the
 * sum stays within the limit. SceneUse walks the nodes and animations and gathers buffer views,
 * primitives and a byte count in one TUse, which both the sizing and the decoding then work from.
 * Data outside that walk is neither counted nor decoded.
 */
#include "tools/GltfDecoding.h"

#include <set>

#include "models/GmsTextCursor.h"
#include "tools/GltfAccessors.h"
#include "tools/GltfDraco.h"
#include "tools/GltfFile.h"
#include "tools/GltfInstancing.h"
#include "tools/GltfMeshopt.h"
#include "tools/ToolErrors.h"

namespace {
// The buffer views and compressed primitives a conversion reads, and what it makes of accessors
// without a buffer view: zeros (and any sparse substitutes) that the file does not hold, at most 4
// bytes a component, each time they are read.
struct TUse {
    // Numbers go in as the file gives them, -1 for no view included, so code that walks the set
    // has to test them.
    std::set<int> Views;
    TGltfPrimitives Primitives;
    // A running sum where the others are sets: two nodes that share a mesh add its accessors
    // without a view twice.
    double Unheld = 0;
};

void UseAccessor(const TGltfFile& File, int Index, TUse& Use)
{
    // References that are absent or out of range add nothing here; AccessorAt refuses a bad one
    // when it is read.
    if (Index < 0 || std::size_t(Index) >= File.Model.accessors.size()) return;
    const tinygltf::Accessor& accessor = File.Model.accessors[std::size_t(Index)];
    Use.Views.insert(accessor.bufferView);
    if (accessor.sparse.isSparse) Use.Views.insert({accessor.sparse.indices.bufferView, accessor.sparse.values.bufferView});
    if (accessor.bufferView < 0) {
        Use.Unheld += GltfAccessorBytesAtMost(accessor);
    }
}

// The attributes the converter reads: positions, normals, texture coordinates and skinning.
bool IsReadAttribute(const std::string& Name)
{
    // Searching from position 0 matches only at the start, so TEXCOORD_0 and TEXCOORD_1 both
    // count.
    for (const char* prefix : {"TEXCOORD_", "JOINTS_", "WEIGHTS_"})
        if (Name.rfind(prefix, 0) == 0) return true;
    return Name == "POSITION" || Name == "NORMAL";
}

// Follows material, texture and image, stopping quietly at the first link that is missing.
void UseBaseColourPicture(const TGltfFile& File, int Material, TUse& Use)
{
    const tinygltf::Model& model = File.Model;
    if (Material < 0 || std::size_t(Material) >= model.materials.size()) return;
    const int texture = model.materials[std::size_t(Material)].pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0 || std::size_t(texture) >= model.textures.size()) return;
    const int image = model.textures[std::size_t(texture)].source;
    if (image >= 0 && std::size_t(image) < model.images.size()) Use.Views.insert(model.images[std::size_t(image)].bufferView);
}

void UsePrimitive(const TGltfFile& File, std::size_t Mesh, std::size_t Index, TUse& Use)
{
    const tinygltf::Primitive& primitive = File.Model.meshes[Mesh].primitives[Index];
    Use.Primitives.insert({Mesh, Index});
    // The Draco data gives the attributes it maps (GltfDraco.h counts them), their accessors nothing.
    const auto draco = primitive.extensions.find("KHR_draco_mesh_compression");
    // If the Draco data maps POSITION but not JOINTS_0, only the accessor of JOINTS_0 is counted
    // here.
    const tinygltf::Value* decoded = draco != primitive.extensions.end() ? &draco->second.Get("attributes") : nullptr;
    for (const auto& [name, accessor] : primitive.attributes)
        if (IsReadAttribute(name) && !(decoded && decoded->Has(name))) UseAccessor(File, accessor, Use);
    for (const auto& target : primitive.targets)
        for (const auto& [name, accessor] : target)
            if (name == "POSITION" || name == "NORMAL") UseAccessor(File, accessor, Use);
    // Counted for compressed primitives too. DracoDecodedSize sums attributes alone, so an index
    // accessor without a view brings in the triangles: 3000 indices add 12000 bytes, 4 each, as
    // AddIndices writes them.
    UseAccessor(File, primitive.indices, Use);
    // The Draco bytes may themselves lie in a view compressed with meshopt, so that view must be
    // decoded as well.
    if (draco != primitive.extensions.end() && draco->second.Get("bufferView").IsInt())
        Use.Views.insert(draco->second.Get("bufferView").GetNumberAsInt());
    UseBaseColourPicture(File, primitive.material, Use);
}

TUse SceneUse(const TGltfFile& File, const std::vector<int>& Nodes, const std::vector<int>& Animations)
{
    const tinygltf::Model& model = File.Model;
    TUse use;
    for (const int index : Nodes) {
        // Nodes and Animations must hold valid numbers, as they are used unchecked; what the
        // file's nodes refer to is tested.
        const tinygltf::Node& node = model.nodes[std::size_t(index)];
        if (node.mesh >= 0 && std::size_t(node.mesh) < model.meshes.size())
            for (std::size_t p = 0; p < model.meshes[std::size_t(node.mesh)].primitives.size(); ++p)
                UsePrimitive(File, std::size_t(node.mesh), p, use);
        for (const int accessor : GltfInstanceAccessors(File, index)) UseAccessor(File, accessor, use);
        if (node.skin >= 0 && std::size_t(node.skin) < model.skins.size())
            UseAccessor(File, model.skins[std::size_t(node.skin)].inverseBindMatrices, use);
    }
    // An animation reads each accessor of its keys once, however many channels name it.
    for (const int index : Animations) {
        const tinygltf::Animation& animation = model.animations[std::size_t(index)];
        // One set for each animation, so an accessor shared by two animations is used twice.
        std::set<int> keys;
        for (const tinygltf::AnimationChannel& channel : animation.channels)
            if (channel.sampler >= 0 && std::size_t(channel.sampler) < animation.samplers.size())
                keys.insert({animation.samplers[std::size_t(channel.sampler)].input, animation.samplers[std::size_t(channel.sampler)].output});
        for (const int accessor : keys) UseAccessor(File, accessor, use);
    }
    return use;
}
}  // namespace

void DecodeGltfData(TGltfFile& File, const std::vector<int>& Nodes, const std::vector<int>& Animations)
{
    // Gathered before any decoding, since Convert points primitives at new accessors and a later
    // walk would count those.
    const TUse use = SceneUse(File, Nodes, Animations);
    const double size = double(MeshoptDecodedSize(File, use.Views)) + DracoDecodedSize(File, use.Primitives) + use.Unheld;
    if (size > double(MaxGmsFileSize))
        throw EModelRefused("The compressed data and the accessors without a buffer view that the model is made of come to "
                            "more than " + std::to_string(MaxGmsFileSize) + " bytes, the most a model file of the program may have",
                            File.Name);
    // Has to precede the Draco step, which reads its streams through views that this one may have
    // to decode.
    DecodeMeshoptViews(File, use.Views);
    DecodeDracoPrimitives(File, use.Primitives);
}
