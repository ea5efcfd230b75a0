// A glTF 2.0 file as tinygltf reads it, checked before tinygltf sees it where tinygltf itself does
// not check (the chunks of a binary file, the depth of its JSON) or would stop with another message
// (the version, the extensions it requires).
#pragma once

#include <string>

#include <tiny_gltf.h>

struct TGltfFile {
    std::string Name;
    tinygltf::Model Model;
};

// Raises EModelRefused with Message, naming File.
[[noreturn]] void Refuse(const TGltfFile& File, const std::string& Message);

// ".gltf" or ".glb", in any case.
bool IsGltfFileName(const std::string& Name);

// Reads a ".gltf" file (JSON, its buffers and pictures in data URIs or in files beside it) or a
// ".glb" file (JSON and one binary chunk), told apart by their first bytes. Compressed buffer views
// and primitives are not decoded here: what a conversion reads of them is decoded afterwards
// (GltfDecoding.h), and a compressed view until then names its fallback. Pictures are not decoded:
// Image.image holds the bytes of a picture given by URI as they are in its file (as_is), and a
// picture in a buffer view stays there. External files are looked up beside the file only.
//
// Raises the program's EInOutError for a file that cannot be opened, and EModelRefused naming the
// file for one that is not glTF 2.0, a missing or short buffer, or an extension it requires that
// the tool does not read.
TGltfFile ReadGltfFile(const std::string& Name);
