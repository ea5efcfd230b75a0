#include "tests/scene/SceneRecorder.h"

#include <cmath>
#include <string>
#include <utility>

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/FileNames.h"
#include "tests/scene/SceneFixture.h"

namespace {
bool IsBitmapName(const std::string& Name)
{
    return Name.size() >= 4 && Name.compare(Name.size() - 4, 4, ".bmp") == 0;
}

void WatchOpening(const std::string& Name)
{
    if (!IsBitmapName(Name)) return;
    SceneRecorder& r = Recorder();
    if (r.BeforeImageRead) r.BeforeImageRead(Name);
    if (r.Recording) r.ImagesRead.push_back(Name);
}
}  // namespace

SceneRecorder& Recorder()
{
    static SceneRecorder recorder;
    OnDataFileOpening = WatchOpening;
    return recorder;
}

GLMatrix Multiply(const GLMatrix& A, const GLMatrix& B)
{
    GLMatrix r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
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

bool Recording() { return Recorder().Recording; }

float CurrentS = 0, CurrentT = 0;
GLMatrix SurfaceMatrix{};
}  // namespace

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

extern "C" {
void __real_glBegin(GLenum Mode);
void __real_glEnd();
void __real_glVertex3f(GLfloat X, GLfloat Y, GLfloat Z);
void __real_glTexCoord2f(GLfloat S, GLfloat T);
void __real_glCallList(GLuint List);

void __wrap_glBegin(GLenum Mode)
{
    if (Recording()) {
        SurfaceMatrix = InRecordingFrame(Modelview());
        Recorder().Surfaces.push_back({{}, ImageInForce()});
    }
    __real_glBegin(Mode);
}

void __wrap_glEnd() { __real_glEnd(); }

void __wrap_glTexCoord2f(GLfloat S, GLfloat T)
{
    CurrentS = S;
    CurrentT = T;
    __real_glTexCoord2f(S, T);
}

void __wrap_glVertex3f(GLfloat X, GLfloat Y, GLfloat Z)
{
    if (Recording() && !Recorder().Surfaces.empty())
        Recorder().Surfaces.back().Corners.push_back({Transform(SurfaceMatrix, {X, Y, Z}), CurrentS, CurrentT});
    __real_glVertex3f(X, Y, Z);
}

void __wrap_glCallList(GLuint List)
{
    if (Recorder().BeforeListCall) Recorder().BeforeListCall(List);
    if (Recording()) Recorder().ListCalls.push_back({List, InRecordingFrame(Modelview())});
    __real_glCallList(List);
}
}

void WatchedModel::Draw()
{
    SceneRecorder& r = Recorder();
    if (r.BeforeModelDraw) r.BeforeModelDraw(this);
    if (r.Recording) r.ModelDraws.push_back({this, InRecordingFrame(Modelview()), ImageInForce()});
    TGLMultyMesh::Draw();
}
