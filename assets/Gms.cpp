/*
 * Supplies the vector arithmetic for building models and the last steps on a frame: normals, scale
 * and text. ComputeNormals replaces both lists of normals from the vertices and faces. Input
 * without a usable direction or scale throws std::runtime_error instead of being divided by zero.
 */
#include "assets/Gms.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "models/GmsWriter.h"
#include "models/TextOutput.h"

TVector3f operator+(TVector3f A, TVector3f B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TVector3f operator-(TVector3f A, TVector3f B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TVector3f operator*(TVector3f A, float K) { return {A.X * K, A.Y * K, A.Z * K}; }
float Dot(TVector3f A, TVector3f B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
TVector3f Cross(TVector3f A, TVector3f B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
float Length(TVector3f A) { return std::sqrt(Dot(A, A)); }
TVector3f Normalised(TVector3f A)
{
    const float L = Length(A);
    if (L <= 0.0f)
        throw std::runtime_error("a normal of zero length");
    return A * (1.0f / L);
}

void ComputeNormals(TGmsFrame& Frame)
{
    Frame.FaceNormals.clear();
    std::vector<TVector3f> Sums(Frame.Vertices.size());
    for (const TFace& Face : Frame.Faces) {
        const std::int32_t Corners[3] = {Face.A, Face.B, Face.C};
        const TVector3f P[3] = {Frame.Vertices.at(Corners[0]), Frame.Vertices.at(Corners[1]), Frame.Vertices.at(Corners[2])};
        // The corner order decides the side: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping
        // two corners turns it round.
        const TVector3f Normal = Normalised(Cross(P[1] - P[0], P[2] - P[0]));
        Frame.FaceNormals.push_back(Normal);
        for (int K = 0; K < 3; ++K) {
            const TVector3f E1 = Normalised(P[(K + 1) % 3] - P[K]);
            const TVector3f E2 = Normalised(P[(K + 2) % 3] - P[K]);
            // Rounding can push the product of two unit vectors just past 1, where acos gives NaN.
            // Weighting by angle makes two 45 degree pieces of a flat corner count as much as one
            // of 90.
            const float Angle = std::acos(std::clamp(Dot(E1, E2), -1.0f, 1.0f));
            Sums[Corners[K]] = Sums[Corners[K]] + Normal * Angle;
        }
    }
    Frame.VertexNormals.clear();
    // A vertex that no face uses has a zero sum, so Normalised throws.
    for (const TVector3f& Sum : Sums)
        Frame.VertexNormals.push_back(Normalised(Sum));
}

void ScaleLargestCoordinateToOne(TGmsFrame& Frame)
{
    // The comparison is signed: coordinates -3 and 2 become -1.5 and 1.
    float Largest = 0.0f;
    for (const TVector3f& V : Frame.Vertices)
        Largest = std::max({Largest, V.X, V.Y, V.Z});
    if (Largest <= 0.0f)
        throw std::runtime_error("a frame without a positive coordinate");
    for (TVector3f& V : Frame.Vertices)
        V = {V.X / Largest, V.Y / Largest, V.Z / Largest};
}

std::string FormatGms(const TGmsModel& Model)
{
    TStringOutput Out;
    WriteGms(Model, Out);
    return Out.Text();
}
