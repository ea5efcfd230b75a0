/*
 * Makes a hidden SDL window with an OpenGL context and reads pixels and matrices back. The
 * constructor sets the attributes, then makes the window, the context and the viewport, and the
 * destructor takes them down in reverse. ReadPixels and the matrix functions ask whichever context
 * is current, so with several objects alive the wanted one must be made current first.
 */
#include "tests/support/GLTestContext.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_opengl.h>

GLTestContext::GLTestContext(int Width, int Height, GLProfile Profile) : FWidth(Width), FHeight(Height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    // SDL chooses the window's pixel format from these attributes, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const bool es = Profile == GLProfile::ES3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // The version SDL asks for by default, unless ES 3.0 is wanted: one program makes both kinds.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 3 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        throw std::runtime_error(std::string("GL context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window, context);
    FWindow = window;
    FContext = context;
    glViewport(0, 0, Width, Height);
}

GLTestContext::~GLTestContext()
{
    // The context is let go before it is deleted, and the window outlives the context that draws
    // into it.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(FContext));
    SDL_DestroyWindow(static_cast<SDL_Window*>(FWindow));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const GLTestContext& GLTestContext::ForWholeProcess()
{
    // Never destroyed: closing SDL's video at exit unloads Mesa's driver, and what the driver still
    // holds would then be reported as leaked by the fuzzers' LeakSanitizer.
    static const GLTestContext* const context = new GLTestContext;
    return *context;
}

std::vector<std::uint8_t> GLTestContext::ReadPixels() const
{
    // Four bytes a pixel: 64 by 64 gives 16384. The cast makes the whole product size_t rather
    // than int.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(FWidth) * FHeight * 4);
    // Rows must follow each other without padding to fit the buffer; an alignment of 8 left by
    // other code would pad a row of 3 pixels from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before the swap, since the back buffer's contents are undefined after it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, FWidth, FHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

GLMatrix CurrentMatrix(unsigned Which)
{
    GLMatrix m{};
    glGetFloatv(Which, m.M);
    return m;
}

int ModelviewStackDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}
