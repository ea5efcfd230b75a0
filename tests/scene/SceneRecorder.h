// Records what the scene code really issues: each polygon with its corners in the coordinates of the
// matrix that was current at the start of the recording (the modelview matrix read at glBegin, then
// multiplied out) and each display-list call with its matrix, as the general recorder's wrappers pass
// those calls by (GLRecorder::Watcher: link walkthrough_gl_recorder); each draw of a WatchedModel with
// its matrix; and the bitmaps read, as the program opens their files. The texture image that a polygon
// or model is drawn with is read from OpenGL as it is drawn and named by its size (the fixture's images
// each have their own, SceneFixture.h). Every call still reaches OpenGL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "models/Mesh.h"
#include "tests/support/GLTestContext.h"

struct Vec3 { double X = 0, Y = 0, Z = 0; };

struct RecordedCorner { Vec3 Position; float S = 0, T = 0; };
struct RecordedSurface { std::vector<RecordedCorner> Corners; std::string Image; };
struct RecordedListCall { unsigned List = 0; GLMatrix Matrix{}; };
struct RecordedModelDraw { const void* Model = nullptr; GLMatrix Matrix{}; std::string Image; };

struct SceneRecorder {
    bool Recording = false;

    std::vector<RecordedSurface> Surfaces;
    std::vector<RecordedListCall> ListCalls;
    std::vector<RecordedModelDraw> ModelDraws;
    // The names of the bitmap files opened, as the program asked for them.
    std::vector<std::string> ImagesRead;

    // Run before every display-list call, bitmap read and model draw, recorded or not (a test can make
    // one fail here).
    std::function<void(unsigned List)> BeforeListCall;
    std::function<void(const std::string& FileName)> BeforeImageRead;
    std::function<void(const void* Model)> BeforeModelDraw;

    // Starts recording in the coordinates of the current modelview matrix, or in eye coordinates.
    void Start(bool InCurrentFrame = true);
    void Stop() { Recording = false; }

    GLMatrix Origin{};  // inverse of the matrix current at Start, or the identity
};

SceneRecorder& Recorder();

// A model whose draws the recorder sees (the scene draws whatever model the scene state holds).
class WatchedModel : public TGLMultyMesh {
public:
    void Draw() override;
};

// Column-major 4 x 4 product and point transform, in double.
GLMatrix Multiply(const GLMatrix& A, const GLMatrix& B);
Vec3 Transform(const GLMatrix& M, Vec3 P);
// Maps M (a modelview matrix read during the recording) into the recording's coordinates.
GLMatrix InRecordingFrame(const GLMatrix& M);
