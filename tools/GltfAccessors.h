// glTF accessors read with every element checked to lie in its buffer view, and every view in its
// buffer; integer components of vertex data scaled to 0..1 or -1..1 where the accessor says they are
// normalized. Sparse accessors are read in full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TGltfFile;
namespace tinygltf { struct Accessor; }

// The elements of accessor Index as floats, component after component. Type is the accessor type it
// must have (TINYGLTF_TYPE_SCALAR, _VEC2, _VEC3, _VEC4 or _MAT4). What says what the accessor holds,
// for messages ("POSITION of mesh \"Body\""). Raises EModelRefused naming the file and the
// accessor when it does not exist, has another type, lies outside its buffer view (or the view
// outside its buffer) or, without a buffer view, has more elements than a ".gms" count allows.
std::vector<float> ReadGltfFloats(const TGltfFile& File, int Index, int Type, const std::string& What);

// The same for unsigned integer components (indices, joints): unsigned byte, short or int.
std::vector<std::uint32_t> ReadGltfUnsigned(const TGltfFile& File, int Index, int Type, const std::string& What);

// The bytes of buffer view View, checked to lie in its buffer; What names what they hold.
std::string_view GltfBufferViewBytes(const TGltfFile& File, int View, const std::string& What);

// The number of elements of accessor Index, checked to exist.
std::size_t GltfAccessorCount(const TGltfFile& File, int Index, const std::string& What);

// The most bytes Accessor's elements can decode to: 4 a component, 16 components for a type unknown.
double GltfAccessorBytesAtMost(const tinygltf::Accessor& Accessor);
