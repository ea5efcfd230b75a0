/*
 * Serves GL 1.1 immediate mode, matrix stacks, lighting, one texture and display lists from a
 * single global context, and hands finished triangles to the renderer. Drawing and state calls
 * mostly wrap their work in a command that Dispatch runs, records in the list being compiled, or
 * both; queries, list management, PixelStorei, Flush and Finish act at once. Vertices are
 * transformed and coloured as they arrive, gathered in Current, and cut into triangles at End. The
 * first error is kept until GetError reads it. Start must come first: it resets the context and
 * brings in the viewport, the scissor box and the texture size limit.
 */
#include "platform/fixedgl/FixedGL.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/fixedgl/Lighting.h"
#include "platform/fixedgl/Matrix.h"
#include "platform/fixedgl/Renderer.h"
#include "platform/fixedgl/TextureImages.h"
// The GL 1.1 values; this side of the layer never sees GLES's header.
#include "platform/fixedgl/include/GL/gl.h"

namespace FixedGL {

namespace {
// Mesa's limits, which the program's frames are written against.
constexpr int StackCapacity = 32;
constexpr int MaxListNesting = 64;

using Command = std::function<void()>;

// Starts with GL's initial values. MinFilter is then a mipmap filter, so an image larger than 1 x
// 1 is not drawn until the program chooses GL_NEAREST or GL_LINEAR (see Textured).
struct Texture {
    std::shared_ptr<const TextureImage> Image;
    int Width = 0, Height = 0;
    GLenum MinFilter = GL_NEAREST_MIPMAP_LINEAR, MagFilter = GL_LINEAR;
    GLenum WrapS = GL_REPEAT, WrapT = GL_REPEAT;
    GLenum EnvMode = GL_MODULATE;
};

// Vertices stay after glEnd until the next glBegin clears them, which lets the vector reuse its
// storage from one primitive to the next.
struct Primitive {
    bool Open = false;
    GLenum Mode = GL_TRIANGLES;
    std::vector<ClipVertex> Vertices;
};

// Commands gathers the list under construction. Recorded gets it under Name only at EndList, so an
// older list of that name stays callable until then.
struct Lists {
    std::map<GLuint, std::vector<Command>> Recorded;
    bool Compiling = false;
    bool ExecuteToo = false;
    GLuint Name = 0;
    std::vector<Command> Commands;
    int CallDepth = 0;
};

// The GL 1.1 state of the one context the layer serves.
struct Context {
    // The current attributes. ExecuteVertex works them into the vertex it adds, so a later change
    // leaves earlier vertices as they were.
    Vec3 Normal{0, 0, 1};
    Color Colour{1, 1, 1, 1};
    float S = 0, T = 0;

    MatrixStack Modelview{StackCapacity};
    MatrixStack Projection{StackCapacity};
    GLenum MatrixMode = GL_MODELVIEW;
    // Set whenever a top matrix changes; the two matrices below are stale until UpdateTransforms
    // clears it.
    bool TransformsChanged = true;
    Matrix ModelviewProjection{};
    std::array<float, 9> NormalMatrix{};

    bool Lighting = false, Normalize = false;
    Light Light0;
    Material Front;
    Color SceneAmbient{0.2f, 0.2f, 0.2f, 1};

    bool DepthTest = false, ScissorTest = false, Texture2D = false, Smooth = true;
    std::array<int, 4> Viewport{}, ScissorBox{};
    Color ClearColour{0, 0, 0, 0};
    Texture Texture0;
    int UnpackAlignment = 4;
    int MaxTextureSize = 0;
    // Starts true so that the first primitive hands the renderer its state. Whatever changes a
    // value CurrentDrawState reads must set it again.
    bool DrawStateChanged = true;

