/*
 * Builds glTF models in memory by appending to a tinygltf model and handing back indices, which is
 * how its parts refer to each other. A mesh comes first, then a node that shows it, then the
 * channels that animate the node, since the later steps take indices the earlier ones return.
 * Those indices stay valid because nothing here removes or reorders elements.
 */
#include "tests/tools/GltfFixtures.h"

#include "samples/GltfSamples.h"

int AddGltfMesh(tinygltf::Model& Model, const std::string& Name, const std::vector<float>& Positions,
                const std::vector<float>& Normals, const std::vector<float>& TexCoords,
                const std::vector<std::uint32_t>& Indices, int Mode)
{
    tinygltf::Primitive primitive;
    primitive.mode = Mode;
    primitive.attributes["POSITION"] = AddFloatAccessor(Model, Positions, TINYGLTF_TYPE_VEC3);
    if (!Normals.empty()) primitive.attributes["NORMAL"] = AddFloatAccessor(Model, Normals, TINYGLTF_TYPE_VEC3);
    if (!TexCoords.empty()) primitive.attributes["TEXCOORD_0"] = AddFloatAccessor(Model, TexCoords, TINYGLTF_TYPE_VEC2);
    // Indices are stored as 16-bit numbers whatever their values, so a vertex index above 65535
    // does not fit.
    if (!Indices.empty())
        primitive.indices = AddUnsignedAccessor(Model, Indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    tinygltf::Mesh mesh;
    mesh.name = Name;
    mesh.primitives.push_back(primitive);
    Model.meshes.push_back(mesh);
    return int(Model.meshes.size()) - 1;
}

int AddGltfNode(tinygltf::Model& Model, int Mesh, const std::vector<double>& Translation,
                const std::vector<double>& Rotation, const std::vector<double>& Scale, int Parent)
{
    tinygltf::Node node;
    node.mesh = Mesh;
    node.translation = Translation;
    node.rotation = Rotation;
    node.scale = Scale;
    Model.nodes.push_back(node);
    // Parent must be the index of an existing node. It is looked up only after the push above,
    // which may move the nodes in memory.
    if (Parent >= 0) {
        Model.nodes[std::size_t(Parent)].children.push_back(int(Model.nodes.size()) - 1);
        return int(Model.nodes.size()) - 1;
    }
    if (Model.scenes.empty()) {
        Model.scenes.emplace_back();
        Model.defaultScene = 0;
    }
    Model.scenes[0].nodes.push_back(int(Model.nodes.size()) - 1);
    return int(Model.nodes.size()) - 1;
}

void AddGltfChannel(tinygltf::Model& Model, const std::string& Name, int Node, const std::string& Path,
                    const std::vector<float>& Times, const std::vector<float>& Values, const std::string& Interpolation)
{
    tinygltf::Animation* animation = nullptr;
    // The pointer stays good to the end because no animation is added after it is set. With
    // duplicate names the last one gets the channel.
    for (tinygltf::Animation& a : Model.animations)
        if (a.name == Name) animation = &a;
    if (!animation) {
        Model.animations.emplace_back();
        animation = &Model.animations.back();
        animation->name = Name;
    }
    // Weights are single numbers, so a mesh with 3 morph targets and 2 linear keys needs 6 values,
    // key by key.
    const int type = Path == "rotation" ? TINYGLTF_TYPE_VEC4 : Path == "weights" ? TINYGLTF_TYPE_SCALAR : TINYGLTF_TYPE_VEC3;
    tinygltf::AnimationSampler sampler;
    sampler.input = AddFloatAccessor(Model, Times, TINYGLTF_TYPE_SCALAR);
    sampler.output = AddFloatAccessor(Model, Values, type);
    sampler.interpolation = Interpolation;
    animation->samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = int(animation->samplers.size()) - 1;
    channel.target_node = Node;
    channel.target_path = Path;
    animation->channels.push_back(channel);
}

tinygltf::Model GrowingTriangleGltf()
{
    tinygltf::Model model = NewGltf();
    const int mesh = AddGltfMesh(model, "Triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    std::map<std::string, int> target;
    // Targets hold offsets, not positions: at 0.5 s the weight is 0.5 and vertex 2 stands at y = 1
    // + 0.5 * 4 = 3.
    target["POSITION"] = AddFloatAccessor(model, {0, 0, 0, 0, 0, 0, 0, 4, 0}, TINYGLTF_TYPE_VEC3);
    model.meshes[std::size_t(mesh)].primitives[0].targets.push_back(target);
    // The one morph target rests at weight 0 until the animation grows it. Not "= {0}": GCC 14 with
    // the sanitizers takes that assignment's copy for a read past the one-element list.
    model.meshes[std::size_t(mesh)].weights.assign(1, 0.0);
    const int node = AddGltfNode(model, mesh);
    AddGltfChannel(model, "Grow", node, "weights", {0, 1}, {0, 1});
    return model;
}

std::string EditedGltfText(const tinygltf::Model& Model, const std::function<void(nlohmann::json&)>& Change)
{
    // False asks for JSON text; true gives the binary form that ".glb" files use.
    return GltfFileBytes(Model, false, Change);
}
