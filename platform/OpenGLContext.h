// The OpenGL binding of a form's window: device context, pixel format, rendering context, buffer swap.
//
// Implemented on SDL2's GL support. Whatever the request holds, the format given is a window-drawable,
// double-buffered RGBA format with 8 bits a channel, a depth buffer when the request asks for one
// (24 bits, or 16 where 24 cannot be had), and a compatibility profile so the fixed-function calls
// work. Swaps wait for vertical sync where the driver offers it. No result needs testing: a failure
// leaves a null handle and the calls on it do nothing.
#pragma once

#include <cstdint>

class TForm;
struct TWindowImpl;

// The device context: the form's drawable window.
struct TDeviceContext { TWindowImpl* Window = nullptr; };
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
int ChoosePixelFormat(TDeviceContext DC, const TPixelFormatDescriptor& Request);
bool SetPixelFormat(TDeviceContext DC, int Format, const TPixelFormatDescriptor& Request);
TRenderingContext CreateRenderingContext(TDeviceContext DC);
// For the form's window, made with the format: sets the window system's attributes for it, with a
// depth buffer of DepthBits.
void ApplyPixelFormatAttributes(int DepthBits);
// A null device context and rendering context make no context current.
bool MakeCurrent(TDeviceContext DC, TRenderingContext RC);
void DeleteRenderingContext(TRenderingContext RC);
void SwapBuffers(TDeviceContext DC);
// True while some rendering context is current on this thread.
bool AnyContextCurrent();

// Runs on each new rendering context as soon as it is made, while it is current; none by default.
// Tests set it to stand the program on contexts that start in another state than this driver's.
extern void (*OnRenderingContextMade)();
