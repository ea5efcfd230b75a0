// GL 1.1's lighting of a vertex with one light and a non-local viewer, in eye coordinates.
#pragma once

#include "platform/fixedgl/Matrix.h"

namespace FixedGL {

struct Color { float R = 0, G = 0, B = 0, A = 1; };

struct Material {
    Color Ambient{0.2f, 0.2f, 0.2f, 1};
    Color Diffuse{0.8f, 0.8f, 0.8f, 1};
    Color Specular{0, 0, 0, 1};
    Color Emission{0, 0, 0, 1};
    float Shininess = 0;
};

struct Light {
    bool Enabled = false;
    Color Ambient{0, 0, 0, 1};
    Color Diffuse{1, 1, 1, 1};
    Color Specular{1, 1, 1, 1};
    Vec4 EyePosition{0, 0, 1, 0};  // a direction where W is 0
};

// The lit colour of a vertex at EyeVertex with the eye normal Normal, clamped to [0, 1]; its alpha
// is the material's diffuse alpha.
Color LitColor(const Material& Front, const Light& Light0, const Color& SceneAmbient, const Vec4& EyeVertex,
               const Vec3& Normal);
Color Clamped(const Color& C);

}  // namespace FixedGL
