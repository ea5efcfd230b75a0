/*
 * Backs the benchmark's pipeline with the FixedGL layer, started on an OpenGL ES 3.0 test context.
 */
#include "bench/fixedgl/Pipeline.h"

#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "platform/fixedgl/FixedGL.h"
#include "tests/support/GLTestContext.h"

namespace {
std::unique_ptr<GLTestContext> Context;
}

void StartPipeline(int Width, int Height)
{
    Context = std::make_unique<GLTestContext>(Width, Height, GLProfile::ES3);
    std::string error;
    if (!FixedGL::Start(SDL_GL_GetProcAddress, error)) throw std::runtime_error(error);
}

void EndOfFrame() { FixedGL::EndFrame(); }

void StopPipeline()
{
    // The layer stops first, while the context it was started on still exists.
    FixedGL::Stop();
    Context.reset();
}

std::string PipelineName() { return "layer"; }
