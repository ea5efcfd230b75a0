/*
 * Sends one polygon to OpenGL in immediate mode: a single normal, then the corners in the order
 * given.
 */
#include "scene/Surface.h"

#include <GL/gl.h>

void Surface(TVector3f Normal, std::initializer_list<TCorner> Corners)
{
    glBegin(GL_POLYGON);
    glNormal3f(Normal.X, Normal.Y, Normal.Z);
    for (const TCorner& corner : Corners) {
        if (corner.HasTexCoord) glTexCoord2f(corner.St.S, corner.St.T);
        glVertex3f(corner.Vertex.X, corner.Vertex.Y, corner.Vertex.Z);
    }
    glEnd();
}
