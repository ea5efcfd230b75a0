#include "tools/GmsFromObj.h"

#include <cstdint>

#include "models/GmsTextCursor.h"
#include "tools/Normals.h"
#include "tools/ObjFile.h"
#include "tools/ToolErrors.h"

namespace {
// The file's triples of one kind ("v", "vt" or "vn") where the model uses them, refusing what no
// ".gms" file can hold: more of them than the reader's bound, or a number too large for a float.
const std::vector<TVector3f>& Used(const TObjFile& File, const std::vector<TVector3f>& Triples, const TObjLines& Lines,
                                   const char* Keyword)
{
    if (Lines.BeyondBound != 0)
        throw EModelRefused("More than " + std::to_string(MaxGmsCount) + " \"" + Keyword +
                                "\" lines, beyond what the program reads",
                            File.Where(Lines.BeyondBound));
    if (Lines.NotFinite != 0)
        throw EModelRefused("A number that is not finite or too large for a float", File.Where(Lines.NotFinite));
    return Triples;
}

// The corner numbers of one OBJ file, checked, and its polygons split into triangles.
struct TTriangles {
    std::vector<TFace> Faces;
    std::vector<TFace> TexFaces;  // for the file that gives the texture, when it has coordinates
    std::vector<TFace> NormalFaces;  // the file's normal of each corner, -1 where it has none
};

class TFaceReader {
public:
    TFaceReader(const TObjFile& File, bool TakeTexture, std::int64_t RequiredFaces)
        : FFile(File), FTakeTexture(TakeTexture), FRequiredFaces(RequiredFaces), FVertexCount(File.Vertices.size()),
          FTexVertexCount(File.TexVertices.size()), FNormalCount(File.Normals.size())
    {
    }

    TTriangles Read()
    {
        for (; FPolygon < FFile.Faces.size(); ++FPolygon) {
            const TObjPolygon& polygon = FFile.Faces[FPolygon];
            ReadPolygon(&FFile.Corners[polygon.First], polygon.Count);
        }
        if (FPolygon == 0) throw EModelRefused("The file has no faces", FFile.Name);
        if (FRequiredFaces >= 0 && std::int64_t(FResult.Faces.size()) < FRequiredFaces) RefuseFaceCount(FPolygon - 1);
        return std::move(FResult);
    }
    // Whether the file that gives the texture has texture coordinates.
    bool Textured() const { return FTextured; }

private:
    void ReadPolygon(const TObjCorner* Corners, std::size_t Count)
    {
        for (std::size_t k = 0; k < Count; ++k) CheckCorner(Corners[k]);
        for (std::size_t k = 1; k + 1 < Count; ++k) {
            const TObjCorner& a = Corners[0];
            const TObjCorner& b = Corners[k];
            const TObjCorner& c = Corners[k + 1];
            FResult.Faces.push_back({a.Vertex, b.Vertex, c.Vertex});
            FResult.NormalFaces.push_back({a.Normal, b.Normal, c.Normal});
            if (FTextured) FResult.TexFaces.push_back({a.TexVertex, b.TexVertex, c.TexVertex});
        }
        if (FResult.Faces.size() > std::size_t(MaxGmsCount))
            throw EModelRefused("More than " + std::to_string(MaxGmsCount) +
                                    " triangles, beyond what the program reads",
                                FFile.Where(FFile.Faces[FPolygon].Line));
        if (FRequiredFaces >= 0 && std::int64_t(FResult.Faces.size()) > FRequiredFaces) RefuseFaceCount(FPolygon);
    }

    void CheckCorner(const TObjCorner& Corner)
    {
        if (Corner.Vertex < 0 || std::size_t(Corner.Vertex) >= FVertexCount)
            Refuse("A face names a vertex the file does not have; it has " + std::to_string(FVertexCount));
        if (Corner.TexVertex < -1 || Corner.TexVertex >= std::int64_t(FTexVertexCount))
            Refuse("A face names a texture coordinate the file does not have; it has " + std::to_string(FTexVertexCount));
        if (Corner.Normal < -1 || Corner.Normal >= std::int64_t(FNormalCount))
            Refuse("A face names a normal the file does not have; it has " + std::to_string(FNormalCount));
        if (!FTakeTexture) return;
        // The file's first corner decides whether the model is textured; every other corner must agree.
        const bool textured = Corner.TexVertex >= 0;
        if (!FTextureDecided) FTextured = textured;
        FTextureDecided = true;
        if (textured != FTextured)
            Refuse(textured ? "A face corner has texture coordinates but the first face's corners have none; give "
                              "every corner texture coordinates, or none"
                            : "A face corner has no texture coordinates but the first face's corners have them; "
                              "give every corner texture coordinates, or none");
    }

