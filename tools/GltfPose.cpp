/*
 * Works out where a model's nodes stand, at rest and at a given time of an animation. TGltfNodes
 * checks the node tree on construction and keeps an order with parents ahead of children, along
 * with each node's rest transform. TGltfAnimation is built against those nodes and refuses
 * channels that do not fit them, so that sampling can index without tests. To pose a model, Apply
 * writes sampled values over a list of transforms, one per node, and WorldMatrices then turns that
 * list into matrices.
 */
#include "tools/GltfPose.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "tools/GltfAccessors.h"
#include "tools/GltfFile.h"

namespace {
std::string NodeName(const TGltfFile& File, int Index)
{
    const std::string& name = File.Model.nodes[std::size_t(Index)].name;
    return "node " + std::to_string(Index) + (name.empty() ? "" : " \"" + name + "\"");
}

bool AllFinite(const std::vector<double>& Values)
{
    return std::all_of(Values.begin(), Values.end(), [](double v) { return std::isfinite(v); });
}

// tinygltf leaves a property's list empty when the file does not give it; such a property passes
// check and keeps the default of TNodeTransform. The sizes are settled first, so the copy and the
// indexing further down stay inside their lists.
TNodeTransform RestTransform(const TGltfFile& File, int Index)
{
    const tinygltf::Node& node = File.Model.nodes[std::size_t(Index)];
    const auto check = [&](const std::vector<double>& Values, std::size_t Size, const char* What) {
        if ((!Values.empty() && Values.size() != Size) || !AllFinite(Values))
            Refuse(File, "The " + std::string(What) + " of " + NodeName(File, Index) + " is not " + std::to_string(Size) +
                             " finite numbers");
    };
    check(node.matrix, 16, "matrix");
    check(node.translation, 3, "translation");
    check(node.rotation, 4, "rotation");
    check(node.scale, 3, "scale");
    TNodeTransform transform;
    if (!node.matrix.empty()) {
        transform.HasMatrix = true;
        std::copy(node.matrix.begin(), node.matrix.end(), transform.Matrix.M.begin());
    }
    if (!node.translation.empty()) transform.Translation = {node.translation[0], node.translation[1], node.translation[2]};
    if (!node.rotation.empty()) transform.Rotation = {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]};
    if (!node.scale.empty()) transform.Scale = {node.scale[0], node.scale[1], node.scale[2]};
    return transform;
}

// The number of morph targets of the mesh: every primitive must have as many.
std::size_t TargetCount(const TGltfFile& File, int Mesh)
{
    const tinygltf::Mesh& mesh = File.Model.meshes[std::size_t(Mesh)];
    const std::size_t count = mesh.primitives.empty() ? 0 : mesh.primitives[0].targets.size();
    for (const tinygltf::Primitive& primitive : mesh.primitives)
        if (primitive.targets.size() != count)
            Refuse(File, "The primitives of mesh " + std::to_string(Mesh) + " have different numbers of morph targets");
    return count;
}

// A node's morph weights: its own, else its mesh's, else 0 for each target.
std::vector<double> RestWeights(const TGltfFile& File, int Index)
{
    const tinygltf::Node& node = File.Model.nodes[std::size_t(Index)];
    // An empty result means no mesh or a mesh without morph targets, and TGltfAnimation relies on
    // that to refuse a channel of weights.
    if (node.mesh < 0) return {};
    if (std::size_t(node.mesh) >= File.Model.meshes.size())
        Refuse(File, NodeName(File, Index) + " names mesh " + std::to_string(node.mesh) + ", which the file does not have");
    const tinygltf::Mesh& mesh = File.Model.meshes[std::size_t(node.mesh)];
    const std::size_t targets = TargetCount(File, node.mesh);
    // The node's list replaces the mesh's as a whole; the two are not merged. With 2 targets, no
    // weights at all give {0, 0}, and a list of 3 is refused.
    std::vector<double> weights = !node.weights.empty() ? node.weights : mesh.weights;
    if (weights.empty()) weights.assign(targets, 0.0);
    if (weights.size() != targets || !AllFinite(weights))
        Refuse(File, "The morph weights of " + NodeName(File, Index) + " are not " + std::to_string(targets) +
                         " finite numbers, one for each morph target of its mesh");
    return weights;
}
}  // namespace

