// GLU as the browser build sees it: the one GLU call the program makes, on the fixed-function layer.
#pragma once

#include <GL/gl.h>

#define gluPerspective FixedGL::Perspective
