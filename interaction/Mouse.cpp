/*
 * Turns drags into rotations of the current GL matrix and wheel steps into changes of CameraY.
 * StartDrag sets the reference point from which MoveMouse measures.
 */
#include "interaction/Mouse.h"

#include <GL/gl.h>

#include "interaction/Controls.h"
#include "scene/SceneState.h"

using namespace Controls;

bool MouseDragging = false;
double LastMouseX = 0.0;
double LastMouseY = 0.0;

void ResetDragStateToLoadValues()
{
    MouseDragging = false;
    LastMouseX = LastMouseY = 0.0;
}

void StartDrag(int X, int Y)
{
    MouseDragging = true;
    LastMouseX = X;
    LastMouseY = Y;
}

void MoveMouse(int X, int Y)
{
    if (MouseDragging) {
        // glRotatef multiplies the current matrix, so turns accumulate: X going from 100 to 110
        // adds 10 degrees about Y.
        glRotatef(static_cast<float>((X - LastMouseX) * DragDegreesPerPixel), 0.0f, 1.0f, 0.0f);
        glRotatef(static_cast<float>((Y - LastMouseY) * DragDegreesPerPixel), 1.0f, 0.0f, 0.0f);
    }
    LastMouseX = X;
    LastMouseY = Y;
}

void EndDrag() { MouseDragging = false; }

// Raising CameraY moves the building up, so lowering the viewer raises it.
void LowerViewer() { CameraY = CameraY + WheelStep; }

void RaiseViewer() { CameraY = CameraY - WheelStep; }
