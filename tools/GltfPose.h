// The pose of a glTF file's nodes: their rest transforms, their hierarchy, and one animation's
// channels sampled at a time. Translation, rotation (slerp) and scale, and morph-target weights, with
// linear, step and cubic-spline interpolation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/Transform.h"

struct TGltfFile;

// A node's own transform, relative to its parent, and its morph-target weights.
struct TNodeTransform {
    TVector3d Translation;
    TQuat Rotation;
    TVector3d Scale = {1, 1, 1};
    bool HasMatrix = false;  // the file gives a matrix in place of translation, rotation and scale
    TMatrix4 Matrix;
    std::vector<double> Weights;  // one for each morph target of the node's mesh
};

// The nodes of a file, checked: every child exists, no node has two parents, none is its own
// ancestor, every transform has its right size, and every node with a mesh has a weight for each of
// its mesh's morph targets (its own, its mesh's, or 0). Raises EModelRefused naming the file.
class TGltfNodes {
public:
    explicit TGltfNodes(const TGltfFile& File);

    const std::vector<TNodeTransform>& Rest() const { return FRest; }
    // The world matrix of every node, for these node transforms.
    std::vector<TMatrix4> WorldMatrices(const std::vector<TNodeTransform>& Transforms) const;
    // The nodes of the scene, each after its parent, children in the order the file lists them.
    std::vector<int> SceneNodes(const TGltfFile& File, int Scene) const;

private:
    std::vector<TNodeTransform> FRest;
    std::vector<int> FParent;  // -1 for a root
    std::vector<int> FOrder;   // every node after its parent
};

// One animation of the file, its channels read and checked.
class TGltfAnimation {
public:
    // Raises EModelRefused naming the file and the animation for a channel that is not valid.
    TGltfAnimation(const TGltfFile& File, int Index, const TGltfNodes& Nodes);

    // animation "Walk", or animation 2 (GltfAnimationLabel).
    const std::string& Label() const { return FLabel; }
    // The times of its first and last keys, in seconds, as the file stores them.
    float Start() const { return FStart; }
    float End() const { return FEnd; }
    // Sets what the animation animates at Time in Transforms (rest transforms to start from).
    void Apply(double Time, std::vector<TNodeTransform>& Transforms) const;

private:
    enum class TPath { Translation, Rotation, Scale, Weights };
    enum class TInterpolation { Linear, Step, CubicSpline };
    struct TChannel {
        int Node = 0;
        TPath Path = TPath::Translation;
        TInterpolation Interpolation = TInterpolation::Linear;
        std::size_t Width = 0;  // numbers in one value: 3, 4, or the number of morph targets
        // Shared by the channels that name the same accessors; for cubic splines, Values holds the
        // in-tangent, value and out-tangent of each key.
        std::shared_ptr<const std::vector<float>> Times, Values;
    };
    void Sample(const TChannel& Channel, double Time, std::vector<double>& Value) const;

    std::string FLabel;
    std::vector<TChannel> FChannels;
    float FStart = 0, FEnd = 0;
};

// The number of frames from a first key at First to a last key at Last, one at each tick of Fps: every
// tick up to the last key, the tick the last key lies on included when it is off that tick by no more
// than the precision of its float. Key times are 32-bit floats: Blender keys its frame 40 at 24 frames a
// second at 1.6666666 s and its frame 1 at 0.041666668 s, 103.9999974 ticks apart at 64 a second,
// and the frame at 104 ticks is the last key's.
double GltfFrameCount(float First, float Last, double Fps);

// The index of the animation named Name, or else numbered Name; raises EModelRefused naming the
// file and listing its animations when there is none.
int FindGltfAnimation(const TGltfFile& File, const std::string& Name);
// How messages name an animation: animation "Walk", or for one without a name animation 2, by the
// number --animation takes.
std::string GltfAnimationLabel(const TGltfFile& File, int Index);
// How lists show an animation, by what --animation takes: 1 "Walk", or 2 for one without a name.
std::string GltfAnimationListed(const TGltfFile& File, int Index);
