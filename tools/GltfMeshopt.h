// Buffer views compressed by EXT_meshopt_compression (gltf-transform's "meshopt", gltfpack), decoded
// with meshoptimizer. Such a view names the bytes of another buffer that hold it compressed, and how
// to decode them: vertex attributes, triangle indices or a sequence of indices, then at most one
// filter (octahedral normals, quaternions, exponential numbers). The buffer the view itself names is
// usually a fallback without data.
#pragma once

#include <cstdint>
#include <set>

struct TGltfFile;

// The bytes decoding the compressed ones among Views makes, each source counted once however many
// views share it. Raises EModelRefused as DecodeMeshoptViews does for a view whose extension is not
// valid or claims more elements than the program reads.
std::uint64_t MeshoptDecodedSize(const TGltfFile& File, const std::set<int>& Views);

// Decodes the compressed ones among Views into buffers of their own holding what their fallback
// buffer would hold at the view's place, and points the views there; the accessors then read them as
// any other. Views that decode from the same bytes in the same way share one buffer, decoded once.
// Raises EModelRefused naming the file and the view when the compressed bytes lie outside their
// buffer, the view's mode, filter, stride or count is not one the extension allows, it has more
// elements than the program reads, or its bytes cannot be decoded.
void DecodeMeshoptViews(TGltfFile& File, const std::set<int>& Views);
