// The scenes in a browser: each drawn by the layer on a WebGL 2 canvas of its own (no alpha, no
// antialiasing, as the program's page asks), read back and written into the page's <pre id="out">,
// one line a scene: its name and its pixels' red, green and blue in hex, bottom row first.
#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>
#define GL_GLES_PROTOTYPES 1
#include <GLES3/gl3.h>

#include "platform/fixedgl/FixedGL.h"
#include "tests/fixedgl/Scenes.h"

EM_JS(void, AddCanvas, (int Index, int Size), {
    const canvas = document.createElement('canvas');
    canvas.id = 'scene' + Index;
    canvas.width = Size;
    canvas.height = Size;
    document.body.appendChild(canvas);
});

EM_JS(void, ShowOnPage, (const char* Text), { document.getElementById('out').textContent = UTF8ToString(Text); });

namespace {
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CanvasContext(std::size_t Index)
{
    AddCanvas(static_cast<int>(Index), SceneSize);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.depth = true;
    const std::string selector = "#scene" + std::to_string(Index);
    return emscripten_webgl_create_context(selector.c_str(), &attributes);
}

std::string Hex(const std::vector<unsigned char>& Rgba)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < Rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        hex += digits[Rgba[i] >> 4];
        hex += digits[Rgba[i] & 15];
    }
    return hex;
}
}  // namespace

int main()
{
    const auto& scenes = LayerScenes::Scenes();
    std::string page;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        emscripten_webgl_make_context_current(CanvasContext(i));
        std::string error;
        if (!FixedGL::Start(nullptr, error)) {
            page += scenes[i].Name + " " + error + "\n";
            continue;
        }
        scenes[i].Draw();
        FixedGL::EndFrame();
        std::vector<unsigned char> rgba(std::size_t(SceneSize) * SceneSize * 4);
        glReadPixels(0, 0, SceneSize, SceneSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        FixedGL::Stop();
        page += scenes[i].Name + " " + Hex(rgba) + "\n";
    }
    ShowOnPage(page.c_str());
    return 0;
}
