// The OpenGL binding in the browser: a WebGL 2 context on the page's canvas, under the program's own
// fixed-function layer (platform/fixedgl), which draws the program's GL 1.1 calls with it.
//
// What it implements and what not: the formats are numbered as on the desktop, and a request without
// PFD_DRAW_TO_WINDOW and PFD_SUPPORT_OPENGL gets none. Every context is RGB with 8 bits a channel and
// no alpha (so nothing the program draws blends with the page), no antialiasing, no stencil, and a
// depth buffer when the format has one. WebGL has no single-buffered drawing: a single-buffered
// format is drawn and shown as a double-buffered one. SwapBuffers hands the layer's batched drawing to
// WebGL and counts the frame in window.walkthroughFrames; the page shows the picture when the pass of
// the loop that drew it returns, at the browser's next vertical sync.
#include "platform/OpenGLContext.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/Form.h"
#include "platform/PixelFormats.h"
#include "platform/fixedgl/FixedGL.h"
#include "platform/web/WindowImpl.h"

EM_JS(void, CountPresentedFrame, (), { window.walkthroughFrames = (window.walkthroughFrames || 0) + 1; });

bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor&)
{
    if (!TakePixelFormat(DC, Format)) return false;
    DC.Form->Handle();
    return true;
}

TRenderingContext CreateRenderingContext(TDeviceContext DC)
{
    if (!DC.Form || !DC.Form->HandleAllocated()) return {};
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = DC.Form->WindowFormat.DepthBits > 0;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) return {};
    // As on the desktop, a new context is current at once.
    emscripten_webgl_make_context_current(context);
    // The layer takes WebGL's functions as linked. Nothing is tested or reported about the context, as
    // on the desktop; only the console hears why the layer could not start.
    std::string error;
    if (!FixedGL::Start(nullptr, error)) std::fprintf(stderr, "walkthrough: %s\n", error.c_str());
    if (OnRenderingContextMade) OnRenderingContextMade();
    return {reinterpret_cast<void*>(static_cast<std::intptr_t>(context))};
}

bool MakeCurrent(TDeviceContext, TRenderingContext RC)
{
    const auto context = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(RC.Context));
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void DeleteRenderingContext(TRenderingContext RC)
{
    if (RC.Context)
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(RC.Context)));
}

void SwapBuffers(TDeviceContext DC)
{
    if (!DC.Form || !DC.Form->HandleAllocated() || !AnyContextCurrent()) return;
    FixedGL::EndFrame();
    CountPresentedFrame();
}

bool AnyContextCurrent() { return emscripten_webgl_get_current_context() != 0; }
