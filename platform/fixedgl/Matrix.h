// 4 x 4 matrices as GL keeps them (column-major floats) and the matrix stacks. The products and
// transforms are computed in floats in GL's own order, as Mesa does, so vertices land where its
// pipeline puts them to within rounding.
#pragma once

#include <array>
#include <vector>

namespace FixedGL {

using Matrix = std::array<float, 16>;
struct Vec3 { float X = 0, Y = 0, Z = 0; };
struct Vec4 { float X = 0, Y = 0, Z = 0, W = 1; };

Matrix IdentityMatrix();
// Left * Right: Right is applied first.
Matrix Multiply(const Matrix& Left, const Matrix& Right);
Matrix TranslationMatrix(float X, float Y, float Z);
// GL's rotation by Angle degrees about (X, Y, Z); the identity for a zero axis, as Mesa gives.
Matrix RotationMatrix(float Angle, float X, float Y, float Z);
Matrix ScalingMatrix(float X, float Y, float Z);
Matrix FrustumMatrix(double Left, double Right, double Bottom, double Top, double Near, double Far);
Matrix OrthoMatrix(double Left, double Right, double Bottom, double Top, double Near, double Far);

Vec4 Transform(const Matrix& M, const Vec4& V);
// The transpose of the inverse of M's upper 3 x 3, row-major, which takes object normals to eye
// normals; all zeros for a singular matrix (its normals are undefined in GL).
std::array<float, 9> NormalMatrix(const Matrix& M);
Vec3 TransformNormal(const std::array<float, 9>& N, const Vec3& V);

// A matrix stack with a fixed capacity: the bottom matrix is always there.
class MatrixStack {
public:
    explicit MatrixStack(int Capacity) : FCapacity(Capacity), FMatrices{IdentityMatrix()} {}
    Matrix& Top() { return FMatrices.back(); }
    const Matrix& Top() const { return FMatrices.back(); }
    int Depth() const { return static_cast<int>(FMatrices.size()); }
    int Capacity() const { return FCapacity; }
    // False, changing nothing, on a full stack or on the last matrix.
    bool Push();
    bool Pop();

private:
    int FCapacity;
    std::vector<Matrix> FMatrices;
};

}  // namespace FixedGL
