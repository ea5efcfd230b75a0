/*
 * Turns compressed buffer views into plain bytes in new buffers of the model. Both public
 * functions go through CompressedSources, which builds a checked TCompressedView for each
 * compressed view and groups the views that decode from the same source; one function then adds up
 * sizes, the other decodes. Settings and ranges are therefore checked before the first buffer is
 * added, and what can still be refused while decoding is the compressed data itself. A
 * TCompressedView refers to the TGltfFile it came from and must not outlive it.
 */
#include "tools/GltfMeshopt.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

#include <meshoptimizer.h>

#include "models/GmsTextCursor.h"
#include "tools/GltfFile.h"
#include "tools/ToolErrors.h"

namespace {
constexpr const char* Extension = "EXT_meshopt_compression";

enum class TMode { Attributes, Triangles, Indices };
enum class TFilter { None, Octahedral, Quaternion, Exponential };

// What the extension says of one view.
struct TCompressed {
    int Buffer = -1;
    std::size_t Offset = 0, Length = 0, Stride = 0, Count = 0;
    TMode Mode = TMode::Attributes;
    TFilter Filter = TFilter::None;
};

// One compressed view, read and checked; Decode gives what it decompresses to.
class TCompressedView {
public:
    // Members are initialised in the order they are declared, so FFile and FView must stay ahead
    // of FCompressed, whose Read uses both. SourceBuffer is called for its checks alone: a view
    // that reaches outside its buffer is refused on construction.
    TCompressedView(const TGltfFile& File, std::size_t View) : FFile(File), FView(View), FCompressed(Read()) { SourceBuffer(); }

    std::size_t View() const { return FView; }
    const TCompressed& Compressed() const { return FCompressed; }
    std::uint64_t DecodedSize() const { return std::uint64_t(FCompressed.Count) * FCompressed.Stride; }

    std::vector<unsigned char> Decode() const
    {
        const TCompressed& c = FCompressed;
        // The buffer is looked up on each call and no pointer into it is kept, because
        // DecodeMeshoptViews appends to the model's buffers between decodes, which can move them.
        const unsigned char* bytes = SourceBuffer().data() + c.Offset;
        // Allocated without being filled: a count that the bytes cannot give costs only what is decoded
        // before the decoder stops.
        const std::size_t size = c.Count * c.Stride;
        const auto decoded = std::make_unique_for_overwrite<unsigned char[]>(size);
        int status = 0;
        switch (c.Mode) {
        case TMode::Attributes:
            // Vertex data of the extension is in the codec's first version.
            status = c.Length > 0 && bytes[0] == 0xa0 ? meshopt_decodeVertexBuffer(decoded.get(), c.Count, c.Stride, bytes, c.Length) : -1;
            break;
        case TMode::Triangles:
            status = meshopt_decodeIndexBuffer(decoded.get(), c.Count, c.Stride, bytes, c.Length);
            break;
        case TMode::Indices:
            status = meshopt_decodeIndexSequence(decoded.get(), c.Count, c.Stride, bytes, c.Length);
            break;
        }
        if (status != 0) Refuse("cannot be decoded");
        // Filters rewrite the decoded elements in place with the same count and stride, so size
        // still holds for the copy below.
        switch (c.Filter) {
        case TFilter::None: break;
        case TFilter::Octahedral: meshopt_decodeFilterOct(decoded.get(), c.Count, c.Stride); break;
        case TFilter::Quaternion: meshopt_decodeFilterQuat(decoded.get(), c.Count, c.Stride); break;
        case TFilter::Exponential: meshopt_decodeFilterExp(decoded.get(), c.Count, c.Stride); break;
        }
        return std::vector<unsigned char>(decoded.get(), decoded.get() + size);
    }

private:
    [[noreturn]] void Refuse(const std::string& Message) const
    {
        throw EModelRefused("The compressed buffer view " + std::to_string(FView) + " " + Message, FFile.Name);
    }

    std::size_t Whole(const tinygltf::Value& Object, const char* Name, bool Required) const
    {
        const tinygltf::Value& value = Object.Get(Name);
        if (!Required && value.Type() == tinygltf::NULL_TYPE) return 0;
        // A value that is not a number becomes -1 and fails the first test, which is written
        // negated so that NaN fails too. The upper bound of 4294967295 keeps the conversion to
        // std::size_t in range even where that is 32 bits wide.
        const double number = value.IsNumber() ? value.GetNumberAsDouble() : -1;
        if (!(number >= 0) || number != std::floor(number) || number > double(std::numeric_limits<std::uint32_t>::max()))
            Refuse(std::string("has no whole number as its ") + Name);
        return std::size_t(number);
    }

    std::string Text(const tinygltf::Value& Object, const char* Name, const char* Otherwise) const
    {
        const tinygltf::Value& value = Object.Get(Name);
        // Otherwise is null for a member that must be there: a missing one then falls through to
        // the IsString test and is refused.
        if (value.Type() == tinygltf::NULL_TYPE && Otherwise) return Otherwise;
        if (!value.IsString()) Refuse(std::string("has no ") + Name);
        return value.Get<std::string>();
    }

