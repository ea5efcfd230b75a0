#include "models/GmsModel.h"

#include <algorithm>
#include <new>

#include "models/GmsTextCursor.h"
#include "platform/Exceptions.h"

namespace {
const std::string ObjectMarker = "New object";
const std::string TextureMarker = "New Texture:";
const std::string CountsLine = "numverts numfaces";
const std::string TexVerticesLine = "Texture vertices:";

// Array size for a count read from the file: none for 0 or less; above the bound, "Out of memory"
// before anything is allocated.
std::size_t SizeForCount(std::int32_t Count, const TGmsTextCursor& Reader)
{
    if (Count > MaxGmsCount) throw EOutOfMemory("Out of memory", Reader.Where());
    return Count > 0 ? static_cast<std::size_t>(Count) : 0;
}

[[noreturn]] void InvalidModel(const TGmsTextCursor& Reader, const std::string& What)
{
    throw EInvalidModel("Invalid model " + Reader.FileName() + ": " + What, Reader.Where());
}

// A row of three 1-based vertex numbers, each checked against the Count vertices it may name, stored
// zero-based. Face names the face for the error message, and is called only then.
template <class FaceName>
TFace ReadCorners(TGmsTextCursor& Reader, std::int32_t Count, const char* Vertex, FaceName Face)
{
    std::int32_t corners[3];
    Reader.ReadIntegers(corners, 3);
    for (std::int32_t number : corners)
        if (number < 1 || number > Count)
            InvalidModel(Reader, Face() + " uses " + Vertex + " number " + std::to_string(number) + ", outside 1.." +
                                     std::to_string(Count));
    return {corners[0] - 1, corners[1] - 1, corners[2] - 1};
}

void ReadTriples(TGmsTextCursor& Reader, std::vector<TVector3f>& Triples)
{
    for (TVector3f& triple : Triples) {
        float row[3];
        Reader.ReadReals(row, 3);
        triple = {row[0], row[1], row[2]};
    }
}

// 1 over the largest coordinate counting from 0, so that fitting makes it 1. A frame with nothing
// above 0 keeps its size.
float ExtentOf(const std::vector<TVector3f>& Vertices)
{
    float largest = 0.0f;
    for (const TVector3f& v : Vertices) {
        if (largest < v.X) largest = v.X;
        if (largest < v.Y) largest = v.Y;
        if (largest < v.Z) largest = v.Z;
    }
    return largest > 0.0f ? 1.0f / largest : 1.0f;
}

// One read of a file: the sections in order, and what the checks between them need of the frames
// handed over so far.
class TGmsLayoutReader {
public:
    TGmsLayoutReader(TGmsTextCursor& Reader, const std::function<void(TGmsFrame&&)>& AddFrame,
                     TGmsTexture& Texture, const TMessageSink& Messages)
        : FReader(Reader), FAddFrame(AddFrame), FTexture(Texture), FMessages(Messages)
    {
    }

    void Read()
    {
        // The section readers leave their last text line here: an object section whose last ignored
        // line reads "New Texture:" is followed at once by a texture section.
        std::string line;
        while (!FReader.Eof()) {
            FReader.ReadLine(line);
            if (line == ObjectMarker) ReadObjectSection(line);
            if (line == TextureMarker) ReadTextureSection(line);
        }
    }

private:
    void ReadObjectSection(std::string& Line);
    void ReadTextureSection(std::string& Line);

