/*
 * Turns the elements of glTF accessors into flat vectors of floats or unsigned integers.
 * ReadComponents does the work for both readers: it finds the accessor, compares its type, has
 * ViewElements check the byte ranges, then sizes the result and hands over one component at a
 * time, which Component decodes. The checks run from the accessor to its buffer view to its
 * buffer, and the raw pointers are formed only after them. Nothing is kept between calls.
 */
#include "tools/GltfAccessors.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "models/GmsTextCursor.h"
#include "tools/GltfFile.h"

namespace {
// Where an accessor's elements are: Count of them, Stride bytes apart, from Data.
struct TElements {
    // Points into the file's buffers and owns nothing. With a Count of 0 it stays null and the
    // loops over it do not run.
    const unsigned char* Data = nullptr;
    std::size_t Stride = 0;
    std::size_t Count = 0;
};

std::string Named(int Index, const std::string& What) { return "accessor " + std::to_string(Index) + " (" + What + ")"; }


// The reference points into the model's list of accessors, so adding an accessor to the file can
// leave it dangling.
const tinygltf::Accessor& AccessorAt(const TGltfFile& File, int Index, const std::string& What)
{
    // Also catches -1, which tinygltf gives for a reference the file leaves out. The line after
    // relies on Refuse not returning.
    if (Index < 0 || std::size_t(Index) >= File.Model.accessors.size())
        Refuse(File, "The file has no " + Named(Index, What));
    return File.Model.accessors[std::size_t(Index)];
}

// Bytes in one component; 0 tells ReadComponents to refuse the accessor before the size is used in
// any range check.
std::size_t ComponentSize(int Type)
{
    switch (Type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;  // signed int and double are not glTF 2.0 component types
    }
}

// The types the converter reads, with their names in the file.
struct TTypeName {
    int Type;
    int Components;
    const char* Name;
};
// A type passed to the readers needs a row here: Components gives the element size, which
// ViewElements divides by when the view has no stride.
constexpr TTypeName TypeNames[] = {{TINYGLTF_TYPE_SCALAR, 1, "SCALAR"}, {TINYGLTF_TYPE_VEC2, 2, "VEC2"},
                                   {TINYGLTF_TYPE_VEC3, 3, "VEC3"},     {TINYGLTF_TYPE_VEC4, 4, "VEC4"},
                                   {TINYGLTF_TYPE_MAT2, 4, "MAT2"},     {TINYGLTF_TYPE_MAT3, 9, "MAT3"},
                                   {TINYGLTF_TYPE_MAT4, 16, "MAT4"}};

const TTypeName& TypeNamed(int Type)
{
    for (const TTypeName& name : TypeNames)
        if (name.Type == Type) return name;
    // Returned in place of an error so that a message can still name the type; static because the
    // caller gets a reference.
    static const TTypeName unknown = {0, 0, "an unknown type"};
    return unknown;
}

// The buffer view after both its links are checked: its number, the buffer it names and its range
// in that buffer. ViewData and ViewElements build on this.
const tinygltf::BufferView& CheckedView(const TGltfFile& File, int View, const std::string& Name)
{
    const tinygltf::Model& model = File.Model;
    if (View < 0 || std::size_t(View) >= model.bufferViews.size())
        Refuse(File, "The " + Name + " names buffer view " + std::to_string(View) + ", which the file does not have");
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(View)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size())
        Refuse(File, "Buffer view " + std::to_string(View) + " names buffer " + std::to_string(view.buffer) +
                         ", which the file does not have");
    const std::vector<unsigned char>& buffer = model.buffers[std::size_t(view.buffer)].data;
    // The offset is compared first, so the subtraction cannot wrap. Adding offset and length
    // instead could overflow and let a huge offset pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        Refuse(File, "Buffer view " + std::to_string(View) + " reaches beyond its buffer");
    return view;
}

// Only for a view that CheckedView has returned, as the buffer number and offset are used here
// without a test.
const unsigned char* ViewData(const TGltfFile& File, const tinygltf::BufferView& View)
{
    return File.Model.buffers[std::size_t(View.buffer)].data.data() + View.byteOffset;
}

