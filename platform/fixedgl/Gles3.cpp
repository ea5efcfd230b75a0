// In the browser the prototypes are wanted too: WebGL's functions are taken as linked.
#ifdef __EMSCRIPTEN__
#define GL_GLES_PROTOTYPES 1
#endif
#include "platform/fixedgl/Gles3.h"

namespace FixedGL {

Gles3Functions gles;

namespace {
#ifdef __EMSCRIPTEN__
// WebGL's functions as emscripten links them, without a look-up by name.
void LoadLinkedWebGL()
{
#define FIXEDGL_GLES3_LINKED(Type, Name, GLName) gles.Name = ::GLName;
    FIXEDGL_GLES3_FUNCTIONS(FIXEDGL_GLES3_LINKED)
#undef FIXEDGL_GLES3_LINKED
}
#endif
}  // namespace

bool LoadGles3(GetProcAddressFunction GetProcAddress, std::string& Error)
{
    gles = {};
    if (!GetProcAddress) {
#ifdef __EMSCRIPTEN__
        LoadLinkedWebGL();
        return true;
#else
        Error = "no GetProcAddress to find the OpenGL ES 3.0 functions";
        return false;
#endif
    }
#define FIXEDGL_GLES3_LOAD(Type, Name, GLName)                                  \
    gles.Name = reinterpret_cast<Type>(GetProcAddress(#GLName));                \
    if (!gles.Name) {                                                           \
        Error = "the OpenGL ES 3.0 function " #GLName " is missing";            \
        return false;                                                           \
    }
    FIXEDGL_GLES3_FUNCTIONS(FIXEDGL_GLES3_LOAD)
#undef FIXEDGL_GLES3_LOAD
    return true;
}

}  // namespace FixedGL