TGltfNodes::TGltfNodes(const TGltfFile& File)
{
    const std::vector<tinygltf::Node>& nodes = File.Model.nodes;
    const int count = int(nodes.size());
    FParent.assign(nodes.size(), -1);
    for (int i = 0; i < count; ++i)
        for (const int child : nodes[std::size_t(i)].children) {
            if (child < 0 || child >= count)
                Refuse(File, NodeName(File, i) + " names child " + std::to_string(child) + ", which the file does not have");
            // A second naming is refused even from the same node, as with children [1, 1]. With
            // one parent at most for each node, the walk from the roots meets a node at most once
            // and so ends.
            if (FParent[std::size_t(child)] != -1 || child == i)
                Refuse(File, NodeName(File, child) + " is the child of two nodes, or of itself");
            FParent[std::size_t(child)] = i;
        }
    std::deque<int> waiting;
    for (int i = 0; i < count; ++i)
        if (FParent[std::size_t(i)] < 0) waiting.push_back(i);
    // Breadth first from the nodes without a parent: a node joins the queue when its parent is
    // placed, so FOrder has each parent before its children.
    while (!waiting.empty()) {
        const int node = waiting.front();
        waiting.pop_front();
        FOrder.push_back(node);
        for (const int child : nodes[std::size_t(node)].children) waiting.push_back(child);
    }
    if (FOrder.size() != nodes.size()) {
        std::vector<bool> placed(nodes.size());
        for (const int node : FOrder) placed[std::size_t(node)] = true;
        const int looped = int(std::find(placed.begin(), placed.end(), false) - placed.begin());
        Refuse(File, NodeName(File, looped) + " is its own ancestor");
    }
    for (int i = 0; i < count; ++i) {
        FRest.push_back(RestTransform(File, i));
        FRest.back().Weights = RestWeights(File, i);
    }
}

// Transforms needs an entry for each node, by node index. Following FOrder means that a parent's
// world matrix is finished before a child uses it: with 0 the parent of 1 and 1 of 2, node 2 gets
// local 0 * local 1 * local 2.
std::vector<TMatrix4> TGltfNodes::WorldMatrices(const std::vector<TNodeTransform>& Transforms) const
{
    std::vector<TMatrix4> world(Transforms.size());
    for (const int node : FOrder) {
        const TNodeTransform& t = Transforms[std::size_t(node)];
        const TMatrix4 local = t.HasMatrix ? t.Matrix : FromTrs(t.Translation, t.Rotation, t.Scale);
        const int parent = FParent[std::size_t(node)];
        world[std::size_t(node)] = parent < 0 ? local : world[std::size_t(parent)] * local;
    }
    return world;
}

std::vector<int> TGltfNodes::SceneNodes(const TGltfFile& File, int Scene) const
{
    const tinygltf::Scene& scene = File.Model.scenes[std::size_t(Scene)];
    std::vector<int> order;
    std::vector<bool> seen(FParent.size());
    // Lists go on the stack reversed, so that their first entry is popped first. For a scene [0,
    // 3] where 0 has the children 1 and 2, the stack holds 3 0, then 3 2 1, and the order comes
    // out as 0 1 2 3.
    std::vector<int> stack(scene.nodes.rbegin(), scene.nodes.rend());
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        if (node < 0 || std::size_t(node) >= FParent.size())
            Refuse(File, "Scene " + std::to_string(Scene) + " names node " + std::to_string(node) + ", which the file does not have");
        // A scene may list a node twice, or a node and its descendant too; the node keeps the
        // place where it was first met.
        if (seen[std::size_t(node)]) continue;
        seen[std::size_t(node)] = true;
        order.push_back(node);
        const std::vector<int>& children = File.Model.nodes[std::size_t(node)].children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return order;
}

