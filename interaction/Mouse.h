// The mouse: a drag with any button turns the whole view, the wheel lowers and raises the viewer.
// A drag multiplies its rotations onto the modelview matrix as it stands between frames (the base
// view), so they add up from move to move until the next resize resets that matrix.
#pragma once

// The drag state: whether a drag is on, and where the pointer was at the last press or move.
extern bool MouseDragging;
extern double LastMouseX;
extern double LastMouseY;

// Puts the drag state back to its value at program load (tests use this between cases).
void ResetDragStateToLoadValues();

// A button went down at (X, Y): a drag starts there (or starts again, during a drag).
void StartDrag(int X, int Y);
// The pointer is at (X, Y): during a drag, the view turns by the way it went since the last place.
void MoveMouse(int X, int Y);
// A button went up: the drag ends, even while another is still held.
void EndDrag();
// A wheel notch towards the user, and one away.
void LowerViewer();
void RaiseViewer();
