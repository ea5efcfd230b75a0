/*
 * Turns transformed triangles into GLES 3 draw calls, gathering them in one batch for as long as
 * the state they need stays the same. UseDrawState draws what was gathered under the old state
 * before it takes the new one; AddTriangle then appends three corners, and DrawBatch applies the
 * state, uploads the corners and empties the batch. Clearing, flushing and finishing draw the
 * batch first, which keeps the caller's order of commands. The GLES names, the batch and its state
 * live in one shared renderer, which StartRenderer must set up in a current context before the
 * drawing calls.
 */
#include "platform/fixedgl/Renderer.h"

#include <cstddef>
#include <vector>

#include "platform/fixedgl/Gles3.h"

namespace FixedGL {

namespace {
// Each corner carries its whole triangle: the three clip positions and texture coordinates from
// which the fragment shader finds a pixel's texture coordinate exactly. Interpolated texture
// coordinates would inherit the rasteriser's snapping of the vertices, which shows on surfaces
// that recede far.
struct CornerData {
    // Position and Colour differ from corner to corner; the other fields are the same in all
    // three. The fields make 26 floats, so a corner takes 104 bytes and a triangle 312.
    float Position[4];
    float Colour[4];
    float Corners[3][4];
    float TexCoords01[4];
    float TexCoords2[2];
};

// The locations must agree with the Attribute calls in MakeVertexArray. A flat output takes its
// value from one corner of the triangle; for the corner positions and texture coordinates it does
// not matter which, as all three carry the same. GLSL ES wants #version on the first line, so the
// text starts right after the opening bracket.
const char* const VertexShader = R"(#version 300 es
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec4 aCorner0;
layout(location = 3) in vec4 aCorner1;
layout(location = 4) in vec4 aCorner2;
layout(location = 5) in vec4 aTexCoords01;
layout(location = 6) in vec2 aTexCoords2;
out vec4 vColour;
flat out vec4 vFlatColour;
flat out vec4 vCorner0;
flat out vec4 vCorner1;
flat out vec4 vCorner2;
flat out vec4 vTexCoords01;
flat out vec2 vTexCoords2;
void main()
{
    gl_Position = aPosition;
    vColour = aColour;
    vFlatColour = aColour;
    vCorner0 = aCorner0;
    vCorner1 = aCorner1;
    vCorner2 = aCorner2;
    vTexCoords01 = aTexCoords01;
    vTexCoords2 = aTexCoords2;
}
)";

// uCombine: 0 untextured, 1 GL_MODULATE, 2 GL_DECAL, 3 GL_REPLACE.
const char* const FragmentShader = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform vec4 uViewport;
uniform int uSmooth;
uniform int uCombine;
uniform sampler2D uImage;
in vec4 vColour;
flat in vec4 vFlatColour;
flat in vec4 vCorner0;
flat in vec4 vCorner1;
flat in vec4 vCorner2;
flat in vec4 vTexCoords01;
flat in vec2 vTexCoords2;
out vec4 fragColour;

// The point of the triangle seen through this pixel's centre, as weights of its corners: each is the
// 2D homogeneous determinant of the pixel's ray with the two other corners.
vec2 TexCoordAtPixel()
{
    vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    vec3 ray = vec3(ndc, 1.0);
    vec3 c0 = vCorner0.xyw;
    vec3 c1 = vCorner1.xyw;
    vec3 c2 = vCorner2.xyw;
    float w0 = dot(ray, cross(c1, c2));
    float w1 = dot(ray, cross(c2, c0));
    float w2 = dot(ray, cross(c0, c1));
    return (w0 * vTexCoords01.xy + w1 * vTexCoords01.zw + w2 * vTexCoords2) / (w0 + w1 + w2);
}

void main()
{
    vec4 colour = uSmooth != 0 ? vColour : vFlatColour;
    if (uCombine != 0) {
        vec4 texel = texture(uImage, TexCoordAtPixel());
        if (uCombine == 1) colour *= texel;
        else if (uCombine == 2) colour.rgb = mix(colour.rgb, texel.rgb, texel.a);
        else colour = texel;
    }
    fragColour = vec4(colour.rgb, 1.0);
}
)";

