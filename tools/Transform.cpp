#include "tools/Transform.h"

#include <cmath>

TMatrix4 operator*(const TMatrix4& A, const TMatrix4& B)
{
    TMatrix4 product;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += A.At(row, k) * B.At(k, column);
            product.M[column * 4 + row] = sum;
        }
    return product;
}

TMatrix4 FromTrs(const TVector3d& Translation, const TQuat& Rotation, const TVector3d& Scale)
{
    const TQuat q = Normalized(Rotation);
    const double x = q.X, y = q.Y, z = q.Z, w = q.W;
    // The rotation's columns, each scaled by the scale along its axis.
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                            {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                            {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)}};
    const double s[3] = {Scale.X, Scale.Y, Scale.Z};
    TMatrix4 matrix;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) matrix.M[column * 4 + row] = r[column][row] * s[column];
    matrix.M[12] = Translation.X;
    matrix.M[13] = Translation.Y;
    matrix.M[14] = Translation.Z;
    return matrix;
}

TVector3d TransformPoint(const TMatrix4& Matrix, const TVector3d& P)
{
    const auto& m = Matrix.M;
    return {m[0] * P.X + m[4] * P.Y + m[8] * P.Z + m[12], m[1] * P.X + m[5] * P.Y + m[9] * P.Z + m[13],
            m[2] * P.X + m[6] * P.Y + m[10] * P.Z + m[14]};
}

double Determinant3(const TMatrix4& A)
{
    return A.At(0, 0) * (A.At(1, 1) * A.At(2, 2) - A.At(1, 2) * A.At(2, 1)) -
           A.At(0, 1) * (A.At(1, 0) * A.At(2, 2) - A.At(1, 2) * A.At(2, 0)) +
           A.At(0, 2) * (A.At(1, 0) * A.At(2, 1) - A.At(1, 1) * A.At(2, 0));
}

TNormalMatrix NormalMatrixOf(const TMatrix4& A)
{
    // The cofactor of element (r, c) is the inverse transpose times the determinant; the sign of the
    // determinant is taken out again, so that a mirroring matrix keeps normals on the outside.
    const double sign = Determinant3(A) < 0 ? -1 : 1;
    TNormalMatrix n;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            n.M[r * 3 + c] = sign * (A.At(r1, c1) * A.At(r2, c2) - A.At(r1, c2) * A.At(r2, c1));
        }
    return n;
}

TVector3d TransformNormal(const TNormalMatrix& N, const TVector3d& V)
{
    const auto& m = N.M;
    return {m[0] * V.X + m[1] * V.Y + m[2] * V.Z, m[3] * V.X + m[4] * V.Y + m[5] * V.Z,
            m[6] * V.X + m[7] * V.Y + m[8] * V.Z};
}

void AddWeighted(TMatrix4& Sum, const TMatrix4& Term, double Weight)
{
    for (int i = 0; i < 16; ++i) Sum.M[i] += Weight * Term.M[i];
}

TQuat Normalized(const TQuat& Q)
{
    const double length = std::sqrt(Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W);
    if (!(length > 0)) return {};
    return {Q.X / length, Q.Y / length, Q.Z / length, Q.W / length};
}

TQuat Slerp(const TQuat& A, const TQuat& B, double T)
{
    double dot = A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
    // q and -q are the same rotation: take the one nearer A, so the turn goes the short way.
    const double flip = dot < 0 ? -1 : 1;
    dot *= flip;
    double a = 1 - T, b = T * flip;
    // Nearly the same rotation: the arc is a straight line, and its sine would divide by zero.
    if (dot < 0.9995) {
        const double angle = std::acos(dot), sine = std::sin(angle);
        a = std::sin((1 - T) * angle) / sine;
        b = std::sin(T * angle) / sine * flip;
    }
    return Normalized({a * A.X + b * B.X, a * A.Y + b * B.Y, a * A.Z + b * B.Z, a * A.W + b * B.W});
}

TVector3d YUpToZUp(const TVector3d& V) { return {V.X, -V.Z, V.Y}; }
