/*
 * Builds GL's matrices, multiplies them, applies them to vertices and normals, and keeps them in
 * bounded stacks. At holds the storage order, so the code that fills or reads a Matrix speaks in
 * rows and columns. Vertices go through Transform; normals go through TransformNormal with the
 * nine values of NormalMatrix, which are stored row by row instead. The stacks hold their matrices
 * by value.
 */
#include "platform/fixedgl/Matrix.h"

#include <cmath>
#include <numbers>

namespace FixedGL {

namespace {
// The X translation, row 0 and column 3, is at index 3 * 4 + 0 = 12.
constexpr int At(int Row, int Column) { return Column * 4 + Row; }
constexpr float MinimumAxisLength = 1.0e-4f;

// A rotation by the angle of sine S and cosine C that turns axis From towards axis To.
Matrix PlaneRotation(int From, int To, float S, float C)
{
    Matrix m = IdentityMatrix();
    m[At(From, From)] = C;
    m[At(To, To)] = C;
    // Column From holds what that axis turns into: for a quarter turn (S = 1, C = 0) From becomes
    // To, and To becomes minus From.
    m[At(To, From)] = S;
    m[At(From, To)] = -S;
    return m;
}
}  // namespace

Matrix IdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Multiply(const Matrix& Left, const Matrix& Right)
{
    Matrix product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product[At(row, column)] = Left[At(row, 0)] * Right[At(0, column)] + Left[At(row, 1)] * Right[At(1, column)] +
                                       Left[At(row, 2)] * Right[At(2, column)] + Left[At(row, 3)] * Right[At(3, column)];
    return product;
}

Matrix TranslationMatrix(float X, float Y, float Z)
{
    Matrix m = IdentityMatrix();
    m[At(0, 3)] = X;
    m[At(1, 3)] = Y;
    m[At(2, 3)] = Z;
    return m;
}

Matrix RotationMatrix(float Angle, float X, float Y, float Z)
{
    Matrix m = IdentityMatrix();
    const float length = std::sqrt(X * X + Y * Y + Z * Z);
    // A nearly zero axis turns nothing, as in Mesa.
    if (!(length > MinimumAxisLength)) return m;
    // In floats, as Mesa: a quarter turn leaves a cosine of -4.4e-8, not 6e-17.
    const float radians = static_cast<float>(double(Angle) * std::numbers::pi / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // About a coordinate axis the matrix keeps that axis exactly: 1 on its diagonal, 0 beside it.
    if (Y == 0 && Z == 0) return PlaneRotation(1, 2, X < 0 ? -s : s, c);
    // The order 2, 0 gives the right-handed sense: a positive turn about +Y takes Z towards X. A
    // negative axis turns the other way, hence -s.
    if (X == 0 && Z == 0) return PlaneRotation(2, 0, Y < 0 ? -s : s, c);
    if (X == 0 && Y == 0) return PlaneRotation(0, 1, Z < 0 ? -s : s, c);
    X /= length;
    Y /= length;
    Z /= length;
    const float t = 1.0f - c;
    m[At(0, 0)] = t * X * X + c;
    m[At(0, 1)] = t * X * Y - Z * s;
    m[At(0, 2)] = t * Z * X + Y * s;
    m[At(1, 0)] = t * X * Y + Z * s;
    m[At(1, 1)] = t * Y * Y + c;
    m[At(1, 2)] = t * Y * Z - X * s;
    m[At(2, 0)] = t * Z * X - Y * s;
    m[At(2, 1)] = t * Y * Z + X * s;
    m[At(2, 2)] = t * Z * Z + c;
    return m;
}

Matrix ScalingMatrix(float X, float Y, float Z)
{
    Matrix m = IdentityMatrix();
    m[At(0, 0)] = X;
    m[At(1, 1)] = Y;
    m[At(2, 2)] = Z;
    return m;
}

Matrix FrustumMatrix(double Left, double Right, double Bottom, double Top, double Near, double Far)
{
    Matrix m{};
    m[At(0, 0)] = static_cast<float>(2 * Near / (Right - Left));
    m[At(0, 2)] = static_cast<float>((Right + Left) / (Right - Left));
    m[At(1, 1)] = static_cast<float>(2 * Near / (Top - Bottom));
    m[At(1, 2)] = static_cast<float>((Top + Bottom) / (Top - Bottom));
    // With Near 1 and Far 3 this is -2 and the next value -3: eye z -1 gives clip z -1 over w 1,
    // and eye z -3 gives 3 over 3, so depth runs from -1 to 1.
    m[At(2, 2)] = static_cast<float>(-(Far + Near) / (Far - Near));
    m[At(2, 3)] = static_cast<float>(-2 * Far * Near / (Far - Near));
    // Clip w becomes minus eye z, the divisor that makes distant things smaller.
    m[At(3, 2)] = -1;
    return m;
}

Matrix OrthoMatrix(double Left, double Right, double Bottom, double Top, double Near, double Far)
{
    Matrix m = IdentityMatrix();
    m[At(0, 0)] = static_cast<float>(2 / (Right - Left));
    m[At(0, 3)] = static_cast<float>(-(Right + Left) / (Right - Left));
    m[At(1, 1)] = static_cast<float>(2 / (Top - Bottom));
    m[At(1, 3)] = static_cast<float>(-(Top + Bottom) / (Top - Bottom));
    // Here w stays 1, so depth is linear: for Near 1 and Far 3, z becomes -z - 2, taking -1 to -1
    // and -3 to 1.
    m[At(2, 2)] = static_cast<float>(-2 / (Far - Near));
    m[At(2, 3)] = static_cast<float>(-(Far + Near) / (Far - Near));
    return m;
}

Vec4 Transform(const Matrix& M, const Vec4& V)
{
    return {M[At(0, 0)] * V.X + M[At(0, 1)] * V.Y + M[At(0, 2)] * V.Z + M[At(0, 3)] * V.W,
            M[At(1, 0)] * V.X + M[At(1, 1)] * V.Y + M[At(1, 2)] * V.Z + M[At(1, 3)] * V.W,
            M[At(2, 0)] * V.X + M[At(2, 1)] * V.Y + M[At(2, 2)] * V.Z + M[At(2, 3)] * V.W,
            M[At(3, 0)] * V.X + M[At(3, 1)] * V.Y + M[At(3, 2)] * V.Z + M[At(3, 3)] * V.W};
}

std::array<float, 9> NormalMatrix(const Matrix& M)
{
    const float a = M[At(0, 0)], b = M[At(0, 1)], c = M[At(0, 2)];
    const float d = M[At(1, 0)], e = M[At(1, 1)], f = M[At(1, 2)];
    const float g = M[At(2, 0)], h = M[At(2, 1)], i = M[At(2, 2)];
    // The cofactors of the 3 x 3 divided by its determinant: the inverse's transpose, row by row.
    const float ca = e * i - f * h, cb = f * g - d * i, cc = d * h - e * g;
    const float determinant = a * ca + b * cb + c * cc;
    // Also catches a determinant that overflowed or is NaN, so neither reaches the normals.
    if (determinant == 0.0f || !std::isfinite(determinant)) return {};
    const float r = 1.0f / determinant;
    // Scaling X by 2 has determinant 2 and gives 0.5, 1, 1 on the diagonal, which keeps normals
    // perpendicular to the stretched surface.
    return {ca * r, cb * r, cc * r,
            (c * h - b * i) * r, (a * i - c * g) * r, (b * g - a * h) * r,
            (b * f - c * e) * r, (c * d - a * f) * r, (a * e - b * d) * r};
}

Vec3 TransformNormal(const std::array<float, 9>& N, const Vec3& V)
{
    return {N[0] * V.X + N[1] * V.Y + N[2] * V.Z, N[3] * V.X + N[4] * V.Y + N[5] * V.Z,
            N[6] * V.X + N[7] * V.Y + N[8] * V.Z};
}

bool MatrixStack::Push()
{
    if (Depth() >= FCapacity) return false;
    // Top() keeps its values, but the vector may move its storage, so a reference taken from Top()
    // before a push must not be used after it.
    FMatrices.push_back(FMatrices.back());
    return true;
}

bool MatrixStack::Pop()
{
    // The bottom matrix stays, since Top() on an empty vector is undefined.
    if (Depth() <= 1) return false;
    FMatrices.pop_back();
    return true;
}

}  // namespace FixedGL
