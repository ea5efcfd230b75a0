/*
 * Loads a model's frames and draws them through OpenGL's immediate mode. Loading fills the frame
 * list through a callback, and each frame points back to its model for the shared texture
 * coordinates. Each draw of the model shows one frame and, when animated, moves on to the next.
 */
#include "models/Mesh.h"

#include <GL/gl.h>

#include "platform/Exceptions.h"

void TGLMultyMesh::LoadFromFile(const std::string& FileName, const TMessageSink& Messages)
{
    Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>();
    FFileName = FileName;
    const auto addFrame = [this](TGmsFrame&& Frame) {
        auto mesh = std::make_unique<TGLMesh>();
        static_cast<TGmsFrame&>(*mesh) = std::move(Frame);
        mesh->Owner = this;
        Meshes->push_back(std::move(mesh));
    };
    ReadGmsFile(FileName, addFrame, *this, Messages);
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
                // The image is uploaded top row first, so v is turned over: 0.25 in the file
                // becomes 0.75.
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
        // Multiplies the current matrix and is not undone here, so the caller has to save and
        // restore it.
        glScalef(Extent, Extent, Extent);
    }
    frame.Draw(Smooth, TexturePresent);
    if (Animated) {
        ++CurrentFrame;
        // Wraps after the last frame: with 3 frames, 2 steps to 3 and so back to 0.
        if (CurrentFrame > static_cast<std::int32_t>(Meshes->size()) - 1) CurrentFrame = 0;
    }
}
