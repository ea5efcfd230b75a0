// Meshes compressed by KHR_draco_mesh_compression (Blender's "Compression" option, gltf-transform's
// "draco"), decoded with Google's Draco library. Such a primitive names a buffer view holding its
// Draco data and, for each attribute compressed there, the attribute's id in that data; its accessors
// for those attributes and for its indices have no buffer view. Morph targets are not compressed:
// their accessors are read as they are, in the order of the points the Draco data keeps, as exporters
// write it for a primitive with targets.
#pragma once

struct TGltfFile;

// Decodes every compressed primitive into accessors of its own, in buffers of their own, that the
// primitive then names: each compressed attribute in the component type and normalization its own
// accessor gives (decoded floats as floats), and the triangles as unsigned int indices. Raises
// EModelRefused naming the file and the primitive when it is not a list of triangles, its Draco data
// cannot be decoded or lacks an attribute it names, or an attribute has another number of components
// or vertices than its accessor.
void DecodeDracoPrimitives(TGltfFile& File);
