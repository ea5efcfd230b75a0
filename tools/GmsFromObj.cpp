#include "tools/GmsFromObj.h"

#include <cmath>
#include <cstdint>

#include "models/GmsReader.h"
#include "tools/Normals.h"
#include "tools/ObjFile.h"
#include "tools/ToolErrors.h"

namespace {
bool IsFinite(const TVector3f& T) { return std::isfinite(T.X) && std::isfinite(T.Y) && std::isfinite(T.Z); }

// Triples of tinyobjloader's flat arrays (Width 3, or 2 for texture coordinates with w = 0), refusing
// numbers that no ".gms" file can hold: a count beyond the reader's bound, or infinity and NaN (an
// OBJ number too large for a float reads as infinity).
std::vector<TVector3f> Triples(const TObjFile& File, const std::vector<tinyobj::real_t>& Flat, std::size_t Width,
                               const char* Keyword)
{
    const std::size_t count = Flat.size() / Width;
    if (count > std::size_t(MaxGmsCount))
        throw EModelRefused("More than " + std::to_string(MaxGmsCount) + " \"" + Keyword +
                                "\" lines, beyond what the program reads",
                            File.Where(Keyword, MaxGmsCount));
    std::vector<TVector3f> triples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const tinyobj::real_t* t = &Flat[i * Width];
        triples[i] = {t[0], t[1], Width == 3 ? t[2] : 0.0f};
        if (!IsFinite(triples[i]))
            throw EModelRefused("A number that is not finite or too large for a float", File.Where(Keyword, i));
    }
    return triples;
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
        : FFile(File), FTakeTexture(TakeTexture), FRequiredFaces(RequiredFaces),
          FVertexCount(File.Attrib.vertices.size() / 3), FTexVertexCount(File.Attrib.texcoords.size() / 2),
          FNormalCount(File.Attrib.normals.size() / 3)
    {
    }

    TTriangles Read()
    {
        for (const tinyobj::shape_t& shape : FFile.Shapes) {
            std::size_t offset = 0;
            for (const unsigned char corners : shape.mesh.num_face_vertices) {
                ReadPolygon(&shape.mesh.indices[offset], corners);
                offset += corners;
                ++FPolygon;
            }
        }
        if (FPolygon == 0) throw EModelRefused("The file has no faces", FFile.Name);
        if (FRequiredFaces >= 0 && std::int64_t(FResult.Faces.size()) < FRequiredFaces) RefuseFaceCount(FPolygon - 1);
        return std::move(FResult);
    }
    // Whether the file that gives the texture has texture coordinates.
    bool Textured() const { return FTextured; }

private:
    void ReadPolygon(const tinyobj::index_t* Corners, std::size_t Count)
    {
        for (std::size_t k = 0; k < Count; ++k) CheckCorner(Corners[k]);
        for (std::size_t k = 1; k + 1 < Count; ++k) {
            const tinyobj::index_t& a = Corners[0];
            const tinyobj::index_t& b = Corners[k];
            const tinyobj::index_t& c = Corners[k + 1];
            FResult.Faces.push_back({a.vertex_index, b.vertex_index, c.vertex_index});
            FResult.NormalFaces.push_back({a.normal_index, b.normal_index, c.normal_index});
            if (FTextured) FResult.TexFaces.push_back({a.texcoord_index, b.texcoord_index, c.texcoord_index});
        }
        if (FResult.Faces.size() > std::size_t(MaxGmsCount))
            throw EModelRefused("More than " + std::to_string(MaxGmsCount) +
                                    " triangles, beyond what the program reads",
                                FFile.Where("f", FPolygon));
        if (FRequiredFaces >= 0 && std::int64_t(FResult.Faces.size()) > FRequiredFaces) RefuseFaceCount(FPolygon);
    }

    void CheckCorner(const tinyobj::index_t& Corner)
    {
        if (Corner.vertex_index < 0 || std::size_t(Corner.vertex_index) >= FVertexCount)
            Refuse("A face names a vertex the file does not have; it has " + std::to_string(FVertexCount));
        if (Corner.texcoord_index < -1 || Corner.texcoord_index >= std::int64_t(FTexVertexCount))
            Refuse("A face names a texture coordinate the file does not have; it has " + std::to_string(FTexVertexCount));
        if (Corner.normal_index < -1 || Corner.normal_index >= std::int64_t(FNormalCount))
            Refuse("A face names a normal the file does not have; it has " + std::to_string(FNormalCount));
        if (!FTakeTexture) return;
        // The file's first corner decides whether the model is textured; every other corner must agree.
        const bool textured = Corner.texcoord_index >= 0;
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
                            FFile.Where("f", Polygon));
    }

    [[noreturn]] void Refuse(const std::string& Message) const { throw EModelRefused(Message, FFile.Where("f", FPolygon)); }

    const TObjFile& FFile;
    const bool FTakeTexture;
    const std::int64_t FRequiredFaces;
    const std::size_t FVertexCount, FTexVertexCount, FNormalCount;
    bool FTextured = false, FTextureDecided = false;
    std::size_t FPolygon = 0;
    TTriangles FResult;
};

bool SameTriple(const std::vector<tinyobj::real_t>& Flat, int A, int B)
{
    return Flat[3 * A] == Flat[3 * B] && Flat[3 * A + 1] == Flat[3 * B + 1] && Flat[3 * A + 2] == Flat[3 * B + 2];
}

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
            if (normal != normals[k] && !SameTriple(File.Attrib.normals, normal, normals[k])) return false;
        }
    }
    const std::vector<TVector3f> fileNormals = Triples(File, File.Attrib.normals, 3, "vn");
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
        frame.Vertices = Triples(file, file.Attrib.vertices, 3, "v");

        TFaceReader faces(file, first, model.TexturePresent ? model.TexFaceCount : -1);
        TTriangles triangles = faces.Read();
        frame.Faces = std::move(triangles.Faces);
        frame.VertexCount = std::int32_t(frame.Vertices.size());
        frame.FaceCount = std::int32_t(frame.Faces.size());
        ComputeFaceNormals(frame);
        if (!TakeFileNormals(file, frame.Faces, triangles.NormalFaces, frame)) ComputeVertexNormals(frame);

        if (first && faces.Textured()) {
            model.TexVertices = Triples(file, file.Attrib.texcoords, 2, "vt");
            model.TexFaces = std::move(triangles.TexFaces);
            model.TexVertexCount = std::int32_t(model.TexVertices.size());
            model.TexFaceCount = std::int32_t(model.TexFaces.size());
            model.TexturePresent = true;
        }
        model.Frames.push_back(std::move(frame));
    }
    return model;
}
