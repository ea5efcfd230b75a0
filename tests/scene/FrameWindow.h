// A window of the platform's forms with a rendering context current on it, double-buffered with a
// depth buffer like the main form's: the frame draws on it and presents it (SwapBuffers) without the
// main form. The application must have been started (Application->Initialize).
#pragma once

#include "platform/Form.h"
#include "platform/OpenGLContext.h"

class FrameWindow {
public:
    FrameWindow(int ClientWidth, int ClientHeight);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // The view for the whole client area, as the main form's resize sets it.
    void SetView();

    TForm Form;
    TDeviceContext DC;
    TRenderingContext RC;
};
