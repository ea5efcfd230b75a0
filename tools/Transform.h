// The arithmetic of glTF's node transforms, in doubles: 3-vectors, unit quaternions and 4 x 4
// matrices stored column by column, as glTF stores them.
#pragma once

#include <array>

struct TVector3d {
    double X = 0, Y = 0, Z = 0;
};
struct TQuat {
    double X = 0, Y = 0, Z = 0, W = 1;
};

struct TMatrix4 {
    std::array<double, 16> M = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // the identity
    double At(int Row, int Column) const { return M[Column * 4 + Row]; }
};

// The upper 3 x 3 part's cofactor matrix, signed so that it turns normals as the matrix turns
// surfaces: the inverse transpose times the absolute value of the determinant. Normals it turns
// need scaling to unit length.
struct TNormalMatrix {
    std::array<double, 9> M = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row by row
};

TMatrix4 operator*(const TMatrix4& A, const TMatrix4& B);
// Translation, then rotation, then scale applied to a point: T * R * S.
TMatrix4 FromTrs(const TVector3d& Translation, const TQuat& Rotation, const TVector3d& Scale);
TVector3d TransformPoint(const TMatrix4& Matrix, const TVector3d& Point);
double Determinant3(const TMatrix4& Matrix);
TNormalMatrix NormalMatrixOf(const TMatrix4& Matrix);
TVector3d TransformNormal(const TNormalMatrix& Matrix, const TVector3d& Normal);

// Adds Weight times Term to Sum, element by element (a skin's blend of joint matrices).
void AddWeighted(TMatrix4& Sum, const TMatrix4& Term, double Weight);

TQuat Normalized(const TQuat& Q);
// The shortest arc from A to B, at T from 0 to 1; both unit quaternions.
TQuat Slerp(const TQuat& A, const TQuat& B, double T);

// +90 degrees about x: a model with y up stands on z, y becoming z and z becoming -y.
TVector3d YUpToZUp(const TVector3d& V);
