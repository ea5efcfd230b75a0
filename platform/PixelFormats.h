// The pixel formats every backend offers, by number from 1: double-buffered before single, each with a
// depth buffer and without (OpenGLContext.h says what a request gets).
#pragma once

#include "platform/OpenGLContext.h"

// Gives the form, whose window is not made yet, the drawable of format number Format. False for no
// such format, or a window that has been made already: a window's format is set once.
bool TakePixelFormat(TDeviceContext DC, int Format);
