#include "tools/ObjWriter.h"

#include <cstdint>
#include <vector>

#include "models/TextOutput.h"

namespace {
// One corner "v/vt/vn" (or "v//vn"), numbered from 1; the vertex and its normal share a number.
void WriteObjCorner(std::int32_t Vertex, const std::int32_t* TexVertex, TTextOutput& Out)
{
    Out.Append(std::int64_t(Vertex) + 1);
    Out.Append('/');
    if (TexVertex) Out.Append(std::int64_t(*TexVertex) + 1);
    Out.Append('/');
    Out.Append(std::int64_t(Vertex) + 1);
}

void WriteObjLines(const char* Keyword, const std::vector<TVector3f>& Triples, bool WithThird, TTextOutput& Out)
{
    for (const TVector3f& t : Triples) {
        Out.Append(Keyword);
        Out.Append(t.X);
        Out.Append(' ');
        Out.Append(t.Y);
        if (WithThird) {
            Out.Append(' ');
            Out.Append(t.Z);
        }
        Out.Append('\n');
    }
}
}  // namespace

void WriteObjFrame(const TGmsModel& Model, std::size_t Index, const std::string& Source, TTextOutput& Out)
{
    const TGmsFrame& frame = Model.Frames[Index];
    Out.Append("# frame ");
    Out.Append(std::int64_t(Index) + 1);
    Out.Append(" of ");
    Out.Append(std::int64_t(Model.Frames.size()));
    Out.Append(", written by walkthrough-model from ");
    // A line end in the name would end the comment early.
    for (const char c : Source) Out.Append(c == '\n' || c == '\r' ? '?' : c);
    Out.Append('\n');
    WriteObjLines("v ", frame.Vertices, true, Out);
    // The texture's w is not drawn, so only u and v are kept.
    if (Model.TexturePresent) WriteObjLines("vt ", Model.TexVertices, false, Out);
    WriteObjLines("vn ", frame.VertexNormals, true, Out);
    for (std::size_t i = 0; i < frame.Faces.size(); ++i) {
        const TFace& face = frame.Faces[i];
        const TFace* texFace = Model.TexturePresent ? &Model.TexFaces[i] : nullptr;
        Out.Append("f ");
        WriteObjCorner(face.A, texFace ? &texFace->A : nullptr, Out);
        Out.Append(' ');
        WriteObjCorner(face.B, texFace ? &texFace->B : nullptr, Out);
        Out.Append(' ');
        WriteObjCorner(face.C, texFace ? &texFace->C : nullptr, Out);
        Out.Append('\n');
    }
}
