#include "tools/GltfDraco.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <draco/compression/decode.h>

#include "tools/GltfAccessors.h"
#include "models/GmsTextCursor.h"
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

// Where a stream of Draco data lies in the file's buffers: primitives whose data lie alike share one
// decoded mesh.
using TStream = std::pair<const char*, std::size_t>;

// What one stream has given: the accessor made for each of its attributes read as an accessor of the
// file (the attribute's unique id and the accessor), and the one made for its triangles.
struct TStreamAccessors {
    std::map<std::pair<int, int>, int> Attributes;
    int Indices = -1;
};

class TPrimitiveDecoder {
public:
    TPrimitiveDecoder(TGltfFile& File, std::size_t Mesh, std::size_t Index)
        : FFile(File), FMesh(Mesh), FPrimitive(Index), FWhat("The Draco-compressed " + MeshName() + ", primitive " + std::to_string(Index))
    {
        const tinygltf::Primitive& primitive = Primitive();
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) Refuse("is not a list of triangles");
        const tinygltf::Value& extension = primitive.extensions.at(Extension);
        // Attributes that map nothing ({}, which tinygltf reads as null) leave every attribute to its
        // accessor: the Draco data then holds the triangles alone.
        const tinygltf::Value& attributes = extension.Get("attributes");
        if (!extension.IsObject() || !extension.Get("bufferView").IsInt() ||
            !(attributes.IsObject() || attributes.Type() == tinygltf::NULL_TYPE))
            Refuse("names no buffer view and attributes");
        const std::string_view data = GltfBufferViewBytes(FFile, extension.Get("bufferView").GetNumberAsInt(), "Draco data");
        FStream = {data.data(), data.size()};
    }

    const TStream& Stream() const { return FStream; }

    // The attributes the Draco data holds for the primitive: each name with its unique id there, and
    // the primitive's accessor for it.
    std::vector<std::tuple<std::string, int, int>> MappedAttributes()
    {
        std::vector<std::tuple<std::string, int, int>> mapped;
        const tinygltf::Value& attributes = DracoExtension().Get("attributes");
        for (const std::string& name : attributes.Keys()) {
            const auto found = Primitive().attributes.find(name);
            if (found == Primitive().attributes.end()) continue;  // compressed, but not an attribute of the primitive
            const tinygltf::Value& id = attributes.Get(name);
            mapped.emplace_back(name, id.IsInt() && id.GetNumberAsInt() >= 0 ? id.GetNumberAsInt() : -1, found->second);
        }
        return mapped;
    }

    // The primitive's Draco data decoded; the view's bytes are looked up again, as decoding other
    // streams adds buffers to the file.
    std::unique_ptr<draco::Mesh> DecodeStream()
    {
        const std::string_view data = GltfBufferViewBytes(FFile, DracoExtension().Get("bufferView").GetNumberAsInt(), "Draco data");
        draco::DecoderBuffer buffer;
        buffer.Init(data.data(), data.size());
        draco::Decoder decoder;
        auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
        if (!decoded.ok() || !decoded.value()) Refuse("cannot be decoded");
        std::unique_ptr<draco::Mesh> mesh = std::move(decoded).value();
        if (mesh->num_faces() > std::uint32_t(MaxGmsCount))
            Refuse("has more than " + std::to_string(MaxGmsCount) + " triangles, beyond what the program reads");
        return mesh;
    }

    // Points the primitive at accessors of its own holding the decoded Mesh, made once for all
    // primitives that share the stream.
    void Convert(const draco::Mesh& Mesh, TStreamAccessors& Made)
    {
        for (const auto& [name, id, accessor] : MappedAttributes()) {
            const draco::PointAttribute* attribute = id >= 0 ? Mesh.GetAttributeByUniqueId(std::uint32_t(id)) : nullptr;
            if (!attribute) Refuse("has no Draco attribute for its " + name);
            const auto made = Made.Attributes.find({id, accessor});
            Primitive().attributes[name] =
                made != Made.Attributes.end() ? made->second : (Made.Attributes[{id, accessor}] = AddAccessor(name, accessor, Mesh, *attribute));
        }
        if (Made.Indices < 0) Made.Indices = AddIndices(Mesh);
        Primitive().indices = Made.Indices;
    }

private:
    tinygltf::Primitive& Primitive() { return FFile.Model.meshes[FMesh].primitives[FPrimitive]; }
    const tinygltf::Value& DracoExtension() { return Primitive().extensions.at(Extension); }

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
    TStream FStream;
};

// The compressed ones among Primitives, grouped by the stream they decode.
std::map<TStream, std::vector<std::pair<std::size_t, std::size_t>>> Streams(TGltfFile& File, const TGltfPrimitives& Primitives)
{
    std::map<TStream, std::vector<std::pair<std::size_t, std::size_t>>> streams;
    for (const auto& [mesh, primitive] : Primitives)
        if (File.Model.meshes[mesh].primitives[primitive].extensions.count(Extension) != 0)
            streams[TPrimitiveDecoder(File, mesh, primitive).Stream()].push_back({mesh, primitive});
    return streams;
}
}  // namespace

double DracoDecodedSize(TGltfFile& File, const TGltfPrimitives& Primitives)
{
    // Each attribute as its accessor claims it, once for every stream and accessor; Draco's floats and
    // integers of up to 4 bytes take at most 4 bytes a component.
    std::set<std::tuple<TStream, int, int>> counted;
    double size = 0;
    for (const auto& [stream, primitives] : Streams(File, Primitives))
        for (const auto& [mesh, primitive] : primitives)
            for (const auto& [name, id, accessor] : TPrimitiveDecoder(File, mesh, primitive).MappedAttributes()) {
                if (accessor < 0 || std::size_t(accessor) >= File.Model.accessors.size() || !counted.insert({stream, id, accessor}).second)
                    continue;
                size += GltfAccessorBytesAtMost(File.Model.accessors[std::size_t(accessor)]);
            }
    return size;
}

void DecodeDracoPrimitives(TGltfFile& File, const TGltfPrimitives& Primitives)
{
    for (const auto& [stream, primitives] : Streams(File, Primitives)) {
        const std::unique_ptr<draco::Mesh> mesh = TPrimitiveDecoder(File, primitives.front().first, primitives.front().second).DecodeStream();
        TStreamAccessors made;
        for (const auto& [m, p] : primitives) TPrimitiveDecoder(File, m, p).Convert(*mesh, made);
    }
}
