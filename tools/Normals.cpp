/*
 * Both entry points pass each triangle's corners through AreaNormal, then UnitLength scales the
 * result to a float vector. ComputeFaceNormals scales each cross product alone, while
 * ComputeVertexNormals first adds them up per vertex, so neither depends on the other having run.
 */
#include "tools/Normals.h"

#include <cmath>
#include <cstdint>
#include <vector>


namespace {
struct TDouble3 {
    double X = 0, Y = 0, Z = 0;
};

TDouble3 Minus(const TVector3f& A, const TVector3f& B)
{
    return {double(A.X) - B.X, double(A.Y) - B.Y, double(A.Z) - B.Z};
}

// Its length is twice the triangle's area, so summing these weights each face by its area.
TDouble3 AreaNormal(const TVector3f& A, const TVector3f& B, const TVector3f& C)
{
    // For A (0,0,0), B (2,0,0), C (0,2,0) this gives (0,0,4), twice the area of 2.
    const TDouble3 u = Minus(B, A), v = Minus(C, A);
    return {u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
}

// The "::" is needed: this overload hides the global one inside the namespace.
TVector3f UnitLength(const TDouble3& N) { return ::UnitLength(N.X, N.Y, N.Z); }
}  // namespace

TVector3f UnitLength(double X, double Y, double Z)
{
    const double length = std::sqrt(X * X + Y * Y + Z * Z);
    // Written as a negation so that NaN is caught along with zero.
    if (!(length > 0) || !std::isfinite(length)) return {};
    // Adding 0 turns -0 into 0, so a face in the xy plane reads "0 0 1", not "-0 0 1".
    return {float(X / length + 0.0), float(Y / length + 0.0), float(Z / length + 0.0)};
}

void ComputeFaceNormals(TGmsFrame& Frame)
{
    Frame.FaceNormals.resize(Frame.Faces.size());
    // Corner numbers must be valid indices into Vertices.
    for (std::size_t i = 0; i < Frame.Faces.size(); ++i) {
        const TFace& f = Frame.Faces[i];
        Frame.FaceNormals[i] = UnitLength(AreaNormal(Frame.Vertices[f.A], Frame.Vertices[f.B], Frame.Vertices[f.C]));
    }
}

void ComputeVertexNormals(TGmsFrame& Frame)
{
    std::vector<TDouble3> sums(Frame.Vertices.size());
    for (const TFace& f : Frame.Faces) {
        const TDouble3 n = AreaNormal(Frame.Vertices[f.A], Frame.Vertices[f.B], Frame.Vertices[f.C]);
        for (const std::int32_t corner : {f.A, f.B, f.C}) {
            sums[corner].X += n.X;
            sums[corner].Y += n.Y;
            sums[corner].Z += n.Z;
        }
    }
    Frame.VertexNormals.resize(sums.size());
    for (std::size_t i = 0; i < sums.size(); ++i) Frame.VertexNormals[i] = UnitLength(sums[i]);
}

