// The GLES side of the layer: one shader that draws lit, transformed triangles, and the batch that
// gathers them until the state they are drawn with changes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/fixedgl/FixedGL.h"
#include "platform/fixedgl/Lighting.h"
#include "platform/fixedgl/Matrix.h"
#include "platform/fixedgl/TextureImages.h"

namespace FixedGL {

// How the texture's texels combine with a fragment's colour.
enum class TextureCombine { Off, Modulate, Decal, Replace };

// Everything a batch's triangles are drawn with but their vertices. Filters and wrap modes hold GL's
// values (the same in GLES).
struct DrawState {
    std::shared_ptr<const TextureImage> Image;  // used only where Combine is not Off
    TextureCombine Combine = TextureCombine::Off;
    int MinFilter = 0, MagFilter = 0, WrapS = 0, WrapT = 0;
    bool Smooth = true;
    bool DepthTest = false;
    bool ScissorTest = false;
    std::array<int, 4> Viewport{};
    std::array<int, 4> ScissorBox{};
    bool operator==(const DrawState&) const = default;
};

// A transformed vertex: its clip position, its colour (lit and clamped) and its texture coordinate.
struct ClipVertex {
    Vec4 Clip;
    Color Colour;
    float S = 0, T = 0;
};

// Loads the GLES functions and builds the shader and buffers in the current context; false with the
// reason in Error.
bool StartRenderer(GetProcAddressFunction GetProcAddress, std::string& Error);
void StopRenderer();
// The context's own viewport and scissor box, GL's initial values.
std::array<int, 4> ContextViewport();
std::array<int, 4> ContextScissorBox();
int MaxTextureSize();

// Sets the state the next triangles are drawn with; a different one draws the batch first.
void UseDrawState(const DrawState& State);
// A triangle of the batch; flat shading gives every corner the colour FlatColour.
void AddTriangle(const ClipVertex& A, const ClipVertex& B, const ClipVertex& C, const Color& FlatColour);
void DrawBatch();
// Draws the batch, then clears within the scissor box of State; the colour's alpha is written as 1.
void ClearBuffers(bool ColourBuffer, bool DepthBuffer, const Color& ClearColour, const DrawState& State);
void FlushGles();
void FinishGles();

}  // namespace FixedGL