// A GLES name of 0 means that the object has not been made, which StopRenderer relies on. A
// location of -1 is one that GL ignores when a uniform is set.
struct Renderer {
    GLuint Program = 0, VertexArray = 0, Buffer = 0, Sampler = 0;
    GLint ViewportLocation = -1, SmoothLocation = -1, CombineLocation = -1;
    // Belongs to the triangles now in Batch. Its shared pointer keeps their image, and so the
    // texture, alive until they are drawn, even if the caller has let go of it.
    DrawState BatchState;
    std::vector<CornerData> Batch;
};
Renderer renderer;

// Returns 0, with the compiler's log in Error, when the source does not compile; the failed shader
// is deleted here, while a good one is the caller's to delete.
GLuint CompiledShader(GLenum Kind, const char* Source, std::string& Error)
{
    const GLuint shader = gles.CreateShader(Kind);
    gles.ShaderSource(shader, 1, &Source, nullptr);
    gles.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gles.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char log[1024] = {};
    gles.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    Error = std::string("a shader of the fixed-function layer does not compile: ") + log;
    gles.DeleteShader(shader);
    return 0;
}

// When linking fails the program stays in renderer.Program, and StartRenderer has StopRenderer
// delete it.
bool BuildProgram(std::string& Error)
{
    const GLuint vertex = CompiledShader(GL_VERTEX_SHADER, VertexShader, Error);
    if (!vertex) return false;
    const GLuint fragment = CompiledShader(GL_FRAGMENT_SHADER, FragmentShader, Error);
    if (!fragment) {
        gles.DeleteShader(vertex);
        return false;
    }
    renderer.Program = gles.CreateProgram();
    gles.AttachShader(renderer.Program, vertex);
    gles.AttachShader(renderer.Program, fragment);
    gles.LinkProgram(renderer.Program);
    // GL keeps an attached shader until its program goes, so both can be given up here whether or
    // not the link succeeded.
    gles.DeleteShader(vertex);
    gles.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gles.GetProgramiv(renderer.Program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gles.GetProgramInfoLog(renderer.Program, sizeof log, nullptr, log);
        Error = std::string("the shaders of the fixed-function layer do not link: ") + log;
        return false;
    }
    renderer.ViewportLocation = gles.GetUniformLocation(renderer.Program, "uViewport");
    renderer.SmoothLocation = gles.GetUniformLocation(renderer.Program, "uSmooth");
    renderer.CombineLocation = gles.GetUniformLocation(renderer.Program, "uCombine");
    // Uniform1i writes to the program in use, so the program must be made current first. The value
    // stays with the program: unit 0, where StartRenderer binds the sampler and ApplyDrawState the
    // image, is set just once.
    gles.UseProgram(renderer.Program);
    gles.Uniform1i(gles.GetUniformLocation(renderer.Program, "uImage"), 0);
    return true;
}

// The vertex array bound at the time records the layout together with the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. With a buffer bound, GL reads the
// pointer as a byte offset into it.
void Attribute(GLuint Location, GLint Size, std::size_t Offset)
{
    gles.EnableVertexAttribArray(Location);
    gles.VertexAttribPointer(Location, Size, GL_FLOAT, GL_FALSE, sizeof(CornerData),
                             reinterpret_cast<const void*>(Offset));
}

// The buffer has no storage yet. DrawBatch gives it new storage under the same name, so the layout
// recorded here stays valid.
void MakeVertexArray()
{
    gles.GenVertexArrays(1, &renderer.VertexArray);
    gles.BindVertexArray(renderer.VertexArray);
    gles.GenBuffers(1, &renderer.Buffer);
    gles.BindBuffer(GL_ARRAY_BUFFER, renderer.Buffer);
    Attribute(0, 4, offsetof(CornerData, Position));
    Attribute(1, 4, offsetof(CornerData, Colour));
    Attribute(2, 4, offsetof(CornerData, Corners[0]));
    Attribute(3, 4, offsetof(CornerData, Corners[1]));
    Attribute(4, 4, offsetof(CornerData, Corners[2]));
    Attribute(5, 4, offsetof(CornerData, TexCoords01));
    Attribute(6, 2, offsetof(CornerData, TexCoords2));
}

