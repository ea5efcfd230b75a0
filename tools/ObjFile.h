// One Wavefront OBJ file, read in one pass over its bytes: its vertices, texture coordinates, normals
// and faces in file order, every statement checked where it stands, so that a refusal names its line.
//
// What is read: "v" (x y z; numbers after them, a w or a colour, are passed over), "vt" (u v; a w is
// passed over), "vn" (x y z) and "f" (corners v, v/vt, v//vn or v/vt/vn, numbered from 1, or back
// from -1 for the last given above the line). Every other statement ("o", "g", "s", "usemtl",
// "mtllib", "l", "p", ...) is passed over, though the corner numbers of polylines and points are
// checked as a face's are. A line ends at LF, CR LF or a lone CR; blanks (space, tab) before a
// statement are passed over; a "#" that starts a word starts a comment, except among corners.
// Numbers are read as the program reads its ".gms" files (ParseRealToken, ParseIntegerToken): "." is
// the decimal point whatever the locale, and a real is rounded once, to the nearest float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/GmsModel.h"

// A corner of a face, zero-based; -1 where the corner gives no texture coordinate or normal.
struct TObjCorner {
    std::int32_t Vertex = 0, TexVertex = -1, Normal = -1;
};

// A face: its corners Corners[First] to Corners[First + Count - 1], and its line.
struct TObjPolygon {
    std::size_t First = 0, Count = 0;
    std::int64_t Line = 0;
};

// Where the statements of one kind hold what a ".gms" file cannot: the first beyond MaxGmsCount of
// them, and the first whose kept numbers include one too large for a float. 0 where none does.
// Whether that refuses the file depends on whether the model uses them, which is known later.
struct TObjLines {
    std::int64_t BeyondBound = 0;
    std::int64_t NotFinite = 0;
};

struct TObjFile {
    std::string Name;
    std::vector<TVector3f> Vertices;
    std::vector<TVector3f> TexVertices;  // (u, v, 0)
    std::vector<TVector3f> Normals;
    std::vector<TObjCorner> Corners;  // of every face, in order
    std::vector<TObjPolygon> Faces;
    TObjLines VertexLines, TexVertexLines, NormalLines;

    // "name:line", or just the name for line 0.
    std::string Where(std::int64_t Line) const;
};

// Reads the file. One that cannot be opened raises the program's own EInOutError ("File not found",
// "File access denied", ...). Statements that would give a model the file does not describe are
// refused with EModelRefused and the line: a word that is not a number where numbers belong, too few
// numbers (x y z; u v), a corner that is not v, v/vt, v//vn or v/vt/vn (a "#" among a face's
// corners is one: readers that read a face to its line's end take it for a corner), a corner number
// 0 or counting back past the first, a face of fewer than three or more than 255 corners. What a
// corner names beyond the file's vertices, texture coordinates or normals is for the caller to check.
TObjFile ReadObjFile(const std::string& Name);