    TGmsTextCursor& FReader;
    const std::function<void(TGmsFrame&&)>& FAddFrame;
    TGmsTexture& FTexture;
    const TMessageSink& FMessages;
    std::size_t FFrames = 0;             // handed over
    std::size_t FLargestFaceCount = 0;   // of the frames handed over
};

void TGmsLayoutReader::ReadObjectSection(std::string& Line)
{
    TGmsFrame frame;
    do {
        FReader.ReadLine(Line);
    } while (Line != CountsLine && !FReader.Eof());

    std::int32_t counts[2];
    FReader.ReadIntegers(counts, 2);
    frame.VertexCount = counts[0];
    frame.FaceCount = counts[1];
    const std::size_t vertexCount = SizeForCount(frame.VertexCount, FReader);
    const std::size_t faceCount = SizeForCount(frame.FaceCount, FReader);
    frame.Vertices.resize(vertexCount);
    frame.VertexNormals.resize(vertexCount);
    frame.Faces.resize(faceCount);
    frame.FaceNormals.resize(faceCount);

    const std::string name = "frame " + std::to_string(FFrames + 1);
    FReader.ReadLine(Line);
    ReadTriples(FReader, frame.Vertices);
    FReader.ReadLine(Line);
    FReader.ReadLine(Line);
    for (std::size_t i = 0; i < faceCount; ++i)
        frame.Faces[i] = ReadCorners(FReader, frame.VertexCount, "vertex",
                                     [&] { return "face " + std::to_string(i + 1) + " of " + name; });
    FReader.ReadLine(Line);
    FReader.ReadLine(Line);
    ReadTriples(FReader, frame.FaceNormals);
    FReader.ReadLine(Line);
    FReader.ReadLine(Line);
    ReadTriples(FReader, frame.VertexNormals);

    frame.Extent = ExtentOf(frame.Vertices);
    // The faces held, not the counts read: a count of 0 or less holds none.
    if (FTexture.TexturePresent && frame.Faces.size() > FTexture.TexFaces.size())
        InvalidModel(FReader, name + " has " + std::to_string(frame.Faces.size()) + " faces but the texture only " +
                                  std::to_string(FTexture.TexFaces.size()));
    const std::size_t faces = frame.Faces.size();
    FAddFrame(std::move(frame));
    ++FFrames;
    FLargestFaceCount = std::max(FLargestFaceCount, faces);
}

void TGmsLayoutReader::ReadTextureSection(std::string& Line)
{
    FReader.ReadLine(Line);
    std::int32_t counts[2];
    FReader.ReadIntegers(counts, 2);
    FTexture.TexVertexCount = counts[0];
    FTexture.TexFaceCount = counts[1];
    FTexture.TexturePresent = false;
    FTexture.TexVertices = {};
    FTexture.TexFaces = {};
    const std::size_t texVertexCount = SizeForCount(FTexture.TexVertexCount, FReader);
    const std::size_t texFaceCount = SizeForCount(FTexture.TexFaceCount, FReader);
    FTexture.TexVertices.resize(texVertexCount);
    FTexture.TexFaces.resize(texFaceCount);

    FReader.ReadLine(Line);
    if (Line != TexVerticesLine) {
        FMessages("Texture not present!");
        return;
    }
    ReadTriples(FReader, FTexture.TexVertices);
    FReader.ReadLine(Line);
    FReader.ReadLine(Line);
    for (std::size_t i = 0; i < FTexture.TexFaces.size(); ++i)
        FTexture.TexFaces[i] = ReadCorners(FReader, FTexture.TexVertexCount, "texture vertex",
                                           [&] { return "texture face " + std::to_string(i + 1); });

    if (FTexture.TexFaces.size() < FLargestFaceCount)
        InvalidModel(FReader, "the texture has " + std::to_string(FTexture.TexFaces.size()) + " faces but a frame has " +
                                  std::to_string(FLargestFaceCount));
    FTexture.TexturePresent = true;
}
}  // namespace

void ReadGmsFile(const std::string& FileName, const std::function<void(TGmsFrame&&)>& AddFrame, TGmsTexture& Texture,
                 const TMessageSink& Messages)
{
    try {
        TGmsTextCursor reader(FileName);
        TGmsLayoutReader(reader, AddFrame, Texture, Messages).Read();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory", FileName);
    }
}

void TGmsModel::LoadFromFile(const std::string& FileName, const TMessageSink& Messages)
{
    Frames.clear();
    ReadGmsFile(FileName, [this](TGmsFrame&& Frame) { Frames.push_back(std::move(Frame)); }, *this, Messages);
}
