/*
 * Compresses the geometry of a glTF model held in memory, with Draco or with meshopt's codecs, and
 * gives the finished file's bytes. The Draco way encodes indexed triangle primitives whole,
 * detaches their accessors from the buffer, drops the views nobody reads any more and then appends
 * the encoded data. The meshopt way goes accessor by accessor: filter, encode, then one view for
 * the encoded bytes in buffer 0 and one in buffer 1 that only describes the decoded layout. Both
 * end in GltfFileBytes, with a callback that completes the JSON.
 */
#include "samples/GltfCompression.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include <draco/compression/encode.h>
#include <meshoptimizer.h>
#include <nlohmann/json.hpp>

#include "samples/GltfSamples.h"

namespace {
using TJson = nlohmann::json;

// Bytes of one element without any stride: three floats give 4 * 3 = 12.
std::size_t ElementSize(const tinygltf::Accessor& Accessor)
{
    return std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(Accessor.componentType)) *
                       tinygltf::GetNumComponentsInType(std::uint32_t(Accessor.type)));
}

// The accessor's elements, packed.
std::vector<unsigned char> ElementBytes(const tinygltf::Model& Model, const tinygltf::Accessor& Accessor)
{
    // The accessor must have a buffer view, as -1 is no index. Sparse replacement values are not
    // applied here.
    const tinygltf::BufferView& view = Model.bufferViews[std::size_t(Accessor.bufferView)];
    // A byteStride of 0 means packed elements. In an interleaved view with stride 32, element 2 of
    // 12 bytes is read at 64 and written at 24.
    const std::size_t size = ElementSize(Accessor), stride = view.byteStride != 0 ? view.byteStride : size;
    const unsigned char* first = Model.buffers[std::size_t(view.buffer)].data.data() + view.byteOffset + Accessor.byteOffset;
    std::vector<unsigned char> bytes(Accessor.count * size);
    for (std::size_t i = 0; i < Accessor.count; ++i) std::memcpy(&bytes[i * size], first + i * stride, size);
    return bytes;
}

// T has to be the accessor's component type, since the bytes are copied and not converted. The
// result is flat: 10 elements of three floats give 30 values.
template <class T>
std::vector<T> Elements(const tinygltf::Model& Model, const tinygltf::Accessor& Accessor)
{
    const std::vector<unsigned char> bytes = ElementBytes(Model, Accessor);
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits, so that callers need not care how the file stores
// them.
std::vector<std::uint32_t> Indices(const tinygltf::Model& Model, const tinygltf::Accessor& Accessor)
{
    const std::vector<unsigned char> bytes = ElementBytes(Model, Accessor);
    const std::size_t size = std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(Accessor.componentType)));
    std::vector<std::uint32_t> indices(Accessor.count);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Zeroed for each index, because a narrow index fills only the low bytes.
        std::uint32_t index = 0;
        std::memcpy(&index, &bytes[i * size], size);  // little-endian, as glTF is
        indices[i] = index;
    }
    return indices;
}

// Both lists of the file's extensions name Extension.
void Require(TJson& Json, const std::string& Extension)
{
    for (const char* list : {"extensionsUsed", "extensionsRequired"}) {
        // A missing list comes into being here as null, which searches as empty and becomes an
        // array at the first push_back. The search keeps a name from being listed twice.
        TJson& names = Json[list];
        if (std::find(names.begin(), names.end(), Extension) == names.end()) names.push_back(Extension);
    }
}

// ---- Draco ------------------------------------------------------------------------------------------

draco::GeometryAttribute::Type DracoType(const std::string& Attribute)
{
    if (Attribute == "POSITION") return draco::GeometryAttribute::POSITION;
    if (Attribute == "NORMAL") return draco::GeometryAttribute::NORMAL;
    // rfind from position 0 can match only at the start, so this is a prefix test that takes every
    // texture coordinate set.
    if (Attribute.rfind("TEXCOORD_", 0) == 0) return draco::GeometryAttribute::TEX_COORD;
    // EncodeDraco sets no quantization for this kind, so tangents, colours, joints and weights are
    // not rounded by its settings.
    return draco::GeometryAttribute::GENERIC;
}

// Types without a case of their own are taken as 32-bit floats.
draco::DataType DracoDataType(int ComponentType)
{
    switch (ComponentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return draco::DT_INT8;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return draco::DT_UINT8;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return draco::DT_INT16;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return draco::DT_UINT16;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return draco::DT_UINT32;
    default: return draco::DT_FLOAT32;
    }
}

