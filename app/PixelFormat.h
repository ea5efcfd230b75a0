// The pixel format the walk-through asks for on its window.
#pragma once

#include "platform/OpenGLContext.h"

// Asks the window system for a format on DC: every byte of the request 10, then the flags (drawn to
// the window, OpenGL, double-buffered); so a depth buffer, among the rest, is asked for.
void SetDCPixelFormat(TDeviceContext DC);
