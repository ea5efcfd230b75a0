// A real OpenGL context for tests: a hidden window on SDL's offscreen driver, Mesa's software renderer.
// Compatibility profile (or OpenGL ES 3.0, as the browser's WebGL 2 has it), double-buffered RGBA with
// a depth buffer, current while the object lives.
#pragma once

#include <cstdint>
#include <vector>

enum class GLProfile { Compatibility, ES3 };

class GLTestContext {
public:
    explicit GLTestContext(int Width = 64, int Height = 64, GLProfile Profile = GLProfile::Compatibility);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    // One context of the default size, made and made current by the first call and never destroyed (the
    // fuzzers run every input in it). Raises as the constructor does.
    static const GLTestContext& ForWholeProcess();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // RGBA bytes of the back buffer, bottom row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void* FWindow = nullptr;
    void* FContext = nullptr;
    int FWidth, FHeight;
};

// The current modelview (or other) matrix, column-major as OpenGL keeps it.
struct GLMatrix { float M[16]; };
GLMatrix CurrentMatrix(unsigned Which /* GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX */);
int ModelviewStackDepth();
