// The model tool's OBJ writer: one frame of a model as a Wavefront OBJ file, every number in the
// shortest form that reads back as the same float.
#pragma once

#include <cstddef>
#include <string>

#include "models/GmsModel.h"

class TTextOutput;

// Frame Index (zero-based) with its vertex normals and, when the model is textured, its texture
// coordinates: every vertex has the normal of the same number. Source names the ".gms" file in a
// comment at the top.
void WriteObjFrame(const TGmsModel& Model, std::size_t Index, const std::string& Source, TTextOutput& Out);
