/*
 * Turns a node's instancing extension into a count of instances and a transform for each.
 * InstanceAttributes parses the extension for both the free functions and the TGltfInstances
 * constructor, so they refuse the same malformed attributes. The count can be had from accessor
 * claims alone, before any data is read; the constructor then checks that all attributes agree and
 * that the vertices fit, and only then reads the floats. Transform builds a matrix from those
 * arrays on demand.
 */
#include "tools/GltfInstancing.h"

#include <cmath>
#include <string>

#include "models/GmsTextCursor.h"
#include "tools/GltfAccessors.h"
#include "tools/GltfFile.h"

namespace {
constexpr const char* Extension = "EXT_mesh_gpu_instancing";

// The extension's attributes: each name with its accessor.
std::vector<std::pair<std::string, int>> InstanceAttributes(const TGltfFile& File, int Node, const std::string& Named)
{
    const tinygltf::Node& node = File.Model.nodes[std::size_t(Node)];
    const auto found = node.extensions.find(Extension);
    if (found == node.extensions.end()) return {};
    const tinygltf::Value& attributes = found->second.Get("attributes");
    std::vector<std::pair<std::string, int>> named;
    if (attributes.IsObject())
        for (const std::string& name : attributes.Keys()) {
            const tinygltf::Value& accessor = attributes.Get(name);
            if (!accessor.IsInt())
                Refuse(File, "The " + name + " of the " + Named + " names no accessor");
            named.emplace_back(name, accessor.GetNumberAsInt());
        }
    // Since an extension without attributes is refused here, an empty result always means the node
    // lacks the extension; GltfInstanceCount and the constructor rely on that to fall back to one
    // instance.
    if (named.empty()) Refuse(File, "The " + Named + " have no attributes");
    return named;
}

std::string InstancesOf(int Node) { return "instances of node " + std::to_string(Node) + " (" + Extension + ")"; }
}  // namespace

std::vector<int> GltfInstanceAccessors(const TGltfFile& File, int Node)
{
    std::vector<int> accessors;
    for (const auto& attribute : InstanceAttributes(File, Node, InstancesOf(Node))) accessors.push_back(attribute.second);
    return accessors;
}

std::size_t GltfInstanceCount(const TGltfFile& File, int Node)
{
    const std::vector<int> accessors = GltfInstanceAccessors(File, Node);
    if (accessors.empty()) return 1;
    return GltfAccessorCount(File, accessors.front(), "the first attribute of the " + InstancesOf(Node));
}

void CheckGltfInstancesFit(const TGltfFile& File, int Node, std::size_t Count, std::size_t MeshVertices, std::size_t Taken)
{
    // Dividing the room left, instead of multiplying Count by MeshVertices, keeps a huge claimed
    // count from overflowing. With a limit of 100, 40 taken and 25 vertices a mesh, 60 / 25 gives
    // 2, so a third instance is refused. Taken must not exceed MaxGmsCount, as the subtraction is
    // unsigned.
    if (MeshVertices > 0 && Count > (std::size_t(MaxGmsCount) - Taken) / MeshVertices)
        Refuse(File, "The " + std::to_string(Count) + " " + InstancesOf(Node) + " give more than " +
                         std::to_string(MaxGmsCount) + " vertices, beyond what the program reads");
}

TGltfInstances::TGltfInstances(const TGltfFile& File, int Node, std::size_t MeshVertices, std::size_t Taken)
{
    const std::string named = InstancesOf(Node);
    const std::vector<std::pair<std::string, int>> attributes = InstanceAttributes(File, Node, named);
    // FCount stays 1 and the arrays stay empty. Returning before the skin check lets skinned nodes
    // without the extension through.
    if (attributes.empty()) return;
    if (File.Model.nodes[std::size_t(Node)].skin >= 0)
        Refuse(File, "Node " + std::to_string(Node) + " draws its skinned mesh as instances (" + Extension +
                         "), which the tool does not bake");
    const std::string what = "of the instances of node " + std::to_string(Node);
    FCount = GltfAccessorCount(File, attributes.front().second, attributes.front().first + " " + what);
    // Attributes that Transform never uses are compared too. Equal counts are what let it index
    // every array it finds filled with the same I.
    for (const auto& [name, accessor] : attributes)
        if (const std::size_t count = GltfAccessorCount(File, accessor, name + " " + what); count != FCount)
            Refuse(File, "The " + named + " have " + std::to_string(count) + " " + name + " values but " +
                             std::to_string(FCount) + " " + attributes.front().first + " values");
    CheckGltfInstancesFit(File, Node, FCount, MeshVertices, Taken);
    // FCount already holds the real number of instances here, though no transforms are loaded.
    if (MeshVertices == 0) return;  // nothing to place
    for (const auto& [name, accessor] : attributes) {
        if (name == "TRANSLATION") FTranslations = ReadGltfFloats(File, accessor, TINYGLTF_TYPE_VEC3, name + " " + what);
        if (name == "ROTATION") FRotations = ReadGltfFloats(File, accessor, TINYGLTF_TYPE_VEC4, name + " " + what);
        if (name == "SCALE") FScales = ReadGltfFloats(File, accessor, TINYGLTF_TYPE_VEC3, name + " " + what);
    }
    for (const std::vector<float>* values : {&FTranslations, &FRotations, &FScales})
        for (const float value : *values)
            if (!std::isfinite(value)) Refuse(File, "The transforms of the " + named + " hold a number that is not finite");
}

TMatrix4 TGltfInstances::Transform(std::size_t I) const
{
    TVector3d translation, scale = {1, 1, 1};
    TQuat rotation;
    if (!FTranslations.empty()) translation = {FTranslations[3 * I], FTranslations[3 * I + 1], FTranslations[3 * I + 2]};
    if (!FRotations.empty()) rotation = Normalized({FRotations[4 * I], FRotations[4 * I + 1], FRotations[4 * I + 2], FRotations[4 * I + 3]});
    if (!FScales.empty()) scale = {FScales[3 * I], FScales[3 * I + 1], FScales[3 * I + 2]};
    return FromTrs(translation, rotation, scale);
}
