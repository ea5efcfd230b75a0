// The skin of a converted glTF model as the walk-through wants it: the base-colour picture of the
// material that the most triangles use, decoded from PNG or JPEG, scaled to powers of two no larger
// than 256 x 256 (OpenGL 1.1 asks for powers of two, and the walk-through reads its bitmaps again in
// every frame) and kept as a 24-bit Windows bitmap, upright.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TGltfFile;

struct TGltfSkin {
    std::vector<std::uint8_t> Bitmap;  // the whole ".bmp" file
    int Width = 0, Height = 0;
    std::string Source;  // which picture of the file: "image 0 \"skin.png\""
};

// TrianglesPerMaterial counts the triangles of each material (-1: triangles without one). Raises
// EModelRefused naming the file when that material has no base-colour texture, or its picture is
// missing, too large, or not a PNG or JPEG picture that can be decoded.
TGltfSkin GltfSkinBitmap(const TGltfFile& File, const std::map<int, std::size_t>& TrianglesPerMaterial);

// The power of two nearest to Size (in proportion), at most 256.
int SkinSide(int Size);
