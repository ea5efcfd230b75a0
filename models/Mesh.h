// Models: frames of triangle meshes read from ".gms" files, drawn in immediate mode, one frame a draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/GmsModel.h"

class TGLMultyMesh;

// One frame: its data (GmsModel.h) and the model it belongs to.
class TGLMesh : public TGmsFrame {
public:
    virtual ~TGLMesh() = default;

    TGLMultyMesh* Owner = nullptr;

    // Emits every face: smooth sends a normal per corner, textured a texture coordinate per corner.
    void Draw(bool Smooth, bool Textured) const;
};

// One model: its frames and one set of texture coordinates shared by all of them (its TGmsTexture
// part). The loader keeps what drawing relies on, as ReadGmsFile says.
class TGLMultyMesh : public TGmsTexture {
public:
    virtual ~TGLMultyMesh() = default;

    // Absent until LoadFromFile creates it.
    std::unique_ptr<std::vector<std::unique_ptr<TGLMesh>>> Meshes;
    std::int32_t CurrentFrame = 0;
    bool Animated = false;
    float Extent = 0.0f;
    bool FitToExtent = false;
    bool Smooth = false;

    // Makes a new frame list with a frame for every object section of the file and takes the texture
    // coordinates of its last texture section; messages go to Messages. Errors end the load; the
    // frames read before them stay.
    void LoadFromFile(const std::string& FileName, const TMessageSink& Messages);
    // Draws the current frame and, when animated, steps to the next. A current frame outside the
    // frames (a model without frames: 0) raises EListError "List index out of bounds (<frame>)".
    // Virtual so that a model standing in for this one can watch its draws (the scene's tests do).
    virtual void Draw();

private:
    // The file of the last load, so that standard error can say which model a drawing error is about.
    std::string FFileName;
};