// One primitive's Draco data and the id of each of its attributes in it.
struct TDracoPrimitive {
    // Places in the model rather than pointers: the same two numbers find the primitive again in
    // the model and later in the JSON.
    std::size_t Mesh = 0, Primitive = 0;
    std::vector<unsigned char> Data;
    std::map<std::string, int> Ids;
};

// Builds a Draco mesh from the primitive's triangles and attributes, encodes it, and changes the
// model's accessors to match. The encoded bytes are only returned: DracoCompressedFile gives them
// a view after the old views are cleared out.
TDracoPrimitive EncodeDraco(tinygltf::Model& Model, std::size_t Mesh, std::size_t Index, const TDracoSettings& Settings)
{
    tinygltf::Primitive& primitive = Model.meshes[Mesh].primitives[Index];
    TDracoPrimitive result{Mesh, Index, {}, {}};
    // The count of POSITION stands for every attribute, as glTF asks for equal counts within a
    // primitive. at() throws if the primitive has no POSITION.
    const std::size_t points = Model.accessors[std::size_t(primitive.attributes.at("POSITION"))].count;
    draco::Mesh mesh;
    mesh.set_num_points(std::uint32_t(points));
    const std::vector<std::uint32_t> corners = Indices(Model, Model.accessors[std::size_t(primitive.indices)]);
    mesh.SetNumFaces(corners.size() / 3);
    // Triangle 1 takes corners 3, 4 and 5; one or two corners left over at the end make no
    // triangle.
    for (std::size_t f = 0; f < corners.size() / 3; ++f)
        mesh.SetFace(draco::FaceIndex(std::uint32_t(f)), {draco::PointIndex(corners[3 * f]), draco::PointIndex(corners[3 * f + 1]),
                                                          draco::PointIndex(corners[3 * f + 2])});
    // A sparse accessor, or one without a buffer view, stays outside the Draco data, as gltf-transform
    // keeps it: the data then holds the other attributes and the triangles in the accessor's order.
    const auto compressible = [&](int Accessor) {
        const tinygltf::Accessor& accessor = Model.accessors[std::size_t(Accessor)];
        return accessor.bufferView >= 0 && !accessor.sparse.isSparse;
    };
    // Set when an attribute stays in the ordinary buffer, where it is still read by the old vertex
    // numbers; the choice of encoding below depends on it.
    bool keptOutside = false;
    for (const auto& [name, index] : primitive.attributes) {
        if (!compressible(index)) {
            keptOutside = true;
            continue;
        }
        const tinygltf::Accessor& accessor = Model.accessors[std::size_t(index)];
        const std::vector<unsigned char> bytes = ElementBytes(Model, accessor);
        draco::GeometryAttribute attribute;
        const auto components = std::uint8_t(tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type)));
        attribute.Init(DracoType(name), nullptr, components, DracoDataType(accessor.componentType), accessor.normalized,
                       std::int64_t(ElementSize(accessor)), 0);
        // The true asks for an identity mapping: point i uses value i, so no table from points to
        // values is needed.
        const int id = mesh.AddAttribute(attribute, true, std::uint32_t(points));
        for (std::size_t i = 0; i < points; ++i)
            mesh.attribute(id)->SetAttributeValue(draco::AttributeValueIndex(std::uint32_t(i)), &bytes[i * ElementSize(accessor)]);
        // The extension refers to attributes by Draco's unique id, which is not the index that
        // AddAttribute returned.
        result.Ids[name] = int(mesh.attribute(id)->unique_id());
    }
    draco::Encoder encoder;
    // Without this the encoder does not record the point and face counts that are read after
    // encoding.
    encoder.SetTrackEncodedProperties(true);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::POSITION, Settings.PositionBits);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::NORMAL, Settings.NormalBits);
    encoder.SetAttributeQuantization(draco::GeometryAttribute::TEX_COORD, Settings.TexCoordBits);
    // Morph targets and attributes kept outside are matched to vertices by number, so the vertices
    // must not be renumbered. Sequential encoding keeps their order; edgebreaker usually packs
    // tighter but reorders them.
    const bool keepOrder = Settings.KeepOrder || !primitive.targets.empty() || keptOutside;
    encoder.SetEncodingMethod(keepOrder ? draco::MESH_SEQUENTIAL_ENCODING : draco::MESH_EDGEBREAKER_ENCODING);
    draco::EncoderBuffer buffer;
    if (!encoder.EncodeMeshToBuffer(mesh, &buffer).ok()) throw std::runtime_error("Draco cannot encode the mesh");
    result.Data.assign(buffer.data(), buffer.data() + buffer.size());
    // A changed count would put the data left outside the mesh out of step with its vertices, so
    // it is an error here.
    if (keepOrder && encoder.num_encoded_points() != points) throw std::runtime_error("Draco did not keep the vertices");

    // The accessors now say what the Draco data holds: edgebreaker may split or drop vertices.
    for (const auto& [name, index] : primitive.attributes) {
        // An attribute without an id stayed outside the Draco data and keeps its view and its
        // count.
        if (result.Ids.count(name) == 0) continue;
        tinygltf::Accessor& accessor = Model.accessors[std::size_t(index)];
        // Without a view the accessor only describes the decoded data, and KeepReadViews no longer
        // counts it as a reader.
        accessor.bufferView = -1;
        accessor.byteOffset = 0;
        accessor.count = encoder.num_encoded_points();
    }
    tinygltf::Accessor& indices = Model.accessors[std::size_t(primitive.indices)];
    indices.bufferView = -1;
    indices.byteOffset = 0;
    // Counted from the faces the encoder wrote, three corners each, as it may have written fewer
    // than it was given.
    indices.count = encoder.num_encoded_faces() * 3;
    return result;
}

