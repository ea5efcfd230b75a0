/*
 * Computes the colour of one vertex as a sum of emission, ambient, diffuse and specular terms.
 * LitColor gets the light's direction from TowardsLight, adds each product of light and material
 * with AddProduct, and clamps only the finished sum. Nothing is kept between calls.
 */
#include "platform/fixedgl/Lighting.h"

#include <algorithm>
#include <cmath>

namespace FixedGL {

namespace {
float Dot(const Vec3& A, const Vec3& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }

Vec3 Normalized(const Vec3& V)
{
    const float length = std::sqrt(Dot(V, V));
    // A zero vector stays zero instead of becoming NaN, so its dot products are 0.
    if (length == 0.0f) return V;
    return {V.X / length, V.Y / length, V.Z / length};
}

// The unit vector from the vertex towards the light.
Vec3 TowardsLight(const Light& L, const Vec4& EyeVertex)
{
    const Vec4& p = L.EyePosition;
    if (p.W == 0.0f) return Normalized({p.X, p.Y, p.Z});
    return Normalized({p.X / p.W - EyeVertex.X / EyeVertex.W, p.Y / p.W - EyeVertex.Y / EyeVertex.W,
                       p.Z / p.W - EyeVertex.Z / EyeVertex.W});
}

void AddProduct(Color& Sum, const Color& A, const Color& B, float Factor)
{
    Sum.R += A.R * B.R * Factor;
    Sum.G += A.G * B.G * Factor;
    Sum.B += A.B * B.B * Factor;
}
}  // namespace

Color Clamped(const Color& C)
{
    return {std::clamp(C.R, 0.0f, 1.0f), std::clamp(C.G, 0.0f, 1.0f), std::clamp(C.B, 0.0f, 1.0f),
            std::clamp(C.A, 0.0f, 1.0f)};
}

// Normal is used at the length given: one of length 2 doubles the diffuse term.
Color LitColor(const Material& Front, const Light& Light0, const Color& SceneAmbient, const Vec4& EyeVertex,
               const Vec3& Normal)
{
    Color sum = Front.Emission;
    AddProduct(sum, SceneAmbient, Front.Ambient, 1);
    if (Light0.Enabled) {
        AddProduct(sum, Light0.Ambient, Front.Ambient, 1);
        const Vec3 towards = TowardsLight(Light0, EyeVertex);
        const float diffuse = Dot(Normal, towards);
        if (diffuse > 0) {
            AddProduct(sum, Light0.Diffuse, Front.Diffuse, diffuse);
            // A viewer at infinity along +z: the half vector is the light's direction plus (0, 0, 1).
            const Vec3 half = Normalized({towards.X, towards.Y, towards.Z + 1});
            // Held at 0 or above, as pow of a negative base with a fractional shininess is NaN;
            // pow(0, 0) is 1.
            const float specular = std::max(Dot(Normal, half), 0.0f);
            AddProduct(sum, Light0.Specular, Front.Specular, std::pow(specular, Front.Shininess));
        }
    }
    // Replaces the alpha that sum took from the emission.
    sum.A = Front.Diffuse.A;
    return Clamped(sum);
}

}  // namespace FixedGL
