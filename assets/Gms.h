// Models as the program reads them from ".gms" text files: frames of triangles with face and vertex
// normals, and one set of texture coordinates shared by every frame, face for face.
#pragma once

#include <array>
#include <string>
#include <vector>

struct TVec3 {
    float X = 0, Y = 0, Z = 0;
};

TVec3 operator+(TVec3 A, TVec3 B);
TVec3 operator-(TVec3 A, TVec3 B);
TVec3 operator*(TVec3 A, float K);
float Dot(TVec3 A, TVec3 B);
TVec3 Cross(TVec3 A, TVec3 B);
float Length(TVec3 A);
TVec3 Normalised(TVec3 A);

using TTriangle = std::array<int, 3>;  // zero-based indices

struct TFrame {
    std::vector<TVec3> Vertices;
    std::vector<TTriangle> Faces;
    std::vector<TVec3> FaceNormals;
    std::vector<TVec3> VertexNormals;
};

struct TModel {
    std::vector<TFrame> Frames;
    std::vector<TVec3> TexVertices;  // u, v, 0; the program draws t = 1 - v
    std::vector<TTriangle> TexFaces;
};

// Unit normals of every face (from the corner order) and of every vertex (the faces around it, each
// weighted by its angle at the vertex).
void ComputeNormals(TFrame& Frame);

// Divides every coordinate by the largest one, so the frame's largest coordinate is exactly 1 and the
// program's fit to extent leaves it at the size it was designed at.
void ScaleLargestCoordinateToOne(TFrame& Frame);

// The whole file; vertex and texture vertex numbers are written counted from 1.
std::string FormatGms(const TModel& Model);
