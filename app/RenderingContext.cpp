// The rendering context's pixel format, and the viewport, projection and base view set on every resize.
#include <cstring>

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/Unit1.h"

void SetDCPixelFormat(TDeviceContext DC)
{
    TPixelFormatDescriptor request;
    // Every byte 10, then the flags: the depth-bits byte being non-zero is what asks for a depth buffer.
    std::memset(&request, 10, sizeof(request));
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    const int format = ChoosePixelFormat(DC, request);
    SetPixelFormat(DC, format, request);
}

void TfrmGL::FormResize(TObject*)
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    // A minimised window has no client area: keep the last projection until a real size comes.
    if (width <= 0 || height <= 0) return;

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(width) / static_cast<double>(height), 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
    Invalidate();
}
