#include "assets/Gms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

TVec3 operator+(TVec3 A, TVec3 B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TVec3 operator-(TVec3 A, TVec3 B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TVec3 operator*(TVec3 A, float K) { return {A.X * K, A.Y * K, A.Z * K}; }
float Dot(TVec3 A, TVec3 B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
TVec3 Cross(TVec3 A, TVec3 B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
float Length(TVec3 A) { return std::sqrt(Dot(A, A)); }
TVec3 Normalised(TVec3 A)
{
    const float L = Length(A);
    if (L <= 0.0f)
        throw std::runtime_error("a normal of zero length");
    return A * (1.0f / L);
}

void ComputeNormals(TFrame& Frame)
{
    Frame.FaceNormals.clear();
    std::vector<TVec3> Sums(Frame.Vertices.size());
    for (const TTriangle& Face : Frame.Faces) {
        const TVec3 P[3] = {Frame.Vertices.at(Face[0]), Frame.Vertices.at(Face[1]), Frame.Vertices.at(Face[2])};
        const TVec3 Normal = Normalised(Cross(P[1] - P[0], P[2] - P[0]));
        Frame.FaceNormals.push_back(Normal);
        for (int K = 0; K < 3; ++K) {
            const TVec3 E1 = Normalised(P[(K + 1) % 3] - P[K]);
            const TVec3 E2 = Normalised(P[(K + 2) % 3] - P[K]);
            const float Angle = std::acos(std::clamp(Dot(E1, E2), -1.0f, 1.0f));
            Sums[Face[K]] = Sums[Face[K]] + Normal * Angle;
        }
    }
    Frame.VertexNormals.clear();
    for (const TVec3& Sum : Sums)
        Frame.VertexNormals.push_back(Normalised(Sum));
}

void ScaleLargestCoordinateToOne(TFrame& Frame)
{
    float Largest = 0.0f;
    for (const TVec3& V : Frame.Vertices)
        Largest = std::max({Largest, V.X, V.Y, V.Z});
    if (Largest <= 0.0f)
        throw std::runtime_error("a frame without a positive coordinate");
    for (TVec3& V : Frame.Vertices)
        V = {V.X / Largest, V.Y / Largest, V.Z / Largest};
}

namespace {

void AppendReal(std::string& Out, float Value)
{
    char Buffer[48];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed, 6);
    Out.append(Buffer, Result.ptr);
}

void AppendInt(std::string& Out, long Value)
{
    char Buffer[24];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    Out.append(Buffer, Result.ptr);
}

void AppendVectors(std::string& Out, const std::vector<TVec3>& Rows)
{
    for (const TVec3& R : Rows) {
        AppendReal(Out, R.X);
        Out += ' ';
        AppendReal(Out, R.Y);
        Out += ' ';
        AppendReal(Out, R.Z);
        Out += '\n';
    }
}

void AppendNumbersFromOne(std::string& Out, const std::vector<TTriangle>& Rows)
{
    for (const TTriangle& R : Rows) {
        AppendInt(Out, R[0] + 1L);
        Out += ' ';
        AppendInt(Out, R[1] + 1L);
        Out += ' ';
        AppendInt(Out, R[2] + 1L);
        Out += '\n';
    }
}

void AppendFrame(std::string& Out, const TFrame& Frame, std::size_t Number)
{
    Out += "New object\n";
    Out += "frame ";
    AppendInt(Out, static_cast<long>(Number));
    Out += "\nnumverts numfaces\n";
    AppendInt(Out, static_cast<long>(Frame.Vertices.size()));
    Out += ' ';
    AppendInt(Out, static_cast<long>(Frame.Faces.size()));
    // One line before the vertices, two before each later block.
    Out += "\nMesh vertices:\n";
    AppendVectors(Out, Frame.Vertices);
    Out += "end vertices\nMesh faces:\n";
    AppendNumbersFromOne(Out, Frame.Faces);
    Out += "end faces\nFace normals:\n";
    AppendVectors(Out, Frame.FaceNormals);
    Out += "end face normals\nVertex normals:\n";
    AppendVectors(Out, Frame.VertexNormals);
    Out += "end mesh\n";
}

}  // namespace

std::string FormatGms(const TModel& Model)
{
    std::string Out;
    for (std::size_t I = 0; I < Model.Frames.size(); ++I)
        AppendFrame(Out, Model.Frames[I], I);
    Out += "New Texture:\nnumtverts numtfaces\n";
    AppendInt(Out, static_cast<long>(Model.TexVertices.size()));
    Out += ' ';
    AppendInt(Out, static_cast<long>(Model.TexFaces.size()));
    Out += "\nTexture vertices:\n";
    AppendVectors(Out, Model.TexVertices);
    Out += "end texture vertices\nTexture faces:\n";
    AppendNumbersFromOne(Out, Model.TexFaces);
    return Out;
}
