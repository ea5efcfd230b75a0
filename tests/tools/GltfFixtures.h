// Small glTF models the tool tests build in code (with our own samples' helpers) and write as files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

// A mesh of one primitive: positions, and normals, texture coordinates and indices where given (empty:
// none); returns the mesh's index.
int AddGltfMesh(tinygltf::Model& Model, const std::string& Name, const std::vector<float>& Positions,
                const std::vector<float>& Normals = {}, const std::vector<float>& TexCoords = {},
                const std::vector<std::uint32_t>& Indices = {}, int Mode = TINYGLTF_MODE_TRIANGLES);
// A node showing Mesh (-1: none): a child of Parent, or with Parent -1 a root of scene 0 (made when
// missing); returns the node's index.
int AddGltfNode(tinygltf::Model& Model, int Mesh, const std::vector<double>& Translation = {},
                const std::vector<double>& Rotation = {}, const std::vector<double>& Scale = {}, int Parent = -1);
// An animation channel on Node's Path ("translation", "rotation", "scale", "weights") with the keys
// Times and Values under Interpolation; appended to animation Name, made when missing.
void AddGltfChannel(tinygltf::Model& Model, const std::string& Name, int Node, const std::string& Path,
                    const std::vector<float>& Times, const std::vector<float>& Values,
                    const std::string& Interpolation = "LINEAR");

// The triangle (0,0,0) (1,0,0) (0,1,0) facing +z, whose morph target moves vertex 2 by (0, 4, 0); the
// animation "Grow" takes the target's weight from 0 at 0 s to 1 at 1 s.
tinygltf::Model GrowingTriangleGltf();

// The model as glTF JSON text with its buffer inside as a data URI, changed by Change first: for what
// tinygltf's writer does not write (a buffer without data, a glTF 1.0 document).
std::string EditedGltfText(const tinygltf::Model& Model, const std::function<void(nlohmann::json&)>& Change);