// The buffer keeps only the views that accessors and pictures still read, in their order.
void KeepReadViews(tinygltf::Model& Model)
{
    // Pointers to the view numbers themselves, so that one loop can renumber them all. The model's
    // accessors and images must not be added to or removed while these are in use.
    std::vector<int*> readers;
    for (tinygltf::Accessor& accessor : Model.accessors) {
        readers.push_back(&accessor.bufferView);
        if (accessor.sparse.isSparse) readers.insert(readers.end(), {&accessor.sparse.indices.bufferView, &accessor.sparse.values.bufferView});
    }
    for (tinygltf::Image& image : Model.images) readers.push_back(&image.bufferView);
    // Old view number to new. The map sorts its keys, which keeps the views' order, and holds a
    // view with several readers once, so its bytes are copied once.
    std::map<int, int> renumbered;
    for (int* view : readers)
        if (*view >= 0) renumbered[*view] = 0;
    tinygltf::Model kept = NewGltf();
    for (auto& [old, view] : renumbered) {
        const tinygltf::BufferView& source = Model.bufferViews[std::size_t(old)];
        const unsigned char* bytes = Model.buffers[std::size_t(source.buffer)].data.data() + source.byteOffset;
        view = AddBufferView(kept, std::vector<std::uint8_t>(bytes, bytes + source.byteLength));
        // AddBufferView is given only bytes, so the stride of interleaved data has to be carried
        // over separately.
        kept.bufferViews.back().byteStride = source.byteStride;
    }
    // With views 1 and 4 still read, the reader of 4 now gets the number that view was given when
    // it was added second.
    for (int* view : readers)
        if (*view >= 0) *view = renumbered[*view];
    // Replaced only now, because the copying above still read from the old buffers.
    Model.buffers = kept.buffers;
    Model.bufferViews = kept.bufferViews;
}

// ---- meshopt ----------------------------------------------------------------------------------------

enum class TRole { Plain, Position, Normal, Rotation, Triangles, Indices };

// What each accessor holds, where the encoder treats it apart.
std::map<int, TRole> Roles(const tinygltf::Model& Model)
{
    // An accessor has one role, and a later assignment replaces an earlier one.
    std::map<int, TRole> roles;
    for (const tinygltf::Mesh& mesh : Model.meshes)
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // A mode of -1 means the file gave none, and glTF's default is triangles. Strips,
            // lines and points need their indices in exact order and get the other role.
            if (primitive.indices >= 0)
                roles[primitive.indices] = primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode == -1 ? TRole::Triangles : TRole::Indices;
            for (const auto& [name, index] : primitive.attributes)
                if (name == "POSITION") roles[index] = TRole::Position;
                else if (name == "NORMAL") roles[index] = TRole::Normal;
            // Only the positions of morph targets get a role. Their normals are differences, not
            // unit vectors, so the octahedral filter would not fit them.
            for (const auto& target : primitive.targets)
                for (const auto& [name, index] : target)
                    if (name == "POSITION") roles[index] = TRole::Position;
        }
    for (const tinygltf::Animation& animation : Model.animations)
        for (const tinygltf::AnimationChannel& channel : animation.channels)
            if (channel.target_path == "rotation")
                roles[animation.samplers[std::size_t(channel.sampler)].output] = TRole::Rotation;
    return roles;
}

