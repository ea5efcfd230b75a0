// The model that "walkthrough-model to-gms" makes from a glTF 2.0 file: the triangles of one scene
// with their node transforms, still (the rest pose) or one animation baked into frames, and
// optionally its skin as a bitmap.
//
// Every triangle primitive of the scene's nodes becomes triangles in order (strips and fans as glTF
// numbers their triangles); points and lines are refused. Each vertex is placed by its node's world
// transform, or by its joints when the node has a skin; morph targets are blended first. Normals are
// the file's, turned with the vertices, where every vertex has one; otherwise, and for a vertex whose
// normal has no length, they are computed as for OBJ files. The texture section is made of the set of
// texture coordinates each primitive's base-colour texture names, else its lowest-numbered set
// (TEXCOORD_0, else TEXCOORD_1, ...), v turned upwards. Frames are sampled at Fps from the
// animation's first key to its last.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct TGltfOptions {
    std::optional<int> Scene;              // else the file's default scene, else scene 0
    bool ZUp = false;                      // turn the model so that glTF's y axis becomes z
    std::optional<std::string> Animation;  // a name, or else an index
    double Fps = 64;                       // frames per second of animation
    std::optional<std::int64_t> Frames;    // at most this many
    std::string Texture;                   // where to write the skin bitmap; empty: nowhere
};

// What was written, for the tool's report.
struct TGltfResult {
    std::size_t Frames = 0;
    std::string Animation;  // animation "Walk", or animation 2 without a name; empty for a still model
    bool Textured = false;
    std::string SkinSource;  // the picture the bitmap was made from, if one was written
    int SkinWidth = 0, SkinHeight = 0;
};

// Writes Output (and Options.Texture) whole or not at all. Raises the program's EInOutError for a
// file that cannot be opened and EModelRefused, naming the file and the mesh, animation or accessor,
// for anything it cannot convert; nothing is then written.
TGltfResult GmsFromGltf(const std::string& Input, const std::string& Output, const TGltfOptions& Options);

// What "info" prints for a glTF file: its scenes, the triangles of the default scene, its animations
// with their lengths and frame counts, and the texture --texture would take.
void DescribeGltf(const std::string& Input, std::ostream& Out);
