// What a conversion decodes of a glTF file's compressed data: the buffer views (EXT_meshopt_compression)
// and Draco-compressed primitives (KHR_draco_mesh_compression) that the meshes of a scene's nodes,
// their skins and base-colour pictures, and the animations it bakes read, and nothing else. A file
// may name the same compressed bytes from any number of views and primitives, or hold data that
// nothing reads: that costs no more than what is read.
#pragma once

#include <vector>

struct TGltfFile;

// Decodes the compressed data that the nodes Nodes (a scene's, each once) and the animations
// Animations read (GltfMeshopt.h, GltfDraco.h), each compressed source and each stream of Draco data
// once, whoever shares it. Before any of it is decoded, what it all decodes to is summed, as the
// compressed views and the accessors of the Draco attributes claim it, with what the accessors
// without a buffer view that are read make each time they are read (the file holds none of it); more
// than a model file may have (MaxGmsFileSize) is refused. Raises EModelRefused naming the file.
void DecodeGltfData(TGltfFile& File, const std::vector<int>& Nodes, const std::vector<int>& Animations);
