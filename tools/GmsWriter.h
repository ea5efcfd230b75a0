// The model tool's ".gms" writer: a whole model as ".gms" text, laid out the way the program's reader
// takes it, every number in the shortest form that reads back as the same float.
#pragma once

class TFileWriter;
class TGLMultyMesh;

// Every frame as an object section, then the texture section when TexturePresent is set.
void WriteGms(const TGLMultyMesh& Model, TFileWriter& Out);
