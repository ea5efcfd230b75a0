// One frame, drawn whole into the back buffer and presented: the limits of the view on the upper
// level, the light, the animated model at the centre of the view, the heading and position, the
// building, and the swap. The frame reads the scene state; the state it writes is the two limits and
// the animated model's frame counter, which moves on one frame per drawn frame.
#pragma once

#include "platform/OpenGLContext.h"

void DrawFrame(TDeviceContext DC);