void SetCapability(GLenum Capability, bool On)
{
    if (On) gles.Enable(Capability);
    else gles.Disable(Capability);
}

// Kept apart from ApplyDrawState because a clear obeys the scissor box but neither the viewport
// nor the depth test.
void ApplyWindowState(const DrawState& State)
{
    SetCapability(GL_SCISSOR_TEST, State.ScissorTest);
    gles.Scissor(State.ScissorBox[0], State.ScissorBox[1], State.ScissorBox[2], State.ScissorBox[3]);
}

// Sets uniforms, so the renderer's program must already be in use, as DrawBatch sees to.
void ApplyDrawState(const DrawState& State)
{
    ApplyWindowState(State);
    gles.Viewport(State.Viewport[0], State.Viewport[1], State.Viewport[2], State.Viewport[3]);
    SetCapability(GL_DEPTH_TEST, State.DepthTest);
    gles.Uniform4f(renderer.ViewportLocation, float(State.Viewport[0]), float(State.Viewport[1]),
                   float(State.Viewport[2]), float(State.Viewport[3]));
    gles.Uniform1i(renderer.SmoothLocation, State.Smooth ? 1 : 0);
    // A combine mode without an image draws untextured. The cast below depends on the order of
    // TextureCombine: Modulate is 1, Decal 2 and Replace 3, the numbers the fragment shader
    // compares uCombine with.
    const bool textured = State.Combine != TextureCombine::Off && State.Image;
    gles.Uniform1i(renderer.CombineLocation, textured ? static_cast<int>(State.Combine) : 0);
    if (!textured) return;
    gles.ActiveTexture(GL_TEXTURE0);
    gles.BindTexture(GL_TEXTURE_2D, State.Image->Texture());
    // A sampler's parameters take the place of the texture's own, so one image can be drawn with
    // different filters and wrap modes in successive batches.
    gles.SamplerParameteri(renderer.Sampler, GL_TEXTURE_MIN_FILTER, State.MinFilter);
    gles.SamplerParameteri(renderer.Sampler, GL_TEXTURE_MAG_FILTER, State.MagFilter);
    gles.SamplerParameteri(renderer.Sampler, GL_TEXTURE_WRAP_S, State.WrapS);
    gles.SamplerParameteri(renderer.Sampler, GL_TEXTURE_WRAP_T, State.WrapT);
}

void CopyCorner(float* Out, const Vec4& V)
{
    Out[0] = V.X;
    Out[1] = V.Y;
    Out[2] = V.Z;
    Out[3] = V.W;
}

void CopyColour(float* Out, const Color& C)
{
    Out[0] = C.R;
    Out[1] = C.G;
    Out[2] = C.B;
    Out[3] = C.A;
}
}  // namespace

// The reset forgets the old names without deleting them, so a renderer started before must be
// stopped first. The functions are loaded before anything else because each later step calls
// through them.
bool StartRenderer(GetProcAddressFunction GetProcAddress, std::string& Error)
{
    renderer = {};
    if (!LoadGles3(GetProcAddress, Error)) return false;
    if (!BuildProgram(Error)) {
        StopRenderer();
        return false;
    }
    MakeVertexArray();
    gles.GenSamplers(1, &renderer.Sampler);
    gles.BindSampler(0, renderer.Sampler);
    // With depths cleared to 1, the farthest, a nearer fragment wins, and one at equal depth
    // leaves the earlier one standing.
    gles.DepthFunc(GL_LESS);
    gles.ClearDepthf(1.0f);
    return true;
}

