// The generator's models, in the program's own model data (models/GmsModel.h): the vector arithmetic
// they are built with, their normals and scale, and their ".gms" text.
#pragma once

#include <string>

#include "models/GmsModel.h"

TVector3f operator+(TVector3f A, TVector3f B);
TVector3f operator-(TVector3f A, TVector3f B);
TVector3f operator*(TVector3f A, float K);
float Dot(TVector3f A, TVector3f B);
TVector3f Cross(TVector3f A, TVector3f B);
float Length(TVector3f A);
TVector3f Normalised(TVector3f A);

// Unit normals of every face (from the corner order) and of every vertex (the faces around it, each
// weighted by its angle at the vertex).
void ComputeNormals(TGmsFrame& Frame);

// Divides every coordinate by the largest one, so the frame's largest coordinate is exactly 1 and the
// program's fit to extent leaves it at the size it was designed at.
void ScaleLargestCoordinateToOne(TGmsFrame& Frame);

// The whole file, as models/GmsWriter.h writes it.
std::string FormatGms(const TGmsModel& Model);
