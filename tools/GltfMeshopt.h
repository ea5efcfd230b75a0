// Buffer views compressed by EXT_meshopt_compression (gltf-transform's "meshopt", gltfpack), decoded
// with meshoptimizer. Such a view names the bytes of another buffer that hold it compressed, and how
// to decode them: vertex attributes, triangle indices or a sequence of indices, then at most one
// filter (octahedral normals, quaternions, exponential numbers). The buffer the view itself names is
// usually a fallback without data.
#pragma once

struct TGltfFile;

// Decodes every compressed view into a buffer of its own holding what its fallback buffer would hold
// at the view's place, and points the view there; the accessors then read it as any other. Raises
// EModelRefused naming the file and the view when the compressed bytes lie outside their buffer, the
// view's mode, filter, stride or count is not one the extension allows, it has more elements than the
// program reads, or its bytes cannot be decoded.
void DecodeMeshoptViews(TGltfFile& File);
