// One Wavefront OBJ file as tinyobjloader reads it. The file's bytes are kept, so that a refusal
// found later can name the line of the statement it is about.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tiny_obj_loader.h>

#include "platform/FileNames.h"

struct TObjFile {
    std::string Name;
    tinyobj::attrib_t Attrib;
    // Faces in file order, as polygons of any number of corners; every index is zero-based, -1 where
    // a corner has no texture coordinate or normal.
    std::vector<tinyobj::shape_t> Shapes;
    TFileBytes Bytes;

    // "name:line" of the statement Keyword ("v", "vt", "vn" or "f") number Index, counted from 0 in
    // file order; just the name when the file has no such statement.
    std::string Where(std::string_view Keyword, std::size_t Index) const;
};

// Reads the file. One that cannot be opened raises the program's own EInOutError ("File not found",
// "File access denied", ...). Statements the tool cannot take as they are written (a word that is
// not a number, a corner numbered 0 or counting back past the first, a face with fewer than three or
// more than 255 corners, which tinyobjloader would drop or miscount) raise EModelRefused with the
// line, before tinyobjloader reads the file; so does what tinyobjloader itself cannot parse.
TObjFile ReadObjFile(const std::string& Name);
