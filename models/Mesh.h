// Models: frames of triangle meshes read from ".gms" files, drawn in immediate mode, one frame a draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TVector3f { float X = 0, Y = 0, Z = 0; };
struct TFace { std::int32_t A = 0, B = 0, C = 0; };

class TGLMultyMesh;

// One frame.
class TGLMesh {
public:
    virtual ~TGLMesh() = default;

    std::vector<TVector3f> Vertices;
    std::vector<TFace> Faces;            // zero-based indices into Vertices and VertexNormals
    std::vector<TVector3f> FaceNormals;
    std::vector<TVector3f> VertexNormals;
    std::int32_t VertexCount = 0;
    std::int32_t FaceCount = 0;
    float Extent = 0.0f;                 // 1 / the largest coordinate, counting from 0
    TGLMultyMesh* Owner = nullptr;

    // Emits every face: smooth sends a normal per corner, textured a texture coordinate per corner.
    void Draw(bool Smooth, bool Textured) const;
};

// One model: its frames and one set of texture coordinates shared by all of them.
class TGLMultyMesh {
public:
    virtual ~TGLMultyMesh() = default;

    // Absent until LoadFromFile creates it.
    std::unique_ptr<std::vector<std::unique_ptr<TGLMesh>>> Meshes;
    std::int32_t CurrentFrame = 0;
    bool Animated = false;
    float Extent = 0.0f;
    bool FitToExtent = false;
    bool Smooth = false;
    std::vector<TVector3f> TexVertices;  // u, v, w; drawing uses u and v
    std::vector<TFace> TexFaces;         // zero-based indices into TexVertices, face for face
    std::int32_t TexVertexCount = 0;
    std::int32_t TexFaceCount = 0;
    bool TexturePresent = false;

    void LoadFromFile(const std::string& FileName);
    // Draws the current frame and, when animated, steps to the next.
    void Draw();
};