TGltfAnimation::TGltfAnimation(const TGltfFile& File, int Index, const TGltfNodes& Nodes)
    : FLabel(GltfAnimationLabel(File, Index))
{
    const tinygltf::Animation& animation = File.Model.animations[std::size_t(Index)];
    // Channels often share their key times, and a file may name one accessor from any number of
    // channels: each is read and checked once, for the first channel that names it.
    // Key times are read as SCALAR times, values as their type.
    std::map<std::pair<int, int>, std::shared_ptr<const std::vector<float>>> read;
    const auto keys = [&](int Accessor, int Type, const std::string& What, bool Times) {
        // Times have a key of their own: without the -1, an accessor first read as morph weights,
        // also SCALAR, would serve as key times without the test of their order. The reference is
        // into the map, so the assignment at the lambda's end fills the slot for later channels.
        std::shared_ptr<const std::vector<float>>& keys = read[{Accessor, Times ? -1 : Type}];
        if (keys) return keys;
        std::vector<float> values = ReadGltfFloats(File, Accessor, Type, What);
        const bool finite = std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
        // Finiteness is tested first, as a NaN would make the comparisons of is_sorted
        // meaningless. Equal neighbours pass, and Sample copes with them.
        if (Times && !(finite && std::is_sorted(values.begin(), values.end())))
            Refuse(File, "The " + What + " are not finite and increasing");
        if (!finite) Refuse(File, "The " + What + " are not all finite");
        return keys = std::make_shared<const std::vector<float>>(std::move(values));
    };
    for (std::size_t c = 0; c < animation.channels.size(); ++c) {
        const tinygltf::AnimationChannel& source = animation.channels[c];
        const std::string channelName = "channel " + std::to_string(c) + " of " + FLabel;
        TChannel channel;
        if (source.target_path == "translation") channel.Path = TPath::Translation;
        else if (source.target_path == "rotation") channel.Path = TPath::Rotation;
        else if (source.target_path == "scale") channel.Path = TPath::Scale;
        else if (source.target_path == "weights") channel.Path = TPath::Weights;
        else continue;  // a path of an extension, which the tool does not animate
        if (source.target_node < 0 || std::size_t(source.target_node) >= Nodes.Rest().size())
            Refuse(File, "The " + channelName + " animates node " + std::to_string(source.target_node) +
                             ", which the file does not have");
        channel.Node = source.target_node;
        const TNodeTransform& rest = Nodes.Rest()[std::size_t(channel.Node)];
        // WorldMatrices ignores translation, rotation and scale on a node with a matrix, so such a
        // channel would have no effect. Weights are apart from the matrix and stay allowed.
        if (rest.HasMatrix && channel.Path != TPath::Weights)
            Refuse(File, "The " + channelName + " animates " + NodeName(File, channel.Node) +
                             ", which has a matrix; glTF animates only nodes with translation, rotation and scale");
        if (source.sampler < 0 || std::size_t(source.sampler) >= animation.samplers.size())
            Refuse(File, "The " + channelName + " names sampler " + std::to_string(source.sampler) +
                             ", which the animation does not have");
        const tinygltf::AnimationSampler& sampler = animation.samplers[std::size_t(source.sampler)];
        if (sampler.interpolation == "LINEAR") channel.Interpolation = TInterpolation::Linear;
        else if (sampler.interpolation == "STEP") channel.Interpolation = TInterpolation::Step;
        else if (sampler.interpolation == "CUBICSPLINE") channel.Interpolation = TInterpolation::CubicSpline;
        else Refuse(File, "The " + channelName + " has the unknown interpolation \"" + sampler.interpolation + "\"");

        const std::vector<float>& times = *(channel.Times = keys(sampler.input, TINYGLTF_TYPE_SCALAR, "key times of the " + channelName, true));
        if (times.empty()) Refuse(File, "The " + channelName + " has no keys");
        const std::string values = "values of the " + channelName;
        switch (channel.Path) {
        case TPath::Translation:
        case TPath::Scale:
            channel.Width = 3;
            channel.Values = keys(sampler.output, TINYGLTF_TYPE_VEC3, values, false);
            break;
        case TPath::Rotation:
            channel.Width = 4;
            channel.Values = keys(sampler.output, TINYGLTF_TYPE_VEC4, values, false);
            break;
        case TPath::Weights:
            if (rest.Weights.empty())
                Refuse(File, "The " + channelName + " animates the morph weights of " + NodeName(File, channel.Node) +
                                 ", whose mesh has no morph targets");
            channel.Width = rest.Weights.size();
            channel.Values = keys(sampler.output, TINYGLTF_TYPE_SCALAR, values, false);
            break;
        }
        // A cubic spline stores three values per key: five keys of a rotation need 5 * 4 = 20
        // numbers when linear or stepped, and 60 as a cubic spline. The equality tested next keeps
        // the indices that Sample forms in range.
        const std::size_t perKey = channel.Width * (channel.Interpolation == TInterpolation::CubicSpline ? 3 : 1);
        if (channel.Values->size() != times.size() * perKey)
            Refuse(File, "The " + channelName + " has " + std::to_string(channel.Values->size()) + " numbers for " +
                             std::to_string(times.size()) + " keys; it needs " + std::to_string(times.size() * perKey));
        // An empty FChannels marks the first channel kept, so this must come before the push_back.
        // Channels skipped for their path do not widen the range.
        FStart = FChannels.empty() ? times.front() : std::min(FStart, times.front());
        FEnd = FChannels.empty() ? times.back() : std::max(FEnd, times.back());
        FChannels.push_back(std::move(channel));
    }
}

