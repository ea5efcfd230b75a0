// What the frame benchmark draws with: Mesa's own fixed-function GL, or the layer on Mesa's OpenGL
// ES 3.0. One benchmark source, linked with one of the two.
#pragma once

#include <string>

// Makes a Width x Height offscreen context (and starts the layer on it).
void StartPipeline(int Width, int Height);
// What the platform does before it presents a frame.
void EndOfFrame();
void StopPipeline();
std::string PipelineName();
