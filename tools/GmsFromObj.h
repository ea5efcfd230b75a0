// The model that "walkthrough-model to-gms" writes, made from Wavefront OBJ files.
#pragma once

#include <string>
#include <vector>

#include "models/GmsModel.h"

// One frame for each file, in the order given. Each frame keeps its file's vertices in file order and
// its faces in file order, a polygon of n corners becoming the n - 2 triangles (1, k, k + 1) of its
// corners. Face normals are the unit normals of the triangles' winding (counter-clockwise seen from
// the front); vertex normals are the file's own where every vertex has exactly one (a vertex no face
// uses keeps the normal of its own number, if the file has one per vertex), otherwise the average of
// the face normals around the vertex weighted by the faces' areas. The texture coordinates come from
// the first file, (u, v, 0) for every "vt" line, with one texture face for each of its triangles. The
// model is filled for writing: frames' Extent is not set.
//
// Raises EModelRefused, naming the file and line, for what a ".gms" file cannot hold or the program
// cannot draw, before anything is written; and the program's EInOutError for a file it cannot open.
TGmsModel ModelFromObjFiles(const std::vector<std::string>& Names);
