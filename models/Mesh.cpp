#include "models/Mesh.h"

#include <GL/gl.h>

#include <algorithm>
#include <new>

#include "models/GmsReader.h"
#include "platform/Exceptions.h"
#include "platform/Application.h"

namespace {
const std::string ObjectMarker = "New object";
const std::string TextureMarker = "New Texture:";
const std::string CountsLine = "numverts numfaces";
const std::string TexVerticesLine = "Texture vertices:";

// Array size for a count read from the file: none for 0 or less; above the bound, "Out of memory"
// before anything is allocated.
std::size_t SizeForCount(std::int32_t Count, const TGmsReader& Reader)
{
    if (Count > MaxGmsCount) throw EOutOfMemory("Out of memory", Reader.Where());
    return Count > 0 ? static_cast<std::size_t>(Count) : 0;
}

[[noreturn]] void InvalidModel(const TGmsReader& Reader, const std::string& What)
{
    throw EInvalidModel("Invalid model " + Reader.FileName() + ": " + What, Reader.Where());
}

// A row of three 1-based vertex numbers, each checked against the Count vertices it may name, stored
// zero-based. Face names the face for the error message, and is called only then.
template <class FaceName>
TFace ReadCorners(TGmsReader& Reader, std::int32_t Count, const char* Vertex, FaceName Face)
{
    std::int32_t corners[3];
    Reader.ReadIntegers(corners, 3);
    for (std::int32_t number : corners)
        if (number < 1 || number > Count)
            InvalidModel(Reader, Face() + " uses " + Vertex + " number " + std::to_string(number) + ", outside 1.." +
                                     std::to_string(Count));
    return {corners[0] - 1, corners[1] - 1, corners[2] - 1};
}

void ReadTriples(TGmsReader& Reader, std::vector<TVector3f>& Triples)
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
}  // namespace

