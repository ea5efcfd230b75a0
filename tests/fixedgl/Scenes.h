// Small scenes written once in GL 1.1 and compiled twice: against the system's <GL/gl.h> (drawn by
// Mesa's own fixed-function pipeline) and against the layer's (drawn by the layer on OpenGL ES 3.0).
// Each draws into a SceneSize x SceneSize window and returns what it queried on the way (errors,
// stack depths), which must agree too.
#pragma once

#include <string>
#include <vector>

constexpr int SceneSize = 128;

struct Scene {
    std::string Name;
    std::vector<int> (*Draw)();
    // Pixels that may differ from Mesa's by more than the comparison's tolerance: where two
    // rasterisers give an edge pixel to different triangles. The layer on Mesa's OpenGL ES 3
    // rasterises as Mesa's GL does; the browser's SwiftShader does not.
    int AllowedPixels;
    int AllowedPixelsInChromium;
};

namespace MesaScenes {
const std::vector<Scene>& Scenes();
}
namespace LayerScenes {
const std::vector<Scene>& Scenes();
}
