#include "tools/GltfDraco.h"

#include <cstring>

#include <draco/compression/decode.h>

#include "tools/GltfAccessors.h"
#include "tools/GltfFile.h"
#include "tools/ToolErrors.h"

namespace {
constexpr const char* Extension = "KHR_draco_mesh_compression";

// The values of one attribute for every point, each converted to T and appended to Bytes.
template <class T>
bool AppendValues(const draco::PointAttribute& Attribute, std::size_t Points, int Components, std::vector<unsigned char>& Bytes)
{
    T value[4];
    for (std::size_t p = 0; p < Points; ++p) {
        const draco::AttributeValueIndex index = Attribute.mapped_index(draco::PointIndex(std::uint32_t(p)));
        if (!Attribute.ConvertValue<T>(index, std::int8_t(Components), value)) return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(value);
        Bytes.insert(Bytes.end(), bytes, bytes + sizeof(T) * std::size_t(Components));
    }
    return true;
}

bool ValuesAs(int ComponentType, const draco::PointAttribute& Attribute, std::size_t Points, int Components,
              std::vector<unsigned char>& Bytes)
{
    switch (ComponentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return AppendValues<std::int8_t>(Attribute, Points, Components, Bytes);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return AppendValues<std::uint8_t>(Attribute, Points, Components, Bytes);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return AppendValues<std::int16_t>(Attribute, Points, Components, Bytes);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return AppendValues<std::uint16_t>(Attribute, Points, Components, Bytes);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return AppendValues<std::uint32_t>(Attribute, Points, Components, Bytes);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return AppendValues<float>(Attribute, Points, Components, Bytes);
    default: return false;
    }
}

class TPrimitiveDecoder {
public:
    TPrimitiveDecoder(TGltfFile& File, std::size_t Mesh, std::size_t Primitive)
        : FFile(File), FMesh(Mesh), FPrimitive(Primitive), FWhat("The Draco-compressed " + MeshName() + ", primitive " + std::to_string(Primitive))
    {
    }

    void Decode()
    {
        tinygltf::Primitive& primitive = Primitive();
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) Refuse("is not a list of triangles");
        const tinygltf::Value& extension = primitive.extensions.at(Extension);
        // Attributes that map nothing ({}, which tinygltf reads as null) leave every attribute to its
        // accessor: the Draco data then holds the triangles alone.
        const tinygltf::Value& attributes = extension.Get("attributes");
        if (!extension.IsObject() || !extension.Get("bufferView").IsInt() || !(attributes.IsObject() || attributes.Type() == tinygltf::NULL_TYPE))
            Refuse("names no buffer view and attributes");
        const std::string_view data = GltfBufferViewBytes(FFile, extension.Get("bufferView").GetNumberAsInt(), "Draco data");
        draco::DecoderBuffer buffer;
        buffer.Init(data.data(), data.size());
        draco::Decoder decoder;
        auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
        if (!decoded.ok() || !decoded.value()) Refuse("cannot be decoded");
        const draco::Mesh& mesh = *decoded.value();

        for (const std::string& name : attributes.Keys()) {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end()) continue;  // compressed, but not an attribute of the primitive
            const tinygltf::Value& id = attributes.Get(name);
            const draco::PointAttribute* attribute = id.IsInt() && id.GetNumberAsInt() >= 0
                                                         ? mesh.GetAttributeByUniqueId(std::uint32_t(id.GetNumberAsInt()))
                                                         : nullptr;
            if (!attribute) Refuse("has no Draco attribute for its " + name);
            found->second = AddAccessor(name, found->second, mesh, *attribute);
        }
        primitive.indices = AddIndices(mesh);
    }