    TCompressed Read() const
    {
        const tinygltf::Value& extension = FFile.Model.bufferViews[FView].extensions.at(Extension);
        if (!extension.IsObject()) Refuse("has no compressed data");
        TCompressed c;
        // An index above 2147483647 turns negative in this conversion, for instance 4294967295
        // into -1, and SourceBuffer refuses negative ones.
        c.Buffer = int(Whole(extension, "buffer", true));
        c.Offset = Whole(extension, "byteOffset", false);
        c.Length = Whole(extension, "byteLength", true);
        c.Stride = Whole(extension, "byteStride", true);
        c.Count = Whole(extension, "count", true);
        const std::string mode = Text(extension, "mode", nullptr), filter = Text(extension, "filter", "NONE");
        if (mode == "ATTRIBUTES") c.Mode = TMode::Attributes;
        else if (mode == "TRIANGLES") c.Mode = TMode::Triangles;
        else if (mode == "INDICES") c.Mode = TMode::Indices;
        else Refuse("has the unknown mode \"" + mode + "\"");
        if (filter == "NONE") c.Filter = TFilter::None;
        else if (filter == "OCTAHEDRAL") c.Filter = TFilter::Octahedral;
        else if (filter == "QUATERNION") c.Filter = TFilter::Quaternion;
        else if (filter == "EXPONENTIAL") c.Filter = TFilter::Exponential;
        else Refuse("has the unknown filter \"" + filter + "\"");
        // What the decoders take (they assert it): vertex elements of 4 to 256 bytes in fours, indices of
        // 2 or 4 bytes and whole triangles, and each filter on the elements it is made for.
        const bool strideFits = c.Mode == TMode::Attributes ? c.Stride >= 4 && c.Stride <= 256 && c.Stride % 4 == 0
                                                            : c.Stride == 2 || c.Stride == 4;
        if (!strideFits) Refuse("has a byteStride of " + std::to_string(c.Stride) + ", which its mode does not allow");
        if (c.Mode == TMode::Triangles && c.Count % 3 != 0) Refuse("holds triangles but a count of " + std::to_string(c.Count));
        const bool filterFits = c.Filter == TFilter::None ||
                                (c.Mode == TMode::Attributes && (c.Filter != TFilter::Octahedral || c.Stride == 4 || c.Stride == 8) &&
                                 (c.Filter != TFilter::Quaternion || c.Stride == 8));
        if (!filterFits) Refuse("has the filter " + filter + " on elements it is not made for");
        // Indices come three to a triangle, hence the factor. Together with the stride limits this
        // bounds what Decode allocates: at most 256 bytes for each of MaxGmsCount elements, or 4
        // bytes for each of three times as many indices.
        const std::size_t most = (c.Mode == TMode::Attributes ? 1 : 3) * std::size_t(MaxGmsCount);
        if (c.Count > most)
            Refuse("has more than " + std::to_string(most) + (c.Mode == TMode::Attributes ? " elements" : " indices") +
                   ", beyond what the program reads");
        return c;
    }

    const std::vector<unsigned char>& SourceBuffer() const
    {
        const TCompressed& C = FCompressed;
        const auto& buffers = FFile.Model.buffers;
        if (C.Buffer < 0 || std::size_t(C.Buffer) >= buffers.size())
            Refuse("names buffer " + std::to_string(C.Buffer) + ", which the file does not have");
        const std::vector<unsigned char>& data = buffers[std::size_t(C.Buffer)].data;
        // Compared by subtraction, so that Offset + Length cannot wrap. In a buffer of 100 bytes,
        // offset 90 with length 20 fails because 20 > 10, and an offset of 101 fails before 100 -
        // 101 is formed.
        if (C.Offset > data.size() || C.Length > data.size() - C.Offset) Refuse("reaches beyond its buffer");
        return data;
    }

    const TGltfFile& FFile;
    const std::size_t FView;
    const TCompressed FCompressed;
};

// What a compressed view decodes from: views alike in all of it decode to the same bytes.
using TSource = std::tuple<int, std::size_t, std::size_t, std::size_t, std::size_t, TMode, TFilter>;

// The compressed views among Views, read and checked, grouped by what they decode from.
std::map<TSource, std::vector<TCompressedView>> CompressedSources(const TGltfFile& File, const std::set<int>& Views)
{
    std::map<TSource, std::vector<TCompressedView>> sources;
    for (const int view : Views) {
        // Indices outside the model and views without the extension are passed over, not refused,
        // so a set may mix compressed and plain views. The test also lets Read use at for the
        // extension.
        if (view < 0 || std::size_t(view) >= File.Model.bufferViews.size() ||
            File.Model.bufferViews[std::size_t(view)].extensions.count(Extension) == 0)
            continue;
        TCompressedView compressed(File, std::size_t(view));
        const TCompressed& c = compressed.Compressed();
        sources[{c.Buffer, c.Offset, c.Length, c.Stride, c.Count, c.Mode, c.Filter}].push_back(compressed);
    }
    return sources;
}
}  // namespace

std::uint64_t MeshoptDecodedSize(const TGltfFile& File, const std::set<int>& Views)
{
    std::uint64_t size = 0;
    // Views of a group have the same count and stride, so the first stands for them all: two views
    // sharing 100 elements of 16 bytes add 1600, not 3200.
    for (const auto& [source, views] : CompressedSources(File, Views)) size += views.front().DecodedSize();
    return size;
}

void DecodeMeshoptViews(TGltfFile& File, const std::set<int>& Views)
{
    // Each source is decoded once, into a buffer that every view decoding from it then names.
    for (const auto& [source, views] : CompressedSources(File, Views)) {
        tinygltf::Buffer buffer;
        // Decoded before the buffer is added: a refusal here leaves this group's views as they
        // were, while groups handled earlier already point to their new buffers.
        buffer.data = views.front().Decode();
        File.Model.buffers.push_back(std::move(buffer));
        for (const TCompressedView& compressed : views) {
            // The extension stays on the view, so a second call for the same view would decode it
            // again into yet another buffer.
            tinygltf::BufferView& view = File.Model.bufferViews[compressed.View()];
            view.buffer = int(File.Model.buffers.size()) - 1;
            view.byteOffset = 0;
        }
    }
}
