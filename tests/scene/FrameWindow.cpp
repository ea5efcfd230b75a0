/*
 * Gives the form's device context its pixel format before creating the rendering context from it
 * and making that current, an order the platform requires; the destructor undoes the steps in
 * reverse.
 */
#include "tests/scene/FrameWindow.h"

#include "scene/View.h"

FrameWindow::FrameWindow(int ClientWidth, int ClientHeight)
{
    Form.Width = ClientWidth;
    Form.Height = ClientHeight;
    DC = GetDC(Form);
    TPixelFormatDescriptor request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.cDepthBits = 24;
    SetPixelFormat(DC, ChoosePixelFormat(DC, request), request);
    RC = CreateRenderingContext(DC);
    MakeCurrent(DC, RC);
}

FrameWindow::~FrameWindow()
{
    // No context is current any more when RC is deleted.
    MakeCurrent({}, {});
    DeleteRenderingContext(RC);
    ReleaseDC(Form, DC);
}

void FrameWindow::SetView() { SetViewForClientArea(Form.ClientWidth(), Form.ClientHeight()); }