// The vertex attributes' accessors, whose views may give a stride.
std::set<int> VertexAttributes(const tinygltf::Model& Model)
{
    std::set<int> attributes;
    for (const tinygltf::Mesh& mesh : Model.meshes)
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // Unlike Roles, this takes attributes of every name, since the stride rule does not
            // depend on what they mean.
            for (const auto& [name, index] : primitive.attributes) attributes.insert(index);
            for (const auto& target : primitive.targets)
                for (const auto& [name, index] : target) attributes.insert(index);
        }
    return attributes;
}

// Decoded holds Count elements of Stride bytes each. Mode and Filter are the words the extension
// uses, and go into the JSON unchanged.
struct TMeshoptView {
    std::vector<unsigned char> Decoded;  // what the fallback buffer would hold
    std::size_t Stride = 0, Count = 0;
    const char* Mode = "ATTRIBUTES";
    const char* Filter = "NONE";
};

// The accessor's elements as the view will hold them, filtered where its role asks; the accessor
// takes the component type of the filtered elements.
TMeshoptView Filtered(const tinygltf::Model& Model, tinygltf::Accessor& Accessor, TRole Role, const TMeshoptSettings& Settings)
{
    TMeshoptView view;
    view.Count = Accessor.count;
    // The filters take floats; data already stored as integers passes through unfiltered, as does
    // data whose setting is 0 bits.
    const bool floats = Accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Exponential filtering gives four bytes for each float and decodes to floats again, so
    // neither the stride nor the component type changes.
    if (Role == TRole::Position && floats && Settings.PositionBits > 0) {
        const std::vector<float> values = Elements<float>(Model, Accessor);
        view.Stride = ElementSize(Accessor);
        view.Decoded.resize(view.Count * view.Stride);
#if MESHOPTIMIZER_VERSION >= 220
        meshopt_encodeFilterExp(view.Decoded.data(), view.Count, view.Stride, Settings.PositionBits, values.data(),
                                meshopt_EncodeExpSharedVector);
#else
        meshopt_encodeFilterExp(view.Decoded.data(), view.Count, view.Stride, Settings.PositionBits, values.data());
#endif
        view.Filter = "EXPONENTIAL";
    } else if (Role == TRole::Normal && floats && Accessor.type == TINYGLTF_TYPE_VEC3 && Settings.NormalBits > 0) {
        const std::vector<float> normals = Elements<float>(Model, Accessor);
        std::vector<float> padded;
        // The octahedral filter reads four floats for each element, so each normal gets a fourth
        // of 0.
        for (std::size_t i = 0; i < view.Count; ++i) padded.insert(padded.end(), {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2], 0});
        // Four components of one byte up to 8 bits, of two bytes above: 8 bits give a stride of 4,
        // 10 bits a stride of 8.
        view.Stride = Settings.NormalBits <= 8 ? 4 : 8;
        view.Decoded.resize(view.Count * view.Stride);
        meshopt_encodeFilterOct(view.Decoded.data(), view.Count, view.Stride, Settings.NormalBits, padded.data());
        view.Filter = "OCTAHEDRAL";
        // The type stays VEC3, so readers step over the fourth component by the stride. Normalized
        // makes a byte of 127 read as 1.0.
        Accessor.componentType = view.Stride == 4 ? TINYGLTF_COMPONENT_TYPE_BYTE : TINYGLTF_COMPONENT_TYPE_SHORT;
        Accessor.normalized = true;
    } else if (Role == TRole::Rotation && floats && Accessor.type == TINYGLTF_TYPE_VEC4 && Settings.RotationBits > 0) {
        const std::vector<float> rotations = Elements<float>(Model, Accessor);
        // Four 16-bit components, whatever the number of bits asked for.
        view.Stride = 8;
        view.Decoded.resize(view.Count * view.Stride);
        meshopt_encodeFilterQuat(view.Decoded.data(), view.Count, view.Stride, Settings.RotationBits, rotations.data());
        view.Filter = "QUATERNION";
        Accessor.componentType = TINYGLTF_COMPONENT_TYPE_SHORT;
        Accessor.normalized = true;
    } else if (Role == TRole::Triangles || Role == TRole::Indices) {
        // The index codecs take 2- or 4-byte indices.
        const std::vector<std::uint32_t> indices = Indices(Model, Accessor);
        // One-byte indices grow to two bytes, and the accessor's type is changed with them so that
        // it describes the decoded view.
        view.Stride = Accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ? 4 : 2;
        Accessor.componentType = view.Stride == 4 ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT : TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        view.Decoded.resize(view.Count * view.Stride);
        // Copies the low bytes of each 32-bit index, which come first in little-endian memory.
        for (std::size_t i = 0; i < view.Count; ++i) std::memcpy(&view.Decoded[i * view.Stride], &indices[i], view.Stride);
        view.Mode = Role == TRole::Triangles ? "TRIANGLES" : "INDICES";
    } else {
        view.Decoded = ElementBytes(Model, Accessor);
        view.Stride = ElementSize(Accessor);
    }
    return view;
}

