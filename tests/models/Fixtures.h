// Small fixture files written by the model and texture tests themselves, and the model data and
// comparisons the model and tool tests share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "tests/support/TestFiles.h"

// ".gms" text in the layout the program reads: an object section with the ignored lines filled in.
struct GmsTriple { double X, Y, Z; };
struct GmsFace { int A, B, C; };  // 1-based, as in the file
std::string GmsObject(const std::vector<GmsTriple>& Vertices, const std::vector<GmsFace>& Faces,
                      const std::vector<GmsTriple>& FaceNormals, const std::vector<GmsTriple>& VertexNormals);
// A triangle (0,0,0) (2,0,0) (0,1,0) with normals (0,0,1): the smallest complete frame.
std::string GmsTriangle();
std::string GmsTexture(const std::vector<GmsTriple>& TexVertices, const std::vector<GmsFace>& TexFaces);

// Empty when the two arrays hold the same bits; otherwise where and how they first differ.
std::string FirstDifference(const std::vector<TVector3f>& Expected, const std::vector<TVector3f>& Actual);
std::string FirstDifference(const std::vector<TFace>& Expected, const std::vector<TFace>& Actual);

// Floats at the edges of their range (the largest, the smallest normal and subnormal, -0, 2^24 + 1,
// ...) and many at random, as triples: written once, each must read back to the same bits.
std::vector<TVector3f> AwkwardFloats();
// One frame whose vertices and vertex normals are the awkward floats, with the faces given, each with
// the last awkward triple as its face normal.
TGmsModel AwkwardModel(std::vector<TFace> Faces);

// Windows bitmaps. Pixels are given top row first as 0xRRGGBB.
using Picture = std::vector<std::vector<std::uint32_t>>;
std::string Bmp24(const Picture& Rows, bool TopDown = false);
// 1, 4 or 8 bits a pixel with a palette made of the picture's colours (at most 2 to the Bits).
std::string BmpPalette(const Picture& Rows, int Bits);
// 4 or 8 bits a pixel, run-length encoded (each row as runs of equal pixels).
std::string BmpRle(const Picture& Rows, int Bits);
// Headers (file header and 40-byte information header) followed by Table (palette or bit masks) and
// PixelData, with the sizes and the offset of the pixel data filled in.
std::string BmpHeaders(int Width, int Height, int Bits, std::uint32_t Compression, std::uint32_t ColoursUsed,
                       const std::string& Table, const std::string& PixelData);
// 32 bits a pixel, the fourth byte 0; and 16 bits a pixel with 5-6-5 bit fields (exact for colours
// whose components are 0 or 255).
std::string Bmp32(const Picture& Rows);
std::string Bmp565(const Picture& Rows);

// Runs Run expecting an error of type E and returns it, for its message and place.
template <class E, class Action>
E Raised(Action&& Run)
{
    try {
        Run();
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "no error";
    return E("");
}
