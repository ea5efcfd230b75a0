// What every backend's OpenGL binding does alike: the device context is the form, and a request gets
// its format by the flags the program's drawing can use. The rendering context and the swap are the
// backend's (sdl2/OpenGLContext.cpp, web/OpenGLContext.cpp).
#include "platform/OpenGLContext.h"

#include <iterator>

#include "platform/Form.h"
#include "platform/PixelFormats.h"

namespace {
constexpr TWindowFormat Formats[] = {{true, 24}, {true, 0}, {false, 24}, {false, 0}};
}  // namespace

TDeviceContext GetDC(TForm& Form) { return {&Form}; }

void ReleaseDC(TForm&, TDeviceContext) {}

int ChoosePixelFormat(TDeviceContext DC, const TPixelFormatDescriptor& Request)
{
    const std::uint32_t needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (!DC.Form || (Request.dwFlags & needed) != needed) return 0;
    const bool doubleBuffered = (Request.dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool depth = Request.cDepthBits != 0;
    return 1 + (doubleBuffered ? 0 : 2) + (depth ? 0 : 1);
}

bool TakePixelFormat(TDeviceContext DC, int Format)
{
    if (!DC.Form || DC.Form->HandleAllocated() || Format < 1 || Format > int(std::size(Formats))) return false;
    DC.Form->WindowFormat = Formats[Format - 1];
    return true;
}

void (*OnRenderingContextMade)() = nullptr;