// The tests let it clear up a half-built renderer, and a second call finds nothing to delete.
// Triangles still in the batch are dropped undrawn, and the batch's hold on its image ends.
void StopRenderer()
{
    if (renderer.Sampler) gles.DeleteSamplers(1, &renderer.Sampler);
    if (renderer.Buffer) gles.DeleteBuffers(1, &renderer.Buffer);
    if (renderer.VertexArray) gles.DeleteVertexArrays(1, &renderer.VertexArray);
    if (renderer.Program) gles.DeleteProgram(renderer.Program);
    renderer = {};
}

std::array<int, 4> ContextViewport()
{
    std::array<int, 4> box{};
    gles.GetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

std::array<int, 4> ContextScissorBox()
{
    std::array<int, 4> box{};
    gles.GetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}

int MaxTextureSize()
{
    GLint size = 0;
    gles.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// The batch must be drawn before the state is replaced, as DrawBatch reads BatchState. Images are
// compared by pointer: two objects with equal texels still split the batch, whereas an image that
// RecentImages finds again does not.
void UseDrawState(const DrawState& State)
{
    if (State == renderer.BatchState) return;
    DrawBatch();
    renderer.BatchState = State;
}

// Reads Smooth from the batch's state, so UseDrawState must come first. Triangle A, B, C becomes
// three entries: all hold the three clip positions, and their own Position is A, then B, then C.
void AddTriangle(const ClipVertex& A, const ClipVertex& B, const ClipVertex& C, const Color& FlatColour)
{
    const ClipVertex* corners[3] = {&A, &B, &C};
    CornerData triangle{};
    for (int k = 0; k < 3; ++k) CopyCorner(triangle.Corners[k], corners[k]->Clip);
    triangle.TexCoords01[0] = A.S;
    triangle.TexCoords01[1] = A.T;
    triangle.TexCoords01[2] = B.S;
    triangle.TexCoords01[3] = B.T;
    triangle.TexCoords2[0] = C.S;
    triangle.TexCoords2[1] = C.T;
    // One object serves for the three entries: its position and colour are overwritten before each
    // copy goes into the batch.
    for (const ClipVertex* corner : corners) {
        CopyCorner(triangle.Position, corner->Clip);
        CopyColour(triangle.Colour, renderer.BatchState.Smooth ? corner->Colour : FlatColour);
        renderer.Batch.push_back(triangle);
    }
}

void DrawBatch()
{
    if (renderer.Batch.empty()) return;
    gles.UseProgram(renderer.Program);
    gles.BindVertexArray(renderer.VertexArray);
    gles.BindBuffer(GL_ARRAY_BUFFER, renderer.Buffer);
    ApplyDrawState(renderer.BatchState);
    // Two triangles make 6 corners and upload 624 bytes. Giving the buffer new storage each time
    // spares the driver from waiting for a draw that still reads the old.
    gles.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(renderer.Batch.size() * sizeof(CornerData)),
                    renderer.Batch.data(), GL_STREAM_DRAW);
    gles.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(renderer.Batch.size()));
    renderer.Batch.clear();
}

// The batch goes first, or triangles added before the clear would appear on top of it. The scissor
// box is then that of State, which may differ from the batch's; DrawBatch sets its own again. With
// both flags false the mask is 0 and nothing is cleared.
void ClearBuffers(bool ColourBuffer, bool DepthBuffer, const Color& ClearColour, const DrawState& State)
{
    DrawBatch();
    ApplyWindowState(State);
    gles.ClearColor(ClearColour.R, ClearColour.G, ClearColour.B, 1.0f);
    gles.Clear((ColourBuffer ? GL_COLOR_BUFFER_BIT : 0u) | (DepthBuffer ? GL_DEPTH_BUFFER_BIT : 0u));
}

// Triangles still in the batch are unknown to GLES, so they must be drawn before a flush or a
// finish can cover them.
void FlushGles()
{
    DrawBatch();
    gles.Flush();
}

void FinishGles()
{
    DrawBatch();
    gles.Finish();
}

}  // namespace FixedGL
