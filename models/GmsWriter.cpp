/*
 * Turns a model into the line-based text of a ".gms" file, appended piece by piece to the output
 * it is given. Each frame becomes one object section, and a texture section may follow them. The
 * row helpers write bare numbers, so the section functions put the counts and the lines of text
 * around them.
 */
#include "models/GmsWriter.h"

#include <vector>

#include "models/TextOutput.h"

namespace {
void WriteTriples(const std::vector<TVector3f>& Triples, TTextOutput& Out)
{
    for (const TVector3f& t : Triples) {
        Out.Append(t.X);
        Out.Append(' ');
        Out.Append(t.Y);
        Out.Append(' ');
        Out.Append(t.Z);
        Out.Append('\n');
    }
}

// ".gms" numbers the corners of a face from 1.
void WriteFaces(const std::vector<TFace>& Faces, TTextOutput& Out)
{
    for (const TFace& f : Faces) {
        // Widened before the 1 is added, so the largest index cannot overflow and the integer
        // Append is chosen; corner 0 is written as 1.
        Out.Append(std::int64_t(f.A) + 1);
        Out.Append(' ');
        Out.Append(std::int64_t(f.B) + 1);
        Out.Append(' ');
        Out.Append(std::int64_t(f.C) + 1);
        Out.Append('\n');
    }
}

}  // namespace

// The reader skips one line of any text before the vertices and two before each later block; these
// say what follows. None of them may read "New object" or "New Texture:".
void WriteGmsObjectSection(const TGmsFrame& Frame, std::size_t Number, TTextOutput& Out)
{
    Out.Append("New object\nframe ");
    Out.Append(std::int64_t(Number));
    Out.Append("\nnumverts numfaces\n");
    Out.Append(std::int64_t(Frame.Vertices.size()));
    Out.Append(' ');
    Out.Append(std::int64_t(Frame.Faces.size()));
    Out.Append("\nMesh vertices:\n");
    WriteTriples(Frame.Vertices, Out);
    Out.Append("end vertices\nMesh faces:\n");
    WriteFaces(Frame.Faces, Out);
    // No count is written for the normals. A reader has only the two counts above, so the frame
    // must hold one face normal per face and one vertex normal per vertex.
    Out.Append("end faces\nFace normals:\n");
    WriteTriples(Frame.FaceNormals, Out);
    Out.Append("end face normals\nVertex normals:\n");
    WriteTriples(Frame.VertexNormals, Out);
    Out.Append("end mesh\n");
}

void WriteGmsTextureSection(const std::vector<TVector3f>& TexVertices, const std::vector<TFace>& TexFaces, TTextOutput& Out)
{
    Out.Append("New Texture:\nnumtverts numtfaces\n");
    Out.Append(std::int64_t(TexVertices.size()));
    Out.Append(' ');
    Out.Append(std::int64_t(TexFaces.size()));
    Out.Append("\nTexture vertices:\n");
    WriteTriples(TexVertices, Out);
    Out.Append("end texture vertices\nTexture faces:\n");
    WriteFaces(TexFaces, Out);
}

void WriteGms(const TGmsModel& Model, TTextOutput& Out)
{
    for (std::size_t i = 0; i < Model.Frames.size(); ++i) WriteGmsObjectSection(Model.Frames[i], i + 1, Out);
    if (Model.TexturePresent) WriteGmsTextureSection(Model.TexVertices, Model.TexFaces, Out);
}