void TGltfAnimation::Sample(const TChannel& C, double Time, std::vector<double>& Value) const
{
    const std::vector<float>& times = *C.Times;
    const std::vector<float>& values = *C.Values;
    const std::size_t width = C.Width, keys = times.size();
    const bool cubic = C.Interpolation == TInterpolation::CubicSpline;
    // Number j of key k's value; a cubic spline keeps in-tangent, value and out-tangent per key.
    const auto value = [&](std::size_t K, std::size_t J) { return double(values[(cubic ? (3 * K + 1) : K) * width + J]); };
    Value.resize(width);
    // Finds the first key later than Time. 0 means that Time is before all keys, and a result
    // equal to keys that it is at or past the last. Both take the end key's value instead of
    // extrapolating, and a channel with a single key ends here for any time.
    const std::size_t after = std::size_t(std::upper_bound(times.begin(), times.end(), Time) - times.begin());
    if (after == 0 || after == keys) {
        const std::size_t k = after == 0 ? 0 : keys - 1;
        for (std::size_t j = 0; j < width; ++j) Value[j] = value(k, j);
        return;
    }
    // Here times[k] <= Time < times[k + 1], so span is above 0 even when keys share a time: for
    // times 0 1 1 2 at Time 1, after is 3 and k is 2. With keys at 0 and 2 and Time 0.5, u is
    // 0.25, and linear values 10 and 20 give 12.5.
    const std::size_t k = after - 1;
    const double t0 = times[k], span = times[k + 1] - t0;
    const double u = (Time - t0) / span;
    switch (C.Interpolation) {
    case TInterpolation::Step:
        for (std::size_t j = 0; j < width; ++j) Value[j] = value(k, j);
        return;
    case TInterpolation::Linear:
        if (C.Path == TPath::Rotation) {
            const TQuat q = Slerp({value(k, 0), value(k, 1), value(k, 2), value(k, 3)},
                                  {value(k + 1, 0), value(k + 1, 1), value(k + 1, 2), value(k + 1, 3)}, u);
            Value = {q.X, q.Y, q.Z, q.W};
            return;
        }
        for (std::size_t j = 0; j < width; ++j) Value[j] = value(k, j) + (value(k + 1, j) - value(k, j)) * u;
        return;
    case TInterpolation::CubicSpline: {
        const auto outTangent = [&](std::size_t K, std::size_t J) { return double(values[(3 * K + 2) * width + J]); };
        const auto inTangent = [&](std::size_t K, std::size_t J) { return double(values[(3 * K) * width + J]); };
        // Cubic Hermite interpolation. Tangents are per unit of time, so they are scaled by span
        // to suit u, which runs from 0 to 1. At u = 0.5 the factors of the terms, in order, are
        // 0.5, 0.125, 0.5 and -0.125; at u = 0 the result is key k's value.
        const double u2 = u * u, u3 = u2 * u;
        for (std::size_t j = 0; j < width; ++j)
            Value[j] = (2 * u3 - 3 * u2 + 1) * value(k, j) + (u3 - 2 * u2 + u) * span * outTangent(k, j) +
                       (-2 * u3 + 3 * u2) * value(k + 1, j) + (u3 - u2) * span * inTangent(k + 1, j);
        return;
    }
    }
}

