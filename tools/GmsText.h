// The model tool's two writers: a whole model as ".gms" text, laid out the way the program's reader
// takes it (every number in the shortest form that reads back as the same float), and one frame of a
// model as a Wavefront OBJ file.
#pragma once

#include <cstddef>
#include <string>

class TFileWriter;
class TGLMultyMesh;

// Every frame as an object section, then the texture section when TexturePresent is set.
void WriteGms(const TGLMultyMesh& Model, TFileWriter& Out);

// Frame Index (zero-based) with its vertex normals and, when the model is textured, its texture
// coordinates: every vertex has the normal of the same number. Source names the ".gms" file in a
// comment at the top.
void WriteObjFrame(const TGLMultyMesh& Model, std::size_t Index, const std::string& Source, TFileWriter& Out);