// Runs the codec that the view's mode names. Each branch makes room for the worst case, then cuts
// the bytes to the length the encoder returns.
std::vector<unsigned char> Encoded(const TMeshoptView& View)
{
    std::vector<unsigned char> bytes;
    if (std::string(View.Mode) == "ATTRIBUTES") {
        // This is a setting of the whole library, not of one call, so it is made before each
        // encoding that depends on it.
        meshopt_encodeVertexVersion(0);  // the version the extension allows
        // The vertex codec needs a stride that is a multiple of four; MeshoptCompressedFile keeps
        // other strides away from here.
        bytes.resize(meshopt_encodeVertexBufferBound(View.Count, View.Stride));
        bytes.resize(meshopt_encodeVertexBuffer(bytes.data(), bytes.size(), View.Decoded.data(), View.Count, View.Stride));
        return bytes;
    }
    // The index encoders are given 32-bit indices. The vector starts as zeros, so copying two
    // bytes leaves a correct value.
    std::vector<std::uint32_t> indices(View.Count);
    for (std::size_t i = 0; i < View.Count; ++i) std::memcpy(&indices[i], &View.Decoded[i * View.Stride], View.Stride);
    // The triangle codec may rotate the corners within a triangle, which leaves the triangle the
    // same; the sequence codec keeps every index in its place.
    if (std::string(View.Mode) == "TRIANGLES") {
        bytes.resize(meshopt_encodeIndexBufferBound(View.Count, View.Count));
        bytes.resize(meshopt_encodeIndexBuffer(bytes.data(), bytes.size(), indices.data(), View.Count));
    } else {
        bytes.resize(meshopt_encodeIndexSequenceBound(View.Count, View.Count));
        bytes.resize(meshopt_encodeIndexSequence(bytes.data(), bytes.size(), indices.data(), View.Count));
    }
    return bytes;
}
}  // namespace

// The model is taken by value because encoding rewrites its accessors, buffers and views.
std::string DracoCompressedFile(tinygltf::Model Model, const TDracoSettings& Settings, bool Binary)
{
    std::vector<TDracoPrimitive> compressed;
    for (std::size_t m = 0; m < Model.meshes.size(); ++m)
        for (std::size_t p = 0; p < Model.meshes[m].primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = Model.meshes[m].primitives[p];
            // Primitives without indices, and those that are not plain triangle lists, stay as
            // they are.
            if ((primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode == -1) && primitive.indices >= 0)
                compressed.push_back(EncodeDraco(Model, m, p, Settings));
        }
    // This has to come after all encoding, which still reads the old views, and before the Draco
    // views are added: no accessor or picture names those, so they would be dropped.
    KeepReadViews(Model);
    for (const TDracoPrimitive& primitive : compressed) {
        tinygltf::Value::Object attributes;
        for (const auto& [name, id] : primitive.Ids) attributes[name] = tinygltf::Value(id);
        tinygltf::Value::Object extension;
        extension["bufferView"] = tinygltf::Value(AddBufferView(Model, primitive.Data));
        extension["attributes"] = tinygltf::Value(attributes);
        Model.meshes[primitive.Mesh].primitives[primitive.Primitive].extensions["KHR_draco_mesh_compression"] = tinygltf::Value(extension);
    }
    return GltfFileBytes(Model, Binary, [&](TJson& Json) {
        Require(Json, "KHR_draco_mesh_compression");
        // tinygltf writes an object without members as null; the extension asks for an object.
        for (const TDracoPrimitive& primitive : compressed) {
            TJson& attributes = Json["meshes"][primitive.Mesh]["primitives"][primitive.Primitive]["extensions"]
                                    ["KHR_draco_mesh_compression"]["attributes"];
            if (attributes.is_null()) attributes = TJson::object();
        }
    });
}