// Overwrites what the channels drive and leaves the rest of Transforms as it was passed in.
// Channels run in file order, so where two drive the same path of one node, the later one wins.
void TGltfAnimation::Apply(double Time, std::vector<TNodeTransform>& Transforms) const
{
    std::vector<double> v;
    for (const TChannel& channel : FChannels) {
        Sample(channel, Time, v);
        TNodeTransform& t = Transforms[std::size_t(channel.Node)];
        switch (channel.Path) {
        case TPath::Translation: t.Translation = {v[0], v[1], v[2]}; break;
        // A cubic spline blends the four numbers separately, and keys are not checked for unit
        // length, so the quaternion is normalized after sampling.
        case TPath::Rotation: t.Rotation = Normalized({v[0], v[1], v[2], v[3]}); break;
        case TPath::Scale: t.Scale = {v[0], v[1], v[2]}; break;
        case TPath::Weights: t.Weights = v; break;
        }
    }
}

double GltfFrameCount(float First, float Last, double Fps)
{
    const double length = double(Last) - double(First);
    // A key time is the float nearest the time meant, half a unit in its last place away at most;
    // two units of the larger time leave room for a time computed in floats in a step or two.
    const float larger = std::max(std::abs(First), std::abs(Last));
    const double precision = 2 * (double(std::nextafter(larger, INFINITY)) - double(larger));
    // The tick nearest the last key is the key's own when the key lies that close to it; otherwise
    // the key lies between two ticks, and the earlier is the last.
    const double ticks = length * Fps, nearest = std::round(ticks);
    // The precision is in seconds, so Fps turns it into ticks. The result stays a double, so a
    // very long range cannot overflow an integer here.
    return (std::abs(nearest - ticks) <= precision * Fps ? nearest : std::floor(ticks)) + 1;
}

std::string GltfAnimationLabel(const TGltfFile& File, int Index)
{
    const std::string& name = File.Model.animations[std::size_t(Index)].name;
    return "animation " + (name.empty() ? std::to_string(Index) : "\"" + name + "\"");
}

std::string GltfAnimationListed(const TGltfFile& File, int Index)
{
    const std::string& name = File.Model.animations[std::size_t(Index)].name;
    return std::to_string(Index) + (name.empty() ? "" : " \"" + name + "\"");
}

// A name goes ahead of a number: where animation 0 is named "2", asking for 2 finds animation 0,
// not the third. Of several animations with the same name the first is found.
int FindGltfAnimation(const TGltfFile& File, const std::string& Name)
{
    const auto& animations = File.Model.animations;
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == Name) return int(i);
    // At most nine digits get through, up to 999999999, so neither stoul nor the conversion to int
    // can overflow.
    const bool number = !Name.empty() && Name.size() < 10 && std::all_of(Name.begin(), Name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number && std::stoul(Name) < animations.size()) return int(std::stoul(Name));
    std::string known;
    for (std::size_t i = 0; i < animations.size(); ++i) known += (i == 0 ? "" : ", ") + GltfAnimationListed(File, int(i));
    Refuse(File, "The file has no animation \"" + Name + "\"; " +
                     (animations.empty() ? std::string("it has none")
                                         : "--animation takes one of its animations by number or name: " + known));
}
