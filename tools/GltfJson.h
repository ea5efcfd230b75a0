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
