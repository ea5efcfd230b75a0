// The view every frame starts from: viewport, projection and the base view, set for the client area
// on every resize. Drags and the start-up view turn the base view in place between frames; the next
// resize sets it back to the plain translation.
#pragma once

// Sets the whole client area as viewport, a perspective of 60 degrees vertically (near 1, far 20) and
// the base view, 5 units back from the scene's origin, and leaves the modelview matrix selected.
// Returns false, setting nothing, for a client area without pixels (a minimised window): the last
// view stays until a real size comes.
bool SetViewForClientArea(int Width, int Height);
