// The OpenGL binding of a form's window: device context, pixel format, rendering context, buffer swap.
//
// On the desktop (sdl2/OpenGLContext.cpp) implemented on SDL2's GL support, where a window's drawable
// is fixed when the window is made: the form's window is made when a pixel format is set on its device
// context, with that format. The formats a request can get differ only in what the program's drawing
// can use: double-buffered or not (PFD_DOUBLEBUFFER), and a depth buffer or none (cDepthBits 0). Every
// format is RGBA with 8 bits a channel, its depth buffer (any cDepthBits but 0 asks for it) 24 bits or
// 16 where 24 cannot be had, and it has no stencil, accumulation or auxiliary buffers, whatever the
// request's other fields say; its context has a compatibility profile, so the fixed-function calls
// work. A request without PFD_DRAW_TO_WINDOW and PFD_SUPPORT_OPENGL gets no format. Swaps wait for
// vertical sync where the driver offers it. No result needs testing: a failure leaves a null handle and
// the calls on it do nothing. In the browser (web/OpenGLContext.cpp) the context is WebGL 2 under the
// program's own GL layer, with the same formats (its file says what differs).
#pragma once

#include <cstdint>

class TForm;

// The device context: the form whose window is drawn on.
struct TDeviceContext { TForm* Form = nullptr; };
// The rendering context.
struct TRenderingContext { void* Context = nullptr; };

constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;

// The 40-byte pixel-format request as the window system takes it.
#pragma pack(push, 1)
struct TPixelFormatDescriptor {
    std::uint16_t nSize, nVersion;
    std::uint32_t dwFlags;
    std::uint8_t iPixelType, cColorBits;
    std::uint8_t cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift, cAlphaBits, cAlphaShift;
    std::uint8_t cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
    std::uint8_t cDepthBits, cStencilBits, cAuxBuffers, iLayerType, bReserved;
    std::uint32_t dwLayerMask, dwVisibleMask, dwDamageMask;
};
#pragma pack(pop)
static_assert(sizeof(TPixelFormatDescriptor) == 40);

TDeviceContext GetDC(TForm& Form);
void ReleaseDC(TForm& Form, TDeviceContext DC);
// The number (from 1) of the format the request gets; 0 for none.
int ChoosePixelFormat(TDeviceContext DC, const TPixelFormatDescriptor& Request);
// Makes the form's window with format number Format. False for no format, or a window that has been
// made already: a window's format is set once.
bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor& Request);
// On a window that has its format; made current.
TRenderingContext CreateRenderingContext(TDeviceContext DC);
// A null device context and rendering context make no context current.
bool MakeCurrent(TDeviceContext DC, TRenderingContext RC);
void DeleteRenderingContext(TRenderingContext RC);
void SwapBuffers(TDeviceContext DC);
// True while some rendering context is current on this thread.
bool AnyContextCurrent();

// Runs on each new rendering context as soon as it is made, while it is current; none by default.
// Tests set it to stand the program on contexts that start in another state than this driver's.
extern void (*OnRenderingContextMade)();
