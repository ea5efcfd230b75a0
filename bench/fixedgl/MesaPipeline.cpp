/*
 * Backs the benchmark's pipeline with a test context alone, so ending a frame adds nothing to its
 * time.
 */
#include "bench/fixedgl/Pipeline.h"

#include <memory>

#include "tests/support/GLTestContext.h"

namespace {
std::unique_ptr<GLTestContext> Context;
}

void StartPipeline(int Width, int Height) { Context = std::make_unique<GLTestContext>(Width, Height); }

void EndOfFrame() {}

void StopPipeline() { Context.reset(); }

std::string PipelineName() { return "mesa"; }
