// The instances EXT_mesh_gpu_instancing gives a node: its mesh drawn once for each, placed by a
// translation, rotation and scale of its own within the node's space, and then by the node's world
// transform, so that the instances move with the node when it is animated. The components may be
// floats or, as KHR_mesh_quantization allows, integers (normalized or not), which the accessor reader
// reads; a rotation is scaled to unit length, as a quantized one needs. The extension's other
// attributes (an instance's id, say) only count the instances.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/Transform.h"

struct TGltfFile;

// The accessors of the node's instance attributes, none for a node without the extension. Raises
// EModelRefused naming the file when an attribute names no accessor, or the extension has none.
std::vector<int> GltfInstanceAccessors(const TGltfFile& File, int Node);
// The number of instances the node's first instance attribute claims, 1 for a node without the
// extension: what the node's mesh is multiplied by, known before anything is read or decoded.
std::size_t GltfInstanceCount(const TGltfFile& File, int Node);
// Raises EModelRefused naming the file and the node when Count instances of MeshVertices vertices
// each do not fit beside the Taken vertices in what the program reads.
void CheckGltfInstancesFit(const TGltfFile& File, int Node, std::size_t Count, std::size_t MeshVertices, std::size_t Taken);

class TGltfInstances {
public:
    // The node's instances: one, placed as the node is, for a node without the extension. The
    // transforms are read only after the instances of MeshVertices vertices each are checked to fit
    // beside the Taken vertices in what the program reads. Raises EModelRefused naming the file and
    // the node when they do not, when the attributes do not agree on the number of instances, when
    // their accessors are not valid, or when the node has a skin.
    TGltfInstances(const TGltfFile& File, int Node, std::size_t MeshVertices, std::size_t Taken);

    std::size_t Count() const { return FCount; }
    // Instance I's transform within the node's space.
    TMatrix4 Transform(std::size_t I) const;

private:
    std::size_t FCount = 1;
    std::vector<float> FTranslations, FRotations, FScales;  // 3, 4 and 3 numbers an instance; empty: none
};
