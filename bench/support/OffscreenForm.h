// The program's main form made by a benchmark itself, on whatever display SDL is given (the
// benchmarks ask for its offscreen driver), at a size of the benchmark's choosing.
#pragma once

#include <memory>

#include "app/Unit1.h"

// The offscreen driver's drawable keeps the size the window was made with, so each size gets a form
// (window, context, lists and models) of its own, made at that size. The form is the application's
// main form, created and resized as the program's start-up does it.
std::unique_ptr<TfrmGL> MakeForm(int Width, int Height);