// Count elements of ElementSize bytes from Offset in the buffer view, Stride apart (0: packed; a
// stride only where the view gives one).
TElements ViewElements(const TGltfFile& File, int View, std::size_t Offset, std::size_t Count, std::size_t ElementSize,
                       const std::string& Name)
{
    const tinygltf::BufferView& view = CheckedView(File, View, Name);
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : ElementSize;
    // Besides overlapping elements, this keeps a packed read of the same elements within the range
    // checked below, which the sparse arrays depend on.
    if (stride < ElementSize) Refuse(File, "Buffer view " + std::to_string(View) + " has a stride shorter than the elements of the " + Name);
    // The last element ends at Offset + (Count - 1) * stride + ElementSize, computed without overflow.
    const bool fits = Count == 0 || (Offset <= view.byteLength && ElementSize <= view.byteLength - Offset &&
                                     (Count - 1) <= (view.byteLength - Offset - ElementSize) / stride);
    // In a view of 40 bytes, with Offset 4, elements of 12 bytes and a stride of 16, (40 - 4 - 12)
    // / 16 = 1 stride fits after the first element. So a Count of 2 passes, ending at byte 32, and
    // 3 is refused, as it would end at 48.
    if (!fits) Refuse(File, "The " + Name + " reaches beyond its buffer view");
    if (Count == 0) return {};
    return {ViewData(File, view) + Offset, stride, Count};
}

// One component as a double, which holds every 32-bit integer exactly, so indices pass through it
// unchanged. The bytes are copied with memcpy since P need not be aligned for the type. The
// default case means float: ReadComponents has refused the other types by then.
double Component(const unsigned char* P, int Type, bool Normalized)
{
    switch (Type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        // The signed range has one more negative value than positive ones: -128 / 127 is about
        // -1.008, so it is raised to -1.
        const auto v = static_cast<std::int8_t>(*P);
        return Normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Normalized ? *P / 255.0 : *P;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, P, 2);
        return Normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, P, 2);
        return Normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, P, 4);
        return Normalized ? v / 4294967295.0 : v;
    }
    default: {
        float v;
        std::memcpy(&v, P, 4);
        return v;
    }
    }
}

// Reads every component of the accessor: Resize(element count) once it is checked, then
// Put(element, component, bytes, component type, normalized) for each, the sparse substitutes after
// the base elements; an accessor without a buffer view starts as zeros.
template <class Resizer, class Putter>
void ReadComponents(const TGltfFile& File, int Index, int Type, const std::string& What, Resizer Resize, Putter Put)
{
    const tinygltf::Accessor& accessor = AccessorAt(File, Index, What);
    const std::string name = Named(Index, What);
    if (accessor.type != Type)
        Refuse(File, "The " + name + " is a " + TypeNamed(accessor.type).Name + " where a " + TypeNamed(Type).Name + " belongs");
    const std::size_t components = std::size_t(TypeNamed(Type).Components);
    const std::size_t size = ComponentSize(accessor.componentType);
    if (size == 0) Refuse(File, "The " + name + " has components of an unknown type (" + std::to_string(accessor.componentType) + ")");
    const std::size_t elementSize = size * components;
    // Without a buffer view no bytes in the file bound the count, and a few characters of JSON
    // could ask for a huge vector. With a view, ViewElements bounds it by the bytes there.
    if (accessor.bufferView < 0 && accessor.count > std::size_t(MaxGmsCount))
        Refuse(File, "The " + name + " has more than " + std::to_string(MaxGmsCount) + " elements, beyond what the program reads");
    const TElements base = accessor.bufferView >= 0
                               ? ViewElements(File, accessor.bufferView, accessor.byteOffset, accessor.count, elementSize, name)
                               : TElements{};
    TElements indices, values;
    std::size_t indexSize = 0;
    const auto& sparse = accessor.sparse;
    // Substitutes may number no more than the elements. Negative offsets are refused before the
    // casts to size_t below, which would turn them into huge ones.
    if (sparse.isSparse) {
        // The sparse offsets are signed before tinygltf 2.9 and unsigned from then on.
        if (sparse.count < 0 || std::size_t(sparse.count) > accessor.count || std::cmp_less(sparse.indices.byteOffset, 0) ||
            std::cmp_less(sparse.values.byteOffset, 0))
            Refuse(File, "The sparse part of the " + name + " is not valid");
        const int indexType = sparse.indices.componentType;
        if (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            Refuse(File, "The sparse indices of the " + name + " are not unsigned integers");
        indexSize = ComponentSize(indexType);
        // Packed, whatever stride their views give.
        const std::size_t count = std::size_t(sparse.count);
        indices = ViewElements(File, sparse.indices.bufferView, std::size_t(sparse.indices.byteOffset), count, indexSize,
                               "sparse indices of the " + name);
        values = ViewElements(File, sparse.values.bufferView, std::size_t(sparse.values.byteOffset), count, elementSize,
                              "sparse values of the " + name);
    }

    // Comes after the range checks, so a count the file cannot back does not size the result. The
    // readers' resize fills with zeros, which is what remains of an accessor without a buffer
    // view, where base.Count is 0 and the first loop does nothing.
    Resize(accessor.count);
    const auto putElement = [&](std::size_t Element, const unsigned char* Bytes) {
        for (std::size_t c = 0; c < components; ++c) Put(Element, c, Bytes + c * size, accessor.componentType, accessor.normalized);
    };
    for (std::size_t i = 0; i < base.Count; ++i) putElement(i, base.Data + i * base.Stride);
    // Substitutes overwrite what the base loop put there, so this loop has to come second; if an
    // index occurs twice, the later value stands.
    for (std::size_t i = 0; i < indices.Count; ++i) {
        const auto element = std::size_t(Component(indices.Data + i * indexSize, sparse.indices.componentType, false));
        // Put writes to the vector without a bounds check, so the index is tested here.
        if (element >= accessor.count) Refuse(File, "A sparse index of the " + name + " lies beyond its elements");
        putElement(element, values.Data + i * elementSize);
    }
}
}  // namespace