    [[noreturn]] void RefuseFaceCount(std::size_t Polygon) const
    {
        throw EModelRefused("This frame has " + std::string(std::int64_t(FResult.Faces.size()) > FRequiredFaces
                                                                ? "more"
                                                                : "fewer") +
                                " triangles than the first (" + std::to_string(FRequiredFaces) +
                                "); one set of texture coordinates serves every frame face by face, so every frame "
                                "of a textured model needs the same faces",
                            FFile.Where(FFile.Faces[Polygon].Line));
    }

    [[noreturn]] void Refuse(const std::string& Message) const
    {
        throw EModelRefused(Message, FFile.Where(FFile.Faces[FPolygon].Line));
    }

    const TObjFile& FFile;
    const bool FTakeTexture;
    const std::int64_t FRequiredFaces;
    const std::size_t FVertexCount, FTexVertexCount, FNormalCount;
    bool FTextured = false, FTextureDecided = false;
    std::size_t FPolygon = 0;
    TTriangles FResult;
};

bool SameTriple(const TVector3f& A, const TVector3f& B) { return A.X == B.X && A.Y == B.Y && A.Z == B.Z; }

// The file's normals, when every corner has one and all the corners at a vertex have the same;
// otherwise false.
bool TakeFileNormals(const TObjFile& File, const std::vector<TFace>& Faces, const std::vector<TFace>& NormalFaces,
                     TGmsFrame& Frame)
{
    std::vector<int> normalOf(Frame.Vertices.size(), -1);
    for (std::size_t i = 0; i < Faces.size(); ++i) {
        const std::int32_t vertices[3] = {Faces[i].A, Faces[i].B, Faces[i].C};
        const std::int32_t normals[3] = {NormalFaces[i].A, NormalFaces[i].B, NormalFaces[i].C};
        for (int k = 0; k < 3; ++k) {
            if (normals[k] < 0) return false;
            int& normal = normalOf[vertices[k]];
            if (normal < 0) normal = normals[k];
            if (normal != normals[k] && !SameTriple(File.Normals[normal], File.Normals[normals[k]])) return false;
        }
    }
    const std::vector<TVector3f>& fileNormals = Used(File, File.Normals, File.NormalLines, "vn");
    // A vertex that no face uses has no normal of its own; where the file numbers its normals like its
    // vertices (as to-obj writes them), it keeps the normal of its number, otherwise the zero normal.
    const bool numberedLikeVertices = fileNormals.size() == Frame.Vertices.size();
    Frame.VertexNormals.assign(Frame.Vertices.size(), TVector3f{});
    for (std::size_t j = 0; j < normalOf.size(); ++j) {
        if (normalOf[j] >= 0)
            Frame.VertexNormals[j] = fileNormals[normalOf[j]];
        else if (numberedLikeVertices)
            Frame.VertexNormals[j] = fileNormals[j];
    }
    return true;
}
}  // namespace

TGmsModel ModelFromObjFiles(const std::vector<std::string>& Names)
{
    TGmsModel model;
    for (std::size_t n = 0; n < Names.size(); ++n) {
        const TObjFile file = ReadObjFile(Names[n]);
        const bool first = n == 0;
        TGmsFrame frame;
        frame.Vertices = Used(file, file.Vertices, file.VertexLines, "v");

        TFaceReader faces(file, first, model.TexturePresent ? model.TexFaceCount : -1);
        TTriangles triangles = faces.Read();
        frame.Faces = std::move(triangles.Faces);
        frame.VertexCount = std::int32_t(frame.Vertices.size());
        frame.FaceCount = std::int32_t(frame.Faces.size());
        ComputeFaceNormals(frame);
        if (!TakeFileNormals(file, frame.Faces, triangles.NormalFaces, frame)) ComputeVertexNormals(frame);

        if (first && faces.Textured()) {
            model.TexVertices = Used(file, file.TexVertices, file.TexVertexLines, "vt");
            model.TexFaces = std::move(triangles.TexFaces);
            model.TexVertexCount = std::int32_t(model.TexVertices.size());
            model.TexFaceCount = std::int32_t(model.TexFaces.size());
            model.TexturePresent = true;
        }
        model.Frames.push_back(std::move(frame));
    }
    return model;
}