private:
    tinygltf::Primitive& Primitive() { return FFile.Model.meshes[FMesh].primitives[FPrimitive]; }

    std::string MeshName() const
    {
        const std::string& name = FFile.Model.meshes[FMesh].name;
        return name.empty() ? "mesh " + std::to_string(FMesh) : "mesh \"" + name + "\"";
    }

    [[noreturn]] void Refuse(const std::string& Message) const { throw EModelRefused(FWhat + " " + Message, FFile.Name); }

    // A buffer of Bytes with a view of its own; returns the view.
    int AddView(std::vector<unsigned char> Bytes)
    {
        tinygltf::Model& model = FFile.Model;
        tinygltf::BufferView view;
        view.buffer = int(model.buffers.size());
        view.byteLength = Bytes.size();
        model.buffers.emplace_back();
        model.buffers.back().data = std::move(Bytes);
        model.bufferViews.push_back(view);
        return int(model.bufferViews.size()) - 1;
    }

    // The attribute's values in a copy of its accessor Accessor that reads them; returns the copy.
    int AddAccessor(const std::string& Name, int Accessor, const draco::Mesh& Mesh, const draco::PointAttribute& Attribute)
    {
        if (Accessor < 0 || std::size_t(Accessor) >= FFile.Model.accessors.size()) Refuse("names no accessor for its " + Name);
        tinygltf::Accessor accessor = FFile.Model.accessors[std::size_t(Accessor)];
        const std::size_t points = Mesh.num_points();
        const int components = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type));
        if (components != Attribute.num_components())
            Refuse("has " + std::to_string(Attribute.num_components()) + " components in each " + Name + " where its accessor has " +
                   std::to_string(components));
        if (accessor.count != points)
            Refuse("has " + std::to_string(points) + " vertices where the accessor of its " + Name + " has " + std::to_string(accessor.count));
        if (!Attribute.is_mapping_identity() && Attribute.indices_map_size() < points) Refuse("cannot be decoded");
        // Draco gives decoded floats (dequantized positions, normals, texture coordinates) as floats,
        // whatever integer type the accessor names: converting them to it would treat them as whole.
        if (Attribute.data_type() == draco::DT_FLOAT32 || Attribute.data_type() == draco::DT_FLOAT64) {
            accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
            accessor.normalized = false;
        }
        std::vector<unsigned char> bytes;
        if (!ValuesAs(accessor.componentType, Attribute, points, components, bytes))
            Refuse("has values of its " + Name + " that its accessor's component type cannot hold");
        accessor.bufferView = AddView(std::move(bytes));
        accessor.byteOffset = 0;
        accessor.sparse = {};
        FFile.Model.accessors.push_back(accessor);
        return int(FFile.Model.accessors.size()) - 1;
    }

    int AddIndices(const draco::Mesh& Mesh)
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(std::size_t(Mesh.num_faces()) * 12);
        for (draco::FaceIndex f(0); f < Mesh.num_faces(); ++f)
            for (const draco::PointIndex& corner : Mesh.face(f)) {
                const std::uint32_t index = corner.value();
                if (index >= Mesh.num_points()) Refuse("cannot be decoded");
                unsigned char little[4];
                std::memcpy(little, &index, 4);
                bytes.insert(bytes.end(), little, little + 4);
            }
        tinygltf::Accessor accessor;
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        accessor.type = TINYGLTF_TYPE_SCALAR;
        accessor.count = bytes.size() / 4;
        accessor.bufferView = AddView(std::move(bytes));
        FFile.Model.accessors.push_back(accessor);
        return int(FFile.Model.accessors.size()) - 1;
    }

    TGltfFile& FFile;
    const std::size_t FMesh, FPrimitive;
    const std::string FWhat;
};
}  // namespace

void DecodeDracoPrimitives(TGltfFile& File)
{
    for (std::size_t m = 0; m < File.Model.meshes.size(); ++m)
        for (std::size_t p = 0; p < File.Model.meshes[m].primitives.size(); ++p)
            if (File.Model.meshes[m].primitives[p].extensions.count(Extension) != 0) TPrimitiveDecoder(File, m, p).Decode();
}
