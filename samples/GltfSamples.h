// glTF models made in code and written with tinygltf: the small files the tests convert, the skinned
// tube the benchmark bakes, and the walking figure of the README's picture. None is downloaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

// A glTF 2.0 model with one empty buffer and no scene yet.
tinygltf::Model NewGltf();

// Appends Values to the model's buffer, in a view of their own, and returns the new accessor's
// index. Type is TINYGLTF_TYPE_SCALAR, _VEC2, ... ; a VEC3 accessor gets the min and max glTF asks
// of positions.
int AddFloatAccessor(tinygltf::Model& Model, const std::vector<float>& Values, int Type);
// The same with unsigned integers of ComponentType (unsigned byte, short or int).
int AddUnsignedAccessor(tinygltf::Model& Model, const std::vector<std::uint32_t>& Values, int Type, int ComponentType);
// Appends Bytes to the buffer in a view of their own (a picture, say) and returns the view's index.
int AddBufferView(tinygltf::Model& Model, const std::vector<std::uint8_t>& Bytes);

// A 24-bit-per-pixel picture as a PNG file: Rows top first, 0xRRGGBB.
std::vector<std::uint8_t> PngOf(const std::vector<std::vector<std::uint32_t>>& Rows);

// The model as glTF JSON text, its buffer inside as a data URI.
std::string GltfText(const tinygltf::Model& Model);
// Writes the model to Path: binary (".glb") or JSON with the buffer inside, by the name's ending.
// Returns false when it cannot.
bool WriteGltf(const tinygltf::Model& Model, const std::string& Path);
// The bytes of the model's file with its JSON changed by Change first, for what tinygltf's writer
// does not write: a ".glb" file when Binary (the JSON, and the first buffer as its binary chunk),
// else ".gltf" text with the buffers inside as data URIs.
std::string GltfFileBytes(const tinygltf::Model& Model, bool Binary, const std::function<void(nlohmann::json&)>& Change);

// A walking figure, y up, about 1.75 units tall with its hips at the origin: a skin of ten joints,
// the animation "Walk" (one second; legs and arms swing, knees and elbows bend) and "Idle", and a
// 64 x 64 PNG skin (shirt, trousers, face) as the base-colour texture of its one material.
tinygltf::Model WalkerGltf();

// A tube bending along its length, y up: Rings x Segments quads (2 x Rings x Segments triangles), a
// skin of Bones joints in a chain, each vertex weighted to the two nearest, and the one-second
// animation "Bend" that rotates every joint.
tinygltf::Model SkinnedTubeGltf(int Rings, int Segments, int Bones);
