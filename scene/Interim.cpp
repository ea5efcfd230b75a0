// Until the building draws: the frame clears and swaps, Init sets nothing.
#include <SDL_opengl.h>

#include "app/Unit1.h"

void TfrmGL::Init() {}

void TfrmGL::FormPaint(TObject*)
{
    glClearColor(0.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapBuffers(DC);
}
