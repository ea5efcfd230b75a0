#include "tests/tools/ToolFixtures.h"

#include <bit>
#include <iostream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "tests/support/GLTestContext.h"
#include "tools/ModelTool.h"

ToolRun RunTool(const std::vector<std::string>& Arguments)
{
    std::ostringstream out, err;
    const int status = RunModelTool(Arguments, out, err);
    return {status, out.str(), err.str()};
}

int InChildProcess(const std::function<int()>& Action)
{
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) return -1000;
    if (child == 0) _exit(Action());
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

TGmsModel LoadModel(const std::string& Path)
{
    TGmsModel model;
    EXPECT_NO_THROW(model.LoadFromFile(Path, [&](const std::string& Message) { ADD_FAILURE() << Path << ": " << Message; }))
        << Path;
    return model;
}

DrawnHalves DrawTextured(const std::string& Model, const std::string& Bitmap)
{
    TGLMultyMesh model;
    EXPECT_NO_THROW(model.LoadFromFile(Model, [&](const std::string& Message) { ADD_FAILURE() << Model << ": " << Message; }))
        << Model;
    GLTestContext context(64, 64);
    TTextureGL texture;
    texture.LoadFromFile(Bitmap);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    texture.Apply();
    model.Draw();
    const std::vector<std::uint8_t> pixels = context.ReadPixels();  // bottom row first
    const auto colour = [&](int X, int Y) {
        const std::uint8_t* p = &pixels[(std::size_t(Y) * 64 + std::size_t(X)) * 4];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    };
    return {colour(32, 48), colour(32, 16)};
}

namespace {
std::string Text(const TVector3f& T)
{
    std::ostringstream out;
    out.precision(9);
    out << '(' << T.X << ", " << T.Y << ", " << T.Z << ')';
    return out.str();
}
std::string Text(const TFace& F)
{
    return '(' + std::to_string(F.A) + ", " + std::to_string(F.B) + ", " + std::to_string(F.C) + ')';
}
bool Same(const TVector3f& A, const TVector3f& B)
{
    return std::bit_cast<std::uint32_t>(A.X) == std::bit_cast<std::uint32_t>(B.X) &&
           std::bit_cast<std::uint32_t>(A.Y) == std::bit_cast<std::uint32_t>(B.Y) &&
           std::bit_cast<std::uint32_t>(A.Z) == std::bit_cast<std::uint32_t>(B.Z);
}
bool Same(const TFace& A, const TFace& B) { return A.A == B.A && A.B == B.B && A.C == B.C; }

template <class T>
std::string Difference(const std::vector<T>& Expected, const std::vector<T>& Actual)
{
    if (Expected.size() != Actual.size())
        return std::to_string(Expected.size()) + " expected, " + std::to_string(Actual.size()) + " read";
    for (std::size_t i = 0; i < Expected.size(); ++i)
        if (!Same(Expected[i], Actual[i]))
            return "entry " + std::to_string(i) + ": expected " + Text(Expected[i]) + ", read " + Text(Actual[i]);
    return "";
}
}  // namespace

std::string FirstDifference(const std::vector<TVector3f>& Expected, const std::vector<TVector3f>& Actual)
{
    return Difference(Expected, Actual);
}
std::string FirstDifference(const std::vector<TFace>& Expected, const std::vector<TFace>& Actual)
{
    return Difference(Expected, Actual);
}
