/*
 * Gathers what the scene draws into one shared SceneRecorder through two hooks, one on the opening
 * of data files and one on the wrapped OpenGL calls, both put in by the first call of Recorder().
 * A glBegin opens a surface and fixes its matrix, glTexCoord2f leaves a current coordinate, and
 * glVertex3f joins the two into a corner of the latest surface. Matrices read from OpenGL are
 * multiplied by Origin, so Start has to run before the drawing under test, with the reference
 * matrix current.
 */
#include "tests/scene/SceneRecorder.h"

#include <cmath>
#include <string>
#include <utility>

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/FileNames.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/GLRecorder.h"

namespace {
bool IsBitmapName(const std::string& Name)
{
    // The length test comes first because size() - 4 would wrap round for a shorter name and
    // compare would throw. Case counts: "a.bmp" passes, "a.BMP" does not.
    return Name.size() >= 4 && Name.compare(Name.size() - 4, 4, ".bmp") == 0;
}

void WatchCall(const GLCall& Call);

void WatchOpening(const std::string& Name)
{
    if (!IsBitmapName(Name)) return;
    SceneRecorder& r = Recorder();
    // The hook runs before the name is stored, so a read that it fails by throwing is not listed
    // in ImagesRead.
    if (r.BeforeImageRead) r.BeforeImageRead(Name);
    if (r.Recording) r.ImagesRead.push_back(Name);
}
}  // namespace

SceneRecorder& Recorder()
{
    static SceneRecorder recorder;
    // The watches go in with the first use, once.
    static const bool watching = [] {
        OnDataFileOpening = WatchOpening;
        GLRecorder::Watcher = WatchCall;
        return true;
    }();
    (void)watching;
    return recorder;
}

GLMatrix Multiply(const GLMatrix& A, const GLMatrix& B)
{
    GLMatrix r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            // Element (row, column) lies at M[column * 4 + row]. Two translations along X by 1 and
            // 2 give M[12] = 1 * 2 + 1 * 1 = 3.
            for (int k = 0; k < 4; ++k) sum += double(A.M[k * 4 + row]) * double(B.M[column * 4 + k]);
            r.M[column * 4 + row] = static_cast<float>(sum);
        }
    return r;
}

Vec3 Transform(const GLMatrix& M, Vec3 P)
{
    const double in[4] = {P.X, P.Y, P.Z, 1.0};
    double out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += double(M.M[k * 4 + row]) * in[k];
    // An affine matrix leaves out[3] at 1, so the division matters just for a projective one.
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

namespace {
// Inverse of a rigid-plus-scale modelview matrix, by Gauss-Jordan elimination in double.
GLMatrix Inverse(const GLMatrix& M)
{
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            a[row][column] = M.M[column * 4 + row];
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    for (int pivot = 0; pivot < 4; ++pivot) {
        int best = pivot;
        // The largest remaining entry becomes the pivot, since a quarter turn puts 0 on the
        // diagonal of an invertible matrix. A singular matrix would still give p = 0, so M must be
        // invertible.
        for (int row = pivot + 1; row < 4; ++row)
            if (std::abs(a[row][pivot]) > std::abs(a[best][pivot])) best = row;
        for (int column = 0; column < 8; ++column) std::swap(a[pivot][column], a[best][column]);
        const double p = a[pivot][pivot];
        for (int column = 0; column < 8; ++column) a[pivot][column] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == pivot) continue;
            const double f = a[row][pivot];
            for (int column = 0; column < 8; ++column) a[row][column] -= f * a[pivot][column];
        }
    }
    GLMatrix r{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.M[column * 4 + row] = static_cast<float>(a[row][column + 4]);
    return r;
}

GLMatrix Modelview()
{
    GLMatrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.M);
    return m;
}

// Kept up to date even while not recording, as OpenGL's own current coordinate is, so a vertex may
// use one set before Start.
float CurrentS = 0, CurrentT = 0;
GLMatrix SurfaceMatrix{};
}  // namespace

// With V current at Start and V * T at a draw, Origin is the inverse of V and the product leaves
// T, free of the camera.
GLMatrix InRecordingFrame(const GLMatrix& M) { return Multiply(Recorder().Origin, M); }

void SceneRecorder::Start(bool InCurrentFrame)
{
    Surfaces.clear();
    ListCalls.clear();
    ModelDraws.clear();
    ImagesRead.clear();
    Origin = InCurrentFrame ? Inverse(Modelview()) : GLMatrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    Recording = true;
}

namespace {
// The scene's calls as the general recorder's wrappers see them, before each reaches OpenGL.
void WatchCall(const GLCall& Call)
{
    SceneRecorder& r = Recorder();
    if (Call.Name == "glBegin") {
        if (!r.Recording) return;
        // OpenGL allows neither matrix reads nor matrix changes between glBegin and glEnd, so the
        // matrix is read here, before glBegin goes through, and serves the whole surface.
        SurfaceMatrix = InRecordingFrame(Modelview());
        r.Surfaces.push_back({{}, ImageInForce()});
    } else if (Call.Name == "glTexCoord2f") {
        CurrentS = static_cast<float>(Call.Values[0]);
        CurrentT = static_cast<float>(Call.Values[1]);
    } else if (Call.Name == "glVertex3f") {
        if (r.Recording && !r.Surfaces.empty())
            r.Surfaces.back().Corners.push_back(
                {Transform(SurfaceMatrix, {Call.Values[0], Call.Values[1], Call.Values[2]}), CurrentS, CurrentT});
    } else if (Call.Name == "glCallList") {
        const auto list = static_cast<unsigned>(Call.Values[0]);
        if (r.BeforeListCall) r.BeforeListCall(list);
        if (r.Recording) r.ListCalls.push_back({list, InRecordingFrame(Modelview())});
    }
}
}  // namespace

void WatchedModel::Draw()
{
    SceneRecorder& r = Recorder();
    if (r.BeforeModelDraw) r.BeforeModelDraw(this);
    // Noted before the base class draws, so matrix and image are those the model starts with,
    // whatever its drawing changes.
    if (r.Recording) r.ModelDraws.push_back({this, InRecordingFrame(Modelview()), ImageInForce()});
    TGLMultyMesh::Draw();
}