    Primitive Current;
    Lists DisplayLists;
    RecentImages Recent;
    GLenum Error = GL_NO_ERROR;
};
Context context;

// Keeps the oldest error: after a GL_INVALID_ENUM, a GL_INVALID_VALUE is dropped until GetError
// has cleared the first.
void SetError(GLenum Error)
{
    if (context.Error == GL_NO_ERROR) context.Error = Error;
}

// GL allows only vertex attributes, materials and list calls between glBegin and glEnd.
bool OutsideBeginEnd()
{
    if (!context.Current.Open) return true;
    SetError(GL_INVALID_OPERATION);
    return false;
}

// Runs a command now, or records it in the list being compiled, or both (GL_COMPILE_AND_EXECUTE).
template <class Execute>
void Dispatch(Execute&& Run)
{
    // Run must hold its arguments by value, since the recorded copy outlives the call that made
    // it. Recorded commands go straight to the Execute functions or the context, not back through
    // Dispatch, so running a list while another is compiled does not record its contents a second
    // time.
    Lists& lists = context.DisplayLists;
    if (lists.Compiling) {
        lists.Commands.emplace_back(Run);
        if (!lists.ExecuteToo) return;
    }
    Run();
}

// ----- Matrices

MatrixStack& CurrentStack() { return context.MatrixMode == GL_PROJECTION ? context.Projection : context.Modelview; }

// Refused inside glBegin and glEnd, so all vertices of a primitive share one transform.
void ChangeCurrentMatrix(const Matrix& M)
{
    if (!OutsideBeginEnd()) return;
    CurrentStack().Top() = M;
    context.TransformsChanged = true;
}

// Multiplies on the right, so the newest matrix meets the vertex first: after Translatef and then
// Rotatef, a vertex is rotated, then moved.
void MultiplyCurrentMatrix(const Matrix& M) { ChangeCurrentMatrix(Multiply(CurrentStack().Top(), M)); }

// Brings the derived matrices up to date on demand: a run of matrix calls costs one recalculation,
// at the next vertex. Projection stands on the left because the modelview matrix applies first.
void UpdateTransforms()
{
    if (!context.TransformsChanged) return;
    context.ModelviewProjection = Multiply(context.Projection.Top(), context.Modelview.Top());
    context.NormalMatrix = FixedGL::NormalMatrix(context.Modelview.Top());
    context.TransformsChanged = false;
}

// ----- Vertices and primitives

Vec3 EyeNormal()
{
    Vec3 n = TransformNormal(context.NormalMatrix, context.Normal);
    if (context.Normalize) {
        const float length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        // A normal of length zero is left as it is, since dividing by its length is impossible.
        if (length > 0) n = {n.X / length, n.Y / length, n.Z / length};
    }
    return n;
}

// Colour is settled here, with the material and normal of this moment, so either may change
// between two vertices of a primitive. A vertex outside glBegin and glEnd is dropped without an
// error.
void ExecuteVertex(float X, float Y, float Z)
{
    if (!context.Current.Open) return;
    UpdateTransforms();
    const Vec4 object{X, Y, Z, 1};
    ClipVertex vertex;
    vertex.Clip = Transform(context.ModelviewProjection, object);
    if (context.Lighting) {
        // Lighting needs the point before projection, in the eye space where Light0 keeps its
        // position.
        const Vec4 eye = Transform(context.Modelview.Top(), object);
        vertex.Colour = LitColor(context.Front, context.Light0, context.SceneAmbient, eye, EyeNormal());
    } else {
        // Color4f stores its values as given; they are limited here, on use.
        vertex.Colour = Clamped(context.Colour);
    }
    vertex.S = context.S;
    vertex.T = context.T;
    context.Current.Vertices.push_back(vertex);
}

// Only level 0 is taken, so a mipmap filter finds its chain complete only for a 1 x 1 image. With
// a 64 x 64 image and the initial MinFilter the answer is false and the primitive is drawn
// untextured, as GL does with an incomplete texture.
bool Textured()
{
    const Texture& texture = context.Texture0;
    const bool needsMipmaps = texture.MinFilter != GL_NEAREST && texture.MinFilter != GL_LINEAR;
    const bool complete = texture.Width > 0 && texture.Height > 0 &&
                          (!needsMipmaps || (texture.Width == 1 && texture.Height == 1));
    return context.Texture2D && texture.Image && complete;
}

// ExecuteTexEnv lets in three modes only, so the last return stands for GL_MODULATE.
TextureCombine CombineOf(GLenum EnvMode)
{
    if (EnvMode == GL_DECAL) return TextureCombine::Decal;
    if (EnvMode == GL_REPLACE) return TextureCombine::Replace;
    return TextureCombine::Modulate;
}

// Texture fields are filled only when the texture takes part in drawing; otherwise they keep the
// defaults of DrawState.
DrawState CurrentDrawState()
{
    DrawState state;
    if (Textured()) {
        const Texture& texture = context.Texture0;
        state.Image = texture.Image;
        state.Combine = CombineOf(texture.EnvMode);
        state.MinFilter = static_cast<int>(texture.MinFilter);
        state.MagFilter = static_cast<int>(texture.MagFilter);
        state.WrapS = static_cast<int>(texture.WrapS);
        state.WrapT = static_cast<int>(texture.WrapT);
    }
    state.Smooth = context.Smooth;
    state.DepthTest = context.DepthTest;
    state.ScissorTest = context.ScissorTest;
    state.Viewport = context.Viewport;
    state.ScissorBox = context.ScissorBox;
    return state;
}

// Skips the hand-over while nothing has changed, so primitives in a row share one state.
void UseCurrentDrawState()
{
    if (!context.DrawStateChanged) return;
    UseDrawState(CurrentDrawState());
    context.DrawStateChanged = false;
}

// The triangles of the primitive, each with the vertex whose colour flat shading takes.
void AssembleTriangles(GLenum Mode, const std::vector<ClipVertex>& V)
{
    // The loops test i + k < n, not i < n - k, because n is unsigned and may be 0. Vertices left
    // over at the end are dropped: 7 vertices of GL_TRIANGLES give 2 triangles.
    const std::size_t n = V.size();
    const auto add = [&](std::size_t A, std::size_t B, std::size_t C, std::size_t Flat) {
        AddTriangle(V[A], V[B], V[C], V[Flat].Colour);
    };
    switch (Mode) {
    case GL_TRIANGLES:
        for (std::size_t i = 0; i + 2 < n; i += 3) add(i, i + 1, i + 2, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (std::size_t i = 0; i + 2 < n; ++i) add(i, i + 1, i + 2, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (std::size_t i = 1; i + 1 < n; ++i) add(0, i, i + 1, i + 1);
        break;
    case GL_QUADS:
        for (std::size_t i = 0; i + 3 < n; i += 4) {
            // Quad 0 1 2 3 becomes 0 1 2 and 0 2 3. Both take the flat colour of vertex 3, the
            // quad's last, so the two halves match.
            add(i, i + 1, i + 2, i + 3);
            add(i, i + 2, i + 3, i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        for (std::size_t i = 0; i + 3 < n; i += 2) {
            // Strip vertices come in pairs, so the outline of the first quad is 0, 1, 3, 2 and its
            // triangles are 0 1 3 and 0 3 2. The next quad starts with the pair 2 3: 6 vertices
            // give 2 quads.
            add(i, i + 1, i + 3, i + 3);
            add(i, i + 3, i + 2, i + 3);
        }
        break;
    case GL_POLYGON:
        // Cut like a fan, but a flat polygon takes the colour of its first vertex, so all its
        // triangles agree.
        for (std::size_t i = 1; i + 1 < n; ++i) add(0, i, i + 1, 0);
        break;
    default:
        break;
    }
}

void ExecuteBegin(GLenum Mode)
{
    if (!OutsideBeginEnd()) return;
    // The modes are numbered from GL_POINTS up to GL_POLYGON, so one comparison finds the unknown
    // ones. These open no primitive, and the vertices that follow are ignored.
    if (Mode > GL_POLYGON) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    // Points and lines are left out: their primitive is opened and draws nothing.
    if (Mode < GL_TRIANGLES) SetError(GL_INVALID_ENUM);
    context.Current.Open = true;
    context.Current.Mode = Mode;
    context.Current.Vertices.clear();
}

void ExecuteEnd()
{
    if (!context.Current.Open) {
        SetError(GL_INVALID_OPERATION);
        return;
    }
    // The draw state goes to the renderer before the triangles it applies to. It is still the
    // state of glBegin, because the calls that change it are refused while a primitive is open.
    context.Current.Open = false;
    UseCurrentDrawState();
    AssembleTriangles(context.Current.Mode, context.Current.Vertices);
}

// ----- State

void ChangeDrawState() { context.DrawStateChanged = true; }

// Maps a capability to its flag in the context, for ExecuteSwitch and IsEnabled alike; null for
// one the context does not keep.
bool* Switch(GLenum Capability)
{
    switch (Capability) {
    case GL_DEPTH_TEST: return &context.DepthTest;
    case GL_LIGHTING: return &context.Lighting;
    case GL_LIGHT0: return &context.Light0.Enabled;
    case GL_NORMALIZE: return &context.Normalize;
    case GL_TEXTURE_2D: return &context.Texture2D;
    case GL_SCISSOR_TEST: return &context.ScissorTest;
    default: return nullptr;
    }
}

// Capabilities that GL defines but the layer does not draw, GL_LIGHT1 to GL_LIGHT7 among them.
// They count as switched off for good.
bool LeftOut(GLenum Capability)
{
    switch (Capability) {
    case GL_FOG:
    case GL_CULL_FACE:
    case GL_BLEND:
    case GL_ALPHA_TEST:
    case GL_STENCIL_TEST:
    case GL_COLOR_MATERIAL:
        return true;
    default:
        return Capability > GL_LIGHT0 && Capability <= GL_LIGHT7;
    }
}

void ExecuteSwitch(GLenum Capability, bool On)
{
    if (!OutsideBeginEnd()) return;
    bool* value = Switch(Capability);
    if (!value) {
        // Disabling GL_BLEND asks for what is already so and passes silently; enabling it is an
        // error, as is either call with an unknown name.
        if (On || !LeftOut(Capability)) SetError(GL_INVALID_ENUM);
        return;
    }
    *value = On;
    ChangeDrawState();
}

bool ValidBox(GLsizei Width, GLsizei Height)
{
    if (Width >= 0 && Height >= 0) return true;
    SetError(GL_INVALID_VALUE);
    return false;
}

// ----- Lighting

Color ColorFrom(const GLfloat* V) { return {V[0], V[1], V[2], V[3]}; }

void ExecuteLight(GLenum Light, GLenum Name, const Color& Value)
{
    if (!OutsideBeginEnd()) return;
    if (Light != GL_LIGHT0) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    switch (Name) {
    case GL_AMBIENT: context.Light0.Ambient = Value; break;
    case GL_DIFFUSE: context.Light0.Diffuse = Value; break;
    case GL_SPECULAR: context.Light0.Specular = Value; break;
    case GL_POSITION:
        // The position is fixed in eye space by the modelview matrix in force now, so later matrix
        // changes do not move the light. Recorded in a list, it takes the matrix in force when the
        // list runs.
        context.Light0.EyePosition = Transform(context.Modelview.Top(), {Value.R, Value.G, Value.B, Value.A});
        break;
    default: SetError(GL_INVALID_ENUM); break;
    }
}

void ExecuteMaterial(GLenum Face, GLenum Name, const Color& Value)
{
    if (Face != GL_FRONT && Face != GL_BACK && Face != GL_FRONT_AND_BACK) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    // Back faces have no material of their own here. GL_BACK still has its name and shininess
    // checked, but the values go into a throwaway.
    Material ignored;
    Material& material = Face == GL_BACK ? ignored : context.Front;
    switch (Name) {
    case GL_AMBIENT: material.Ambient = Value; break;
    case GL_DIFFUSE: material.Diffuse = Value; break;
    case GL_AMBIENT_AND_DIFFUSE: material.Ambient = material.Diffuse = Value; break;
    case GL_SPECULAR: material.Specular = Value; break;
    case GL_EMISSION: material.Emission = Value; break;
    case GL_SHININESS:
        // Shininess travels in the red component (see Materialfv). Outside 0 to 128 the old value
        // stays.
        if (Value.R < 0 || Value.R > 128) SetError(GL_INVALID_VALUE);
        else material.Shininess = Value.R;
        break;
    default: SetError(GL_INVALID_ENUM); break;
    }
}

// ----- The texture

// Whether the internal format keeps alpha; false, with GL's error, for one the layer does not know.
bool InternalFormatKeepsAlpha(GLint InternalFormat, bool& Known)
{
    // Known tells the two kinds of false apart: a format without alpha, and one the layer does not
    // take. The bare 3 and 4 are component counts, treated like GL_RGB and GL_RGBA.
    Known = true;
    switch (InternalFormat) {
    case 3: case GL_RGB: case GL_RGB8: return false;
    case 4: case GL_RGBA: case GL_RGBA8: return true;
    default: Known = false; return false;
    }
}

// GL's error for an image the layer cannot take, or GL_NO_ERROR.
GLenum ImageError(GLenum Target, GLint Level, GLint InternalFormat, GLsizei Width, GLsizei Height, GLint Border,
                  GLenum Format, GLenum Type)
{
    // Only known matters here; TexImage2D asks for the alpha answer itself. Enums are tested
    // first, so a call wrong in both ways reports GL_INVALID_ENUM.
    bool known = false;
    InternalFormatKeepsAlpha(InternalFormat, known);
    if (Target != GL_TEXTURE_2D || (Format != GL_RGB && Format != GL_RGBA) || Type != GL_UNSIGNED_BYTE)
        return GL_INVALID_ENUM;
    // A size of 0 is accepted: Textured then answers false and drawing goes on without a texture.
    if (!known || Level != 0 || Border != 0 || Width < 0 || Height < 0 || Width > context.MaxTextureSize ||
        Height > context.MaxTextureSize)
        return GL_INVALID_VALUE;
    return GL_NO_ERROR;
}

// Checks for an open primitive itself, because a list that sets an image may be called between
// glBegin and glEnd.
void SetImage(std::shared_ptr<const TextureImage> Image, int Width, int Height)
{
    if (!OutsideBeginEnd()) return;
    context.Texture0.Image = std::move(Image);
    context.Texture0.Width = Width;
    context.Texture0.Height = Height;
    ChangeDrawState();
}

bool ValidFilter(GLenum Name, GLint Value)
{
    if (Value == GL_NEAREST || Value == GL_LINEAR) return true;
    // The four mipmap filters have consecutive numbers, so a range test covers them; they are
    // valid for minifying only.
    return Name == GL_TEXTURE_MIN_FILTER && Value >= GL_NEAREST_MIPMAP_NEAREST && Value <= GL_LINEAR_MIPMAP_LINEAR;
}

void ExecuteTexParameter(GLenum Target, GLenum Name, GLint Value)
{
    if (!OutsideBeginEnd()) return;
    if (Target != GL_TEXTURE_2D) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    Texture& texture = context.Texture0;
    // A value that fits another parameter, such as GL_LINEAR for a wrap, ends in the last branch:
    // the error is set and the texture stays unchanged.
    const bool wrap = Value == GL_REPEAT || Value == GL_CLAMP_TO_EDGE;
    if ((Name == GL_TEXTURE_MIN_FILTER || Name == GL_TEXTURE_MAG_FILTER) && ValidFilter(Name, Value))
        (Name == GL_TEXTURE_MIN_FILTER ? texture.MinFilter : texture.MagFilter) = static_cast<GLenum>(Value);
    else if ((Name == GL_TEXTURE_WRAP_S || Name == GL_TEXTURE_WRAP_T) && wrap)
        (Name == GL_TEXTURE_WRAP_S ? texture.WrapS : texture.WrapT) = static_cast<GLenum>(Value);
    else {
        SetError(GL_INVALID_ENUM);
        return;
    }
    ChangeDrawState();
}

void ExecuteTexEnv(GLenum Target, GLenum Name, GLint Value)
{
    if (!OutsideBeginEnd()) return;
    if (Target != GL_TEXTURE_ENV || Name != GL_TEXTURE_ENV_MODE ||
        (Value != GL_MODULATE && Value != GL_DECAL && Value != GL_REPLACE)) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    context.Texture0.EnvMode = static_cast<GLenum>(Value);
    ChangeDrawState();
}

// ----- Display lists

void ExecuteCallList(GLuint List)
{
    Lists& lists = context.DisplayLists;
    // A list that calls itself, directly or through others, ends here once 64 calls are nested.
    // The call is ignored without an error, like one to an unknown name.
    if (lists.CallDepth >= MaxListNesting) return;
    const auto found = lists.Recorded.find(List);
    if (found == lists.Recorded.end()) return;
    ++lists.CallDepth;
    // Recorded cannot change under this loop: the calls that add, replace or erase lists act at
    // once and are not recorded as commands.
    for (const Command& command : found->second) command();
    --lists.CallDepth;
}

// Replaces the context whole, so matrices, lists, images and a pending error from an earlier run
// do not carry over.
void ResetContext() { context = Context(); }
}  // namespace

// ----- Start and frames

bool Start(GetProcAddressFunction GetProcAddress, std::string& Error)
{
    // Reset first, so a failed start leaves plain defaults behind. The boxes and the size limit
    // are asked for only after the renderer has started.
    ResetContext();
    if (!StartRenderer(GetProcAddress, Error)) return false;
    context.Viewport = ContextViewport();
    context.ScissorBox = ContextScissorBox();
    context.MaxTextureSize = FixedGL::MaxTextureSize();
    return true;
}

void Stop()
{
    // The context drops its lists and its references to images while the renderer is still
    // running.
    ResetContext();
    StopRenderer();
}

void EndFrame() { DrawBatch(); }

// ----- Primitives and the current vertex attributes

void Begin(GLenum Mode)
{
    Dispatch([=] { ExecuteBegin(Mode); });
}

void End()
{
    Dispatch([] { ExecuteEnd(); });
}

// The shorthand forms go through the full one, which alone dispatches, so a list records the
// vertex once.
void Vertex2f(GLfloat X, GLfloat Y) { Vertex3f(X, Y, 0); }

void Vertex3f(GLfloat X, GLfloat Y, GLfloat Z)
{
    Dispatch([=] { ExecuteVertex(X, Y, Z); });
}

void Vertex3fv(const GLfloat* V) { Vertex3f(V[0], V[1], V[2]); }

void Normal3f(GLfloat X, GLfloat Y, GLfloat Z)
{
    Dispatch([=] { context.Normal = {X, Y, Z}; });
}

void Normal3fv(const GLfloat* V) { Normal3f(V[0], V[1], V[2]); }

void TexCoord2f(GLfloat S, GLfloat T)
{
    Dispatch([=] {
        context.S = S;
        context.T = T;
    });
}

void Color4f(GLfloat R, GLfloat G, GLfloat B, GLfloat A)
{
    Dispatch([=] { context.Colour = {R, G, B, A}; });
}

void Color3f(GLfloat R, GLfloat G, GLfloat B) { Color4f(R, G, B, 1); }

// Maps 0 to 255 onto 0 to 1: 51 becomes 0.2.
void Color3ub(GLubyte R, GLubyte G, GLubyte B) { Color4f(R / 255.0f, G / 255.0f, B / 255.0f, 1); }

// ----- Matrices

void MatrixMode(GLenum Mode)
{
    Dispatch([=] {
        if (!OutsideBeginEnd()) return;
        // No matrix changes here, so TransformsChanged is left alone.
        if (Mode == GL_MODELVIEW || Mode == GL_PROJECTION) context.MatrixMode = Mode;
        else SetError(GL_INVALID_ENUM);
    });
}

void LoadIdentity()
{
    Dispatch([] { ChangeCurrentMatrix(IdentityMatrix()); });
}

void LoadMatrixf(const GLfloat* M)
{
    // The 16 numbers, in GL's column order, are copied before Dispatch, as the caller's array may
    // be gone when a list runs.
    Matrix m;
    std::copy(M, M + 16, m.begin());
    Dispatch([=] { ChangeCurrentMatrix(m); });
}

void MultMatrixf(const GLfloat* M)
{
    Matrix m;
    std::copy(M, M + 16, m.begin());
    Dispatch([=] { MultiplyCurrentMatrix(m); });
}

void MultMatrixd(const GLdouble* M)
{
    GLfloat m[16];
    for (int i = 0; i < 16; ++i) m[i] = static_cast<GLfloat>(M[i]);
    MultMatrixf(m);
}

void Translatef(GLfloat X, GLfloat Y, GLfloat Z)
{
    Dispatch([=] { MultiplyCurrentMatrix(TranslationMatrix(X, Y, Z)); });
}

void Translated(GLdouble X, GLdouble Y, GLdouble Z) { Translatef(GLfloat(X), GLfloat(Y), GLfloat(Z)); }

void Rotatef(GLfloat Angle, GLfloat X, GLfloat Y, GLfloat Z)
{
    Dispatch([=] { MultiplyCurrentMatrix(RotationMatrix(Angle, X, Y, Z)); });
}

void Rotated(GLdouble Angle, GLdouble X, GLdouble Y, GLdouble Z)
{
    Rotatef(GLfloat(Angle), GLfloat(X), GLfloat(Y), GLfloat(Z));
}

void Scalef(GLfloat X, GLfloat Y, GLfloat Z)
{
    Dispatch([=] { MultiplyCurrentMatrix(ScalingMatrix(X, Y, Z)); });
}

void Scaled(GLdouble X, GLdouble Y, GLdouble Z) { Scalef(GLfloat(X), GLfloat(Y), GLfloat(Z)); }

void Frustum(GLdouble Left, GLdouble Right, GLdouble Bottom, GLdouble Top, GLdouble Near, GLdouble Far)
{
    Dispatch([=] {
        // Checked inside the command, so a list reports the error when it runs, not when it is
        // compiled. Equal bounds would divide by zero, and Near and Far must lie in front of the
        // eye.
        if (Near <= 0 || Far <= 0 || Left == Right || Bottom == Top || Near == Far) {
            SetError(GL_INVALID_VALUE);
            return;
        }
        MultiplyCurrentMatrix(FrustumMatrix(Left, Right, Bottom, Top, Near, Far));
    });
}

void Ortho(GLdouble Left, GLdouble Right, GLdouble Bottom, GLdouble Top, GLdouble Near, GLdouble Far)
{
    Dispatch([=] {
        if (Left == Right || Bottom == Top || Near == Far) {
            SetError(GL_INVALID_VALUE);
            return;
        }
        MultiplyCurrentMatrix(OrthoMatrix(Left, Right, Bottom, Top, Near, Far));
    });
}

void PushMatrix()
{
    Dispatch([] {
        if (!OutsideBeginEnd()) return;
        // TransformsChanged is not set, which is right only as long as Push leaves the new top
        // equal to the old one.
        if (!CurrentStack().Push()) SetError(GL_STACK_OVERFLOW);
    });
}

void PopMatrix()
{
    Dispatch([] {
        if (!OutsideBeginEnd()) return;
        // Pop does not go through ChangeCurrentMatrix, so the transforms are marked stale here.
        if (CurrentStack().Pop()) context.TransformsChanged = true;
        else SetError(GL_STACK_UNDERFLOW);
    });
}

void Perspective(GLdouble FovY, GLdouble Aspect, GLdouble Near, GLdouble Far)
{
    // FovY is the whole vertical angle in degrees, and the formula needs half of it in radians.
    // The matrix is worked out at the call, so a list records the finished numbers.
    const double radians = FovY / 2 * std::numbers::pi / 180;
    const double depth = Far - Near;
    const double sine = std::sin(radians);
    // Each of these would divide by zero; the current matrix then stays as it is and no error is
    // set.
    if (depth == 0 || sine == 0 || Aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {};
    // With FovY 90, Aspect 2, Near 1 and Far 3 the cotangent is 1, so m[0] is 0.5, m[5] is 1,
    // m[10] is -2 and m[14] is -3. A point at z = -1 gets depth 2 - 3 = -1 with w = 1, and one at
    // z = -3 gets 6 - 3 = 3 with w = 3: after the division the planes lie at -1 and 1.
    m[0] = cotangent / Aspect;
    m[5] = cotangent;
    m[10] = -(Far + Near) / depth;
    m[11] = -1;
    m[14] = -2 * Near * Far / depth;
    MultMatrixd(m);
}

// ----- The window

void Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height)
{
    Dispatch([=] {
        if (!OutsideBeginEnd() || !ValidBox(Width, Height)) return;
        context.Viewport = {X, Y, Width, Height};
        ChangeDrawState();
    });
}

void Scissor(GLint X, GLint Y, GLsizei Width, GLsizei Height)
{
    Dispatch([=] {
        if (!OutsideBeginEnd() || !ValidBox(Width, Height)) return;
        context.ScissorBox = {X, Y, Width, Height};
        ChangeDrawState();
    });
}

void ClearColor(GLclampf R, GLclampf G, GLclampf B, GLclampf A)
{
    Dispatch([=] {
        if (OutsideBeginEnd()) context.ClearColour = Clamped({R, G, B, A});
    });
}

void Clear(GLbitfield Mask)
{
    Dispatch([=] {
        if (!OutsideBeginEnd()) return;
        // Stencil and accumulation bits are valid in GL and raise no error, but only colour and
        // depth are passed on.
        constexpr GLbitfield known = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
        if (Mask & ~known) {
            SetError(GL_INVALID_VALUE);
            return;
        }
        ClearBuffers(Mask & GL_COLOR_BUFFER_BIT, Mask & GL_DEPTH_BUFFER_BIT, context.ClearColour, CurrentDrawState());
    });
}

void Flush()
{
    // Not dispatched: GL carries out glFlush and glFinish at once, even while a list is compiled.
    if (OutsideBeginEnd()) FlushGles();
}

void Finish()
{
    if (OutsideBeginEnd()) FinishGles();
}

// ----- State

void Enable(GLenum Capability)
{
    Dispatch([=] { ExecuteSwitch(Capability, true); });
}

void Disable(GLenum Capability)
{
    Dispatch([=] { ExecuteSwitch(Capability, false); });
}

GLboolean IsEnabled(GLenum Capability)
{
    if (!OutsideBeginEnd()) return GL_FALSE;
    const bool* value = Switch(Capability);
    // A left-out capability answers GL_FALSE without an error, an unknown one GL_FALSE with
    // GL_INVALID_ENUM.
    if (!value && !LeftOut(Capability)) SetError(GL_INVALID_ENUM);
    return value && *value ? GL_TRUE : GL_FALSE;
}

void ShadeModel(GLenum Mode)
{
    Dispatch([=] {
        if (!OutsideBeginEnd()) return;
        if (Mode != GL_FLAT && Mode != GL_SMOOTH) {
            SetError(GL_INVALID_ENUM);
            return;
        }
        context.Smooth = Mode == GL_SMOOTH;
        ChangeDrawState();
    });
}

// ----- Lighting

void Lightfv(GLenum Light, GLenum Name, const GLfloat* Values)
{
    const Color value = ColorFrom(Values);
    Dispatch([=] { ExecuteLight(Light, Name, value); });
}

void Materialfv(GLenum Face, GLenum Name, const GLfloat* Values)
{
    // Shininess is a single number, and Materialf passes the address of just one float, so four
    // must not be read for it.
    const Color value = Name == GL_SHININESS ? Color{Values[0], 0, 0, 0} : ColorFrom(Values);
    Dispatch([=] { ExecuteMaterial(Face, Name, value); });
}

void Materialf(GLenum Face, GLenum Name, GLfloat Value)
{
    if (Name != GL_SHININESS) {
        Dispatch([] { SetError(GL_INVALID_ENUM); });
        return;
    }
    Materialfv(Face, Name, &Value);
}

void LightModelfv(GLenum Name, const GLfloat* Values)
{
    const Color value = ColorFrom(Values);
    Dispatch([=] {
        if (!OutsideBeginEnd()) return;
        if (Name == GL_LIGHT_MODEL_AMBIENT) context.SceneAmbient = value;
        else SetError(GL_INVALID_ENUM);
    });
}

// ----- The texture

void TexImage2D(GLenum Target, GLint Level, GLint InternalFormat, GLsizei Width, GLsizei Height, GLint Border,
                GLenum Format, GLenum Type, const GLvoid* Pixels)
{
    // The pixels belong to the caller, so they are converted during the call, under the present
    // alignment, even for a list. While compiling, an open primitive is no obstacle yet: SetImage
    // looks for one when the command runs.
    const bool compiling = context.DisplayLists.Compiling;
    if (!compiling && !OutsideBeginEnd()) return;
    const GLenum error = ImageError(Target, Level, InternalFormat, Width, Height, Border, Format, Type);
    if (error != GL_NO_ERROR) {
        // While compiling, a bad image becomes a command that sets the error whenever the list
        // runs.
        Dispatch([=] { SetError(error); });
        return;
    }
    bool known = false;
    const bool keepAlpha = InternalFormatKeepsAlpha(InternalFormat, known);
    std::vector<std::uint8_t> rgba = RgbaFromClientBytes(Width, Height, Format == GL_RGBA ? 4 : 3, Pixels,
                                                         context.UnpackAlignment, keepAlpha);
    if (compiling) {
        // Uploaded once, here: every call of the list makes this the image again.
        auto image = std::make_shared<const TextureImage>(Width, Height, rgba);
        // The command shares ownership of the image, which lives on while the list or the texture
        // still holds it.
        Dispatch([=] { SetImage(image, Width, Height); });
        return;
    }
    SetImage(context.Recent.Find(Width, Height, std::move(rgba)), Width, Height);
}

void TexParameteri(GLenum Target, GLenum Name, GLint Value)
{
    Dispatch([=] { ExecuteTexParameter(Target, Name, Value); });
}

void TexEnvi(GLenum Target, GLenum Name, GLint Value)
{
    Dispatch([=] { ExecuteTexEnv(Target, Name, Value); });
}

void PixelStorei(GLenum Name, GLint Value)
{
    // Acts at once, even while a list is compiled, because TexImage2D reads the client's pixels at
    // the call and not when the list runs.
    if (!OutsideBeginEnd()) return;
    if (Name != GL_UNPACK_ALIGNMENT) SetError(GL_INVALID_ENUM);
    else if (Value != 1 && Value != 2 && Value != 4 && Value != 8) SetError(GL_INVALID_VALUE);
    else context.UnpackAlignment = Value;
}

// ----- Display lists

GLuint GenLists(GLsizei Range)
{
    if (!OutsideBeginEnd()) return 0;
    if (Range < 0) {
        SetError(GL_INVALID_VALUE);
        return 0;
    }
    if (Range == 0) return 0;
    auto& recorded = context.DisplayLists.Recorded;
    // New names start above the highest in use and gaps are not refilled: with lists 1, 2 and 5, a
    // range of 3 gets 6 to 8.
    const GLuint first = recorded.empty() ? 1 : recorded.rbegin()->first + 1;
    // first is 0 when the highest name was the largest possible and adding 1 wrapped round. The
    // second test asks whether first + Range - 1 would pass that largest name, in a form that
    // cannot itself overflow.
    if (first == 0 || first > ~GLuint(0) - GLuint(Range) + 1) {
        SetError(GL_OUT_OF_MEMORY);
        return 0;
    }
    // Empty lists reserve the names, so IsList knows them and the next GenLists starts above them.
    for (GLuint i = 0; i < GLuint(Range); ++i) recorded[first + i];
    return first;
}

void NewList(GLuint List, GLenum Mode)
{
    Lists& lists = context.DisplayLists;
    if (!OutsideBeginEnd()) return;
    if (List == 0) {
        SetError(GL_INVALID_VALUE);
        return;
    }
    if (Mode != GL_COMPILE && Mode != GL_COMPILE_AND_EXECUTE) {
        SetError(GL_INVALID_ENUM);
        return;
    }
    if (lists.Compiling) {
        SetError(GL_INVALID_OPERATION);
        return;
    }
    // From here on Dispatch records. Any name but 0 will do, whether or not GenLists gave it.
    lists.Compiling = true;
    lists.ExecuteToo = Mode == GL_COMPILE_AND_EXECUTE;
    lists.Name = List;
    lists.Commands.clear();
}

void EndList()
{
    Lists& lists = context.DisplayLists;
    if (!OutsideBeginEnd()) return;
    if (!lists.Compiling) {
        SetError(GL_INVALID_OPERATION);
        return;
    }
    // Replaces an older list of the same name. A moved-from vector has unspecified contents, hence
    // the clear.
    lists.Recorded[lists.Name] = std::move(lists.Commands);
    lists.Commands.clear();
    lists.Compiling = false;
}

void CallList(GLuint List)
{
    Dispatch([=] { ExecuteCallList(List); });
}

void DeleteLists(GLuint List, GLsizei Range)
{
    if (!OutsideBeginEnd()) return;
    if (Range < 0) {
        SetError(GL_INVALID_VALUE);
        return;
    }
    auto& recorded = context.DisplayLists.Recorded;
    // lower_bound yields names from List upwards, so the subtraction cannot wrap, where List +
    // Range could. DeleteLists(4, 3) erases whichever of 4, 5 and 6 exist; erase returns the next
    // entry, so the loop needs no step.
    for (auto it = recorded.lower_bound(List); it != recorded.end() && it->first - List < GLuint(Range);)
        it = recorded.erase(it);
}

GLboolean IsList(GLuint List)
{
    if (!OutsideBeginEnd()) return GL_FALSE;
    return context.DisplayLists.Recorded.count(List) ? GL_TRUE : GL_FALSE;
}

// ----- Queries

void GetIntegerv(GLenum Name, GLint* Values)
{
    if (!OutsideBeginEnd()) return;
    // The two boxes fill four values, the other names one; an unknown name leaves Values
    // untouched.
    switch (Name) {
    case GL_MODELVIEW_STACK_DEPTH: Values[0] = context.Modelview.Depth(); break;
    case GL_PROJECTION_STACK_DEPTH: Values[0] = context.Projection.Depth(); break;
    case GL_MAX_MODELVIEW_STACK_DEPTH: Values[0] = context.Modelview.Capacity(); break;
    case GL_MAX_PROJECTION_STACK_DEPTH: Values[0] = context.Projection.Capacity(); break;
    case GL_MATRIX_MODE: Values[0] = static_cast<GLint>(context.MatrixMode); break;
    case GL_MAX_LIST_NESTING: Values[0] = MaxListNesting; break;
    case GL_VIEWPORT: std::copy(context.Viewport.begin(), context.Viewport.end(), Values); break;
    case GL_SCISSOR_BOX: std::copy(context.ScissorBox.begin(), context.ScissorBox.end(), Values); break;
    default: SetError(GL_INVALID_ENUM); break;
    }
}

void GetFloatv(GLenum Name, GLfloat* Values)
{
    if (!OutsideBeginEnd()) return;
    // Writes 16 floats in the order LoadMatrixf takes them, so a matrix read here can be loaded
    // back.
    if (Name == GL_MODELVIEW_MATRIX) std::copy(context.Modelview.Top().begin(), context.Modelview.Top().end(), Values);
    else if (Name == GL_PROJECTION_MATRIX)
        std::copy(context.Projection.Top().begin(), context.Projection.Top().end(), Values);
    else SetError(GL_INVALID_ENUM);
}

GLenum GetError()
{
    if (!OutsideBeginEnd()) return GL_INVALID_OPERATION;
    const GLenum error = context.Error;
    context.Error = GL_NO_ERROR;
    return error;
}

}  // namespace FixedGL
