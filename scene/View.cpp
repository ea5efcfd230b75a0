/*
 * Rebuilds viewport, projection and base view from the client size; the size check comes first
 * because the aspect ratio divides by Height.
 */
#include "scene/View.h"

#include <GL/gl.h>
#include <GL/glu.h>

bool SetViewForClientArea(int Width, int Height)
{
    if (Width <= 0 || Height <= 0) return false;

    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(Width) / static_cast<double>(Height), 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
    return true;
}
