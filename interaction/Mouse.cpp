// The mouse: a drag with any button turns the whole view, the wheel lowers and raises the viewer.
// A drag multiplies its rotations onto the modelview matrix as it stands between frames (the base
// view), so they add up from move to move until the next resize resets that matrix.
#include <GL/gl.h>

#include "app/Unit1.h"
#include "interaction/Controls.h"
#include "interaction/SceneState.h"

using namespace Controls;

void TfrmGL::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // A second button pressed during a drag restarts it from here.
    MouseDragging = true;
    LastMouseX = X;
    LastMouseY = Y;
}

void TfrmGL::FormMouseMove(TObject*, TShiftState, int X, int Y)
{
    if (MouseDragging) {
        glRotatef(static_cast<float>((X - LastMouseX) * DragDegreesPerPixel), 0.0f, 1.0f, 0.0f);
        glRotatef(static_cast<float>((Y - LastMouseY) * DragDegreesPerPixel), 1.0f, 0.0f, 0.0f);
    }
    LastMouseX = X;
    LastMouseY = Y;
}

// Releasing any button ends the drag, even while another is still held.
void TfrmGL::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) { MouseDragging = false; }

// Raising CameraY moves the building up, so a notch towards the user lowers the viewer.
void TfrmGL::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) { CameraY = CameraY + WheelStep; }

void TfrmGL::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) { CameraY = CameraY - WheelStep; }
