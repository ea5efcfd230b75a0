// Compressed copies of our own glTF models, as modelling tools write them: Draco meshes
// (KHR_draco_mesh_compression, as Blender's "Compression" option and gltf-transform's "draco" do)
// and meshopt buffer views (EXT_meshopt_compression, as gltfpack and gltf-transform's "meshopt" do),
// written with the libraries' own encoders. For the tests, the benchmark and the fuzzer's seeds.
#pragma once

#include <string>

#include <tiny_gltf.h>

struct TDracoSettings {
    // Quantization bits; joints, weights and other attributes are kept exactly.
    int PositionBits = 14, NormalBits = 10, TexCoordBits = 12;
    // The sequential encoding, which keeps the vertices in their order, rather than edgebreaker,
    // which orders them anew. A primitive with morph targets is always kept in order: its targets are
    // not compressed and must still match its vertices, as exporters keep them.
    bool KeepOrder = false;
};

// The file of Model with every triangle primitive's attributes and indices in Draco data (in the
// buffer, which keeps only what is still read from it), their accessors without buffer views: a
// ".glb" file when Binary, else ".gltf" text with the buffer as a data URI.
std::string DracoCompressedFile(tinygltf::Model Model, const TDracoSettings& Settings, bool Binary);

struct TMeshoptSettings {
    // Mantissa bits of the exponential filter on positions and morph target positions.
    int PositionBits = 16;
    // Bits of the octahedral filter on normals, written as normalized bytes (8 or fewer) or shorts,
    // which KHR_mesh_quantization allows.
    int NormalBits = 8;
    // Bits of the quaternion filter on rotation keys, written as normalized shorts.
    int RotationBits = 16;
};

// The file of Model with the buffer view of every accessor compressed in a buffer of its own, the
// views themselves in a fallback buffer without data: vertex attributes, triangle indices (or an index
// sequence for a primitive that is not a triangle list), animation keys and inverse bind matrices.
// Other views (pictures) stay as they are. A ".glb" file when Binary, else ".gltf" text with the
// buffers as data URIs.
std::string MeshoptCompressedFile(const tinygltf::Model& Model, const TMeshoptSettings& Settings, bool Binary);
