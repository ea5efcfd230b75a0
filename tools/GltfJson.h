// What the tool reads of a glTF file's JSON itself, before tinygltf reads the file: how deeply it
// nests, its asset version and the extensions it uses and requires. A file that the tool cannot read
// is so refused by name before tinygltf meets what it cannot take (an accessor without a buffer view,
// a buffer without data) and says something else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TGltfJsonOutline {
    std::optional<std::string> Version;  // asset.version, when the file gives it
    std::vector<std::string> ExtensionsUsed, ExtensionsRequired;
};

// Raises EModelRefused naming the file when Json nests deeper than any glTF file needs: tinygltf walks
// "extras" and "extensions" recursively and would overflow the stack. JSON that is not well formed is
// outlined as far as it reads; tinygltf then says what is wrong with it.
TGltfJsonOutline ReadGltfJsonOutline(const std::string& Name, std::string_view Json);

// Json changed where tinygltf cannot read what compressed files hold, for a file that uses
// EXT_meshopt_compression or KHR_draco_mesh_compression: a buffer marked as the fallback of compressed
// views, without data of its own, gets a data URI of one byte in its place (tinygltf takes no empty
// one; the views are decoded into buffers of their own), and a Draco-compressed primitive loses its
// indices, whose accessor has no buffer view (tinygltf 2.7 refuses it; the decoder gives the
// triangles). Json that does not parse is returned as it is, for tinygltf to say what is wrong with it.
std::string JsonTinygltfReads(std::string_view Json);