// Reads from Model throughout and writes to a copy, whose accessors are moved one by one to new
// views.
std::string MeshoptCompressedFile(const tinygltf::Model& Model, const TMeshoptSettings& Settings, bool Binary)
{
    tinygltf::Model compressed = Model;
    // Buffer 0 starts empty and receives the pictures, the encoded data and the elements left
    // uncompressed.
    compressed.buffers.assign(1, tinygltf::Buffer());
    compressed.bufferViews.clear();
    // Pictures are copied byte for byte into views of their own, as the old view numbers mean
    // nothing once the list is cleared.
    for (tinygltf::Image& image : compressed.images)
        if (image.bufferView >= 0) {
            const tinygltf::BufferView& view = Model.bufferViews[std::size_t(image.bufferView)];
            const unsigned char* bytes = Model.buffers[std::size_t(view.buffer)].data.data() + view.byteOffset;
            image.bufferView = AddBufferView(compressed, std::vector<std::uint8_t>(bytes, bytes + view.byteLength));
        }
    const std::map<int, TRole> roles = Roles(Model);
    const std::set<int> attributes = VertexAttributes(Model);
    std::size_t fallbackLength = 0;
    // Kept aside under the view's number until the JSON is written.
    std::map<std::size_t, TJson> extensions;  // of each compressed view
    bool quantized = false;
    for (std::size_t a = 0; a < compressed.accessors.size(); ++a) {
        tinygltf::Accessor& accessor = compressed.accessors[a];
        if (accessor.bufferView < 0 || accessor.sparse.isSparse) continue;
        const auto role = roles.find(int(a));
        const TMeshoptView decoded = Filtered(Model, accessor, role == roles.end() ? TRole::Plain : role->second, Settings);
        // Only the octahedral filter leads to types that core glTF does not allow for its
        // attribute, normals in bytes or shorts. Rotations in normalized shorts are allowed
        // without an extension.
        quantized = quantized || std::string(decoded.Filter) == "OCTAHEDRAL";
        // Only the vertex codec has this limit: two-byte indices have another mode and go on to be
        // encoded.
        if (std::string(decoded.Mode) == "ATTRIBUTES" && decoded.Stride % 4 != 0) {
            // The vertex codec takes elements of whole four-byte words: this one stays as it is.
            accessor.bufferView = AddBufferView(compressed, decoded.Decoded);
            accessor.byteOffset = 0;
            continue;
        }
        const int source = AddBufferView(compressed, Encoded(decoded));
        // A reference into the list of views, so it must be used before the push_back below, which
        // may move them.
        const tinygltf::BufferView& data = compressed.bufferViews[std::size_t(source)];
        // The list's present size is the number the decoded view will get when it is pushed below,
        // so nothing may be added in between.
        extensions[compressed.bufferViews.size()] = {{"buffer", 0},
                                                     {"byteOffset", data.byteOffset},
                                                     {"byteLength", data.byteLength},
                                                     {"byteStride", decoded.Stride},
                                                     {"count", decoded.Count},
                                                     {"mode", decoded.Mode},
                                                     {"filter", decoded.Filter}};
        tinygltf::BufferView view;
        view.buffer = 1;
        // Rounds up to a multiple of four so that each view starts aligned: 10 becomes 12, and 12
        // stays.
        fallbackLength = (fallbackLength + 3) / 4 * 4;
        view.byteOffset = fallbackLength;
        view.byteLength = decoded.Decoded.size();
        // glTF allows byteStride only on views of vertex attributes. For indices and animation
        // data the stride stands in the extension alone.
        if (attributes.count(int(a)) != 0) view.byteStride = decoded.Stride;
        fallbackLength += view.byteLength;
        compressed.bufferViews.push_back(view);
        accessor.bufferView = int(compressed.bufferViews.size()) - 1;
        accessor.byteOffset = 0;
    }
    compressed.buffers.emplace_back();  // the fallback, written below
    return GltfFileBytes(compressed, Binary, [&](TJson& Json) {
        // Replaces the whole entry for buffer 1: it has a length but no data, and is marked as a
        // fallback so that readers expect none.
        Json["buffers"][1] = {{"byteLength", fallbackLength}, {"extensions", {{"EXT_meshopt_compression", {{"fallback", true}}}}}};
        for (const auto& [view, extension] : extensions) Json["bufferViews"][view]["extensions"]["EXT_meshopt_compression"] = extension;
        Require(Json, "EXT_meshopt_compression");
        // Asked for only when some normals were really stored as integers, so other files do not
        // demand an extension they do not use.
        if (quantized) Require(Json, "KHR_mesh_quantization");
    });
}
