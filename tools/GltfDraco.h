// Meshes compressed by KHR_draco_mesh_compression (Blender's "Compression" option, gltf-transform's
// "draco"), decoded with Google's Draco library. Such a primitive names a buffer view holding its
// Draco data and, for each attribute compressed there, the attribute's id in that data; its accessors
// for those attributes and for its indices have no buffer view. Morph targets are not compressed:
// their accessors are read as they are, in the order of the points the Draco data keeps, as exporters
// write it for a primitive with targets.
#pragma once

#include <cstddef>
#include <set>
#include <utility>

struct TGltfFile;

// Primitives of the file, as mesh and primitive numbers.
using TGltfPrimitives = std::set<std::pair<std::size_t, std::size_t>>;

// The bytes decoding the compressed ones among Primitives makes at most, as their accessors claim
// the points (a double: a claim may be any number): each attribute once for every stream of Draco data
// and accessor, however many primitives share them. Raises EModelRefused as DecodeDracoPrimitives does
// for an extension that names no Draco data.
double DracoDecodedSize(TGltfFile& File, const TGltfPrimitives& Primitives);

// Decodes the compressed ones among Primitives into accessors of their own, in buffers of their own,
// that the primitives then name: each compressed attribute in the component type and normalization
// its own accessor gives (decoded floats as floats), and the triangles as unsigned int indices. A
// stream of Draco data is decoded once, and its accessors made once, for all primitives that share
// it. Raises EModelRefused naming the file and the primitive when it is not a list of triangles, its
// Draco data cannot be decoded, lacks an attribute it names or has more triangles than the program
// reads, or an attribute has another number of components or vertices than its accessor.
void DecodeDracoPrimitives(TGltfFile& File, const TGltfPrimitives& Primitives);
