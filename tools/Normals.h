// The normals the model tool computes for a frame, in doubles: the unit normal of each face from the
// order of its corners (counter-clockwise seen from the front), and at each vertex the average of the
// normals of the faces around it weighted by their areas. A face without area has no direction and
// gets the zero normal; so does a vertex whose faces cancel out or that no face uses.
#pragma once

#include "models/GmsModel.h"

// (X, Y, Z) scaled to unit length, or the zero normal when it has no length.
TVector3f UnitLength(double X, double Y, double Z);

// FaceNormals from Vertices and Faces.
void ComputeFaceNormals(TGmsFrame& Frame);
// VertexNormals from Vertices and Faces.
void ComputeVertexNormals(TGmsFrame& Frame);
