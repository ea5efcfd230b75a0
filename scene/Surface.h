// The building's one kind of polygon: a flat, textured surface with one normal and its corners.
#pragma once

#include <initializer_list>

#include "models/Mesh.h"

struct TTexCoord { float S = 0, T = 0; };

// Written in place of a corner's texture coordinate: the corner takes the coordinate of the one before.
struct TNoTexCoord {};
inline constexpr TNoTexCoord PreviousTexCoord{};

struct TCorner {
    TCorner(TTexCoord St, TVector3f Vertex) : HasTexCoord(true), St(St), Vertex(Vertex) {}
    TCorner(TNoTexCoord, TVector3f Vertex) : HasTexCoord(false), Vertex(Vertex) {}
    bool HasTexCoord;
    TTexCoord St;
    TVector3f Vertex;
};

// One polygon: the normal, then each corner's texture coordinate (where it has one) and vertex.
// Normals need not be unit length: normalisation is on.
void Surface(TVector3f Normal, std::initializer_list<TCorner> Corners);
