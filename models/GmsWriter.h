// The ".gms" writer: models as ".gms" text in the layout ReadGmsFile takes (GmsModel.h), every number
// in the shortest form that reads back as the same float, so the reader gets back exactly the floats
// written. The asset generator and walkthrough-model write their models with it.
#pragma once

#include <cstddef>
#include <vector>

#include "models/GmsModel.h"

class TTextOutput;

// Every frame as an object section, then the texture section when TexturePresent is set.
void WriteGms(const TGmsModel& Model, TTextOutput& Out);

// One frame as an object section, the Number-th (from 1) of its file; for writers that make their
// frames one at a time.
void WriteGmsObjectSection(const TGmsFrame& Frame, std::size_t Number, TTextOutput& Out);
// The texture section: texture vertices (u, v, w) and a texture face for each face of every frame.
void WriteGmsTextureSection(const std::vector<TVector3f>& TexVertices, const std::vector<TFace>& TexFaces, TTextOutput& Out);