void TGLMultyMesh::LoadFromFile(const std::string& FileName)
{
    Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>();
    FFileName = FileName;
    try {
        TGmsReader reader(FileName);
        // The section readers leave their last text line here: an object section whose last ignored
        // line reads "New Texture:" is followed at once by a texture section.
        std::string line;
        while (!reader.Eof()) {
            reader.ReadLine(line);
            if (line == ObjectMarker) ReadObjectSection(reader, line);
            if (line == TextureMarker) ReadTextureSection(reader, line);
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory", FileName);
    }
}

void TGLMultyMesh::ReadObjectSection(TGmsReader& Reader, std::string& Line)
{
    auto mesh = std::make_unique<TGLMesh>();
    do {
        Reader.ReadLine(Line);
    } while (Line != CountsLine && !Reader.Eof());

    std::int32_t counts[2];
    Reader.ReadIntegers(counts, 2);
    mesh->VertexCount = counts[0];
    mesh->FaceCount = counts[1];
    const std::size_t vertexCount = SizeForCount(mesh->VertexCount, Reader);
    const std::size_t faceCount = SizeForCount(mesh->FaceCount, Reader);
    mesh->Vertices.resize(vertexCount);
    mesh->VertexNormals.resize(vertexCount);
    mesh->Faces.resize(faceCount);
    mesh->FaceNormals.resize(faceCount);

    const std::string frame = "frame " + std::to_string(Meshes->size() + 1);
    Reader.ReadLine(Line);
    ReadTriples(Reader, mesh->Vertices);
    Reader.ReadLine(Line);
    Reader.ReadLine(Line);
    for (std::size_t i = 0; i < faceCount; ++i)
        mesh->Faces[i] = ReadCorners(Reader, mesh->VertexCount, "vertex",
                                     [&] { return "face " + std::to_string(i + 1) + " of " + frame; });
    Reader.ReadLine(Line);
    Reader.ReadLine(Line);
    ReadTriples(Reader, mesh->FaceNormals);
    Reader.ReadLine(Line);
    Reader.ReadLine(Line);
    ReadTriples(Reader, mesh->VertexNormals);

    mesh->Extent = ExtentOf(mesh->Vertices);
    // The faces held, not the counts read: a count of 0 or less holds none.
    if (TexturePresent && mesh->Faces.size() > TexFaces.size())
        InvalidModel(Reader, frame + " has " + std::to_string(mesh->Faces.size()) + " faces but the texture only " +
                                 std::to_string(TexFaces.size()));
    mesh->Owner = this;
    Meshes->push_back(std::move(mesh));
}

void TGLMultyMesh::ReadTextureSection(TGmsReader& Reader, std::string& Line)
{
    Reader.ReadLine(Line);
    std::int32_t counts[2];
    Reader.ReadIntegers(counts, 2);
    TexVertexCount = counts[0];
    TexFaceCount = counts[1];
    TexturePresent = false;
    TexVertices = {};
    TexFaces = {};
    const std::size_t texVertexCount = SizeForCount(TexVertexCount, Reader);
    const std::size_t texFaceCount = SizeForCount(TexFaceCount, Reader);
    TexVertices.resize(texVertexCount);
    TexFaces.resize(texFaceCount);

    Reader.ReadLine(Line);
    if (Line != TexVerticesLine) {
        ShowMessage("Texture not present!");
        return;
    }
    ReadTriples(Reader, TexVertices);
    Reader.ReadLine(Line);
    Reader.ReadLine(Line);
    for (std::size_t i = 0; i < TexFaces.size(); ++i)
        TexFaces[i] = ReadCorners(Reader, TexVertexCount, "texture vertex",
                                  [&] { return "texture face " + std::to_string(i + 1); });

    const std::size_t needed = LargestFaceCount();
    if (TexFaces.size() < needed)
        InvalidModel(Reader, "the texture has " + std::to_string(TexFaces.size()) + " faces but a frame has " +
                                 std::to_string(needed));
    TexturePresent = true;
}

std::size_t TGLMultyMesh::LargestFaceCount() const
{
    std::size_t largest = 0;
    for (const auto& mesh : *Meshes) largest = std::max(largest, mesh->Faces.size());
    return largest;
}

void TGLMesh::Draw(bool Smooth, bool Textured) const
{
    for (std::int32_t i = 0; i < FaceCount; ++i) {
        glBegin(GL_TRIANGLES);
        const TFace& face = Faces[i];
        const TFace* texFace = Textured ? &Owner->TexFaces[i] : nullptr;
        if (!Smooth) glNormal3fv(&FaceNormals[i].X);
        const std::int32_t corners[3] = {face.A, face.B, face.C};
        const std::int32_t texCorners[3] = {texFace ? texFace->A : 0, texFace ? texFace->B : 0, texFace ? texFace->C : 0};
        for (int k = 0; k < 3; ++k) {
            if (Smooth) glNormal3fv(&VertexNormals[corners[k]].X);
            if (Textured) {
                const TVector3f& uvw = Owner->TexVertices[texCorners[k]];
                glTexCoord2f(uvw.X, 1.0f - uvw.Y);
            }
            glVertex3fv(&Vertices[corners[k]].X);
        }
        glEnd();
    }
}

void TGLMultyMesh::Draw()
{
    if (!Meshes || CurrentFrame < 0 || CurrentFrame >= static_cast<std::int32_t>(Meshes->size()))
        throw EListError("List index out of bounds (" + std::to_string(CurrentFrame) + ")", FFileName);
    const TGLMesh& frame = *(*Meshes)[CurrentFrame];
    if (FitToExtent) {
        Extent = frame.Extent;
        glScalef(Extent, Extent, Extent);
    }
    frame.Draw(Smooth, TexturePresent);
    if (Animated) {
        ++CurrentFrame;
        if (CurrentFrame > static_cast<std::int32_t>(Meshes->size()) - 1) CurrentFrame = 0;
    }
}