// The result points into the buffer's own bytes and is not a copy: ask again after anything that
// changes the file's buffers, as DecodeStream does.
std::string_view GltfBufferViewBytes(const TGltfFile& File, int View, const std::string& What)
{
    const tinygltf::BufferView& view = CheckedView(File, View, What);
    return {reinterpret_cast<const char*>(ViewData(File, view)), view.byteLength};
}

// The count as the accessor claims it; whether the file holds that many elements is checked only
// when they are read.
std::size_t GltfAccessorCount(const TGltfFile& File, int Index, const std::string& What)
{
    return AccessorAt(File, Index, What).count;
}

std::vector<float> ReadGltfFloats(const TGltfFile& File, int Index, int Type, const std::string& What)
{
    std::vector<float> values;
    const std::size_t components = std::size_t(TypeNamed(Type).Components);
    ReadComponents(
        File, Index, Type, What, [&](std::size_t Count) { values.resize(Count * components); },
        [&](std::size_t Element, std::size_t C, const unsigned char* Bytes, int ComponentType, bool Normalized) {
            // Elements lie end to end: component 1 of element 2 of a VEC3 goes to 2 * 3 + 1 = 7.
            values[Element * components + C] = float(Component(Bytes, ComponentType, Normalized));
        });
    return values;
}

std::vector<std::uint32_t> ReadGltfUnsigned(const TGltfFile& File, int Index, int Type, const std::string& What)
{
    // ReadComponents would accept signed and float components too, so they are refused beforehand.
    const int componentType = AccessorAt(File, Index, What).componentType;
    if (componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        Refuse(File, "The " + Named(Index, What) + " holds no unsigned integers");
    std::vector<std::uint32_t> values;
    const std::size_t components = std::size_t(TypeNamed(Type).Components);
    ReadComponents(
        File, Index, Type, What, [&](std::size_t Count) { values.resize(Count * components); },
        [&](std::size_t Element, std::size_t C, const unsigned char* Bytes, int ComponentType, bool) {
            // The normalized flag is ignored, as these are numbers to look things up by: a byte of
            // 255 stays 255 and does not become 1.
            values[Element * components + C] = std::uint32_t(Component(Bytes, ComponentType, false));
        });
    return values;
}

// Works in double because the count is unchecked and an integer product could wrap to a small
// size. 100 VEC3 elements give 1200, even if their components are single bytes.
double GltfAccessorBytesAtMost(const tinygltf::Accessor& Accessor)
{
    const int components = tinygltf::GetNumComponentsInType(std::uint32_t(Accessor.type));
    return double(Accessor.count) * (components > 0 ? components : 16) * 4;
}
