// The program's fixed-function OpenGL 1.1 calls over OpenGL ES 3.0 (WebGL 2 in the browser), with
// their 1.1 meanings. The browser build puts include/ first on the include path, so <GL/gl.h> and
// <GL/glu.h> map each gl and glu name the program uses onto the function of the same name here
// (glBegin is FixedGL::Begin); the desktop build never sees that folder and calls the system's GL.
//
// What it draws as GL 1.1 does:
// - the current normal, colour and texture coordinate are carried between calls and into lists;
// - GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS, GL_QUAD_STRIP and GL_POLYGON (a fan
//   from its first vertex); a primitive's missing vertices drop it as GL drops them;
// - flat shading takes the colour of the vertex GL 1.1 takes for each kind of primitive (the last of
//   each triangle, quad or strip piece, the first of a polygon), written into all three corners of
//   each triangle, so WebGL's own choice of vertex for flat inputs does not matter; smooth shading
//   interpolates (a quad or polygon is cut into triangles from its first vertex: GL leaves the cut to
//   each implementation, and a smooth one's colours may differ from Mesa's along it);
// - vertices are transformed and lit on the CPU when they are given, in floats, as GL's model: one
//   light (GL_LIGHT0), directional or positional, with the lighting equation of GL 1.1 (emission,
//   the scene's ambient (0.2) times the material's ambient, the light's ambient times the material's,
//   the diffuse term with max(N.L, 0), the specular term for a non-local viewer); material and light
//   values are taken as given (5 is 5), and the lit colour is clamped to [0, 1] at each vertex,
//   before interpolation; unlit, the current colour (1.5 is kept as 1.5) is clamped there too;
//   normals go through the inverse transpose of the modelview matrix, and GL_NORMALIZE rescales them
//   to length 1 after it;
// - texture coordinates are interpolated exactly: each fragment computes them from its window
//   position and its triangle's three clip positions, so a surface receding to the far plane samples
//   the texels a ray cast through the pixel centre meets;
// - the one texture, name 0, with the internal formats 3, 4, GL_RGB, GL_RGBA, GL_RGB8 and GL_RGBA8
//   from GL_RGB or GL_RGBA bytes read with GL_UNPACK_ALIGNMENT (4 unless set); an image whose minifying
//   filter needs mipmaps (GL's default) or with no texels draws as if texturing were off; GL_DECAL,
//   GL_MODULATE and GL_REPLACE;
// - display lists record commands, texture images included: a list's image is uploaded once, when it
//   is recorded, and each call of the list makes it the texture's image again;
// - the modelview and projection stacks hold 32 matrices each, as Mesa's do; a push on a full stack
//   or a pop of the last matrix sets GL_STACK_OVERFLOW or GL_STACK_UNDERFLOW and changes nothing;
// - errors are kept as Mesa keeps them: the first one until glGetError reads it. A call that GL does
//   not allow between glBegin and glEnd sets GL_INVALID_OPERATION there and does nothing.
// - depth: GL's default range [0, 1] and GL_LESS; glClear clears depth to 1.
//
// What it leaves out (glEnable of a capability sets GL_INVALID_ENUM, glDisable of it is accepted,
// as it is off): points and lines, lights 1 to 7, spot lights and attenuation, two-sided lighting,
// a local viewer, GL_COLOR_MATERIAL, fog (GL_FOG), face culling, blending, alpha test, stencil,
// polygon modes and offset, the texture matrix, mipmap levels above 0 and texture borders
// (GL_INVALID_VALUE), GL_CLAMP (GL_CLAMP_TO_EDGE and GL_REPEAT are kept), GL_BLEND texture
// environment, texture objects other than 0, vertex arrays, selection, feedback, raster positions,
// glBitmap, glDrawPixels, and attribute stacks.
//
// Every pixel it writes has alpha 1, whatever the material's or the clear colour's alpha, so the
// picture is opaque in a context with an alpha channel too. The context should have no multisampling
// (WebGL's antialias: false), as the desktop's has none: fragments are taken at pixel centres.
//
// Batching: triangles are gathered in one buffer and drawn together; matrix, colour, normal, light
// and material changes do not end a batch. A batch is drawn when the texture's image, its filters
// or environment, texturing, depth test, shading, the viewport or the scissor change, at glClear,
// glFlush and glFinish, and at EndFrame, which the platform calls before it presents a frame.
// A texture image given outside a list is uploaded only when its texels differ from every one of the
// last few uploaded images.
#pragma once

#include <string>

typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef void GLvoid;
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;

namespace FixedGL {

// What the platform gives to find the OpenGL ES 3.0 functions (SDL_GL_GetProcAddress,
// emscripten_webgl_get_proc_address).
using GetProcAddressFunction = void* (*)(const char* Name);

// Loads the OpenGL ES 3.0 functions and makes the layer's shaders and buffers in the current context,
// and puts every GL 1.1 state back to its initial value (the viewport and scissor box are the
// context's). False, with the reason in Error, if a function is missing or a shader does not build.
// In the browser a null GetProcAddress takes WebGL's functions as linked.
bool Start(GetProcAddressFunction GetProcAddress, std::string& Error);
// Deletes what Start made and every list; the context must still be current.
void Stop();
// Draws what is batched; the platform calls it before it presents the frame.
void EndFrame();

// Primitives and the current vertex attributes.
// GL_TRIANGLES ... GL_POLYGON as above; points and lines set GL_INVALID_ENUM and draw nothing.
void Begin(GLenum Mode);
void End();
void Vertex2f(GLfloat X, GLfloat Y);
void Vertex3f(GLfloat X, GLfloat Y, GLfloat Z);
void Vertex3fv(const GLfloat* V);
void Normal3f(GLfloat X, GLfloat Y, GLfloat Z);
void Normal3fv(const GLfloat* V);
void TexCoord2f(GLfloat S, GLfloat T);
void Color3f(GLfloat R, GLfloat G, GLfloat B);
void Color4f(GLfloat R, GLfloat G, GLfloat B, GLfloat A);
void Color3ub(GLubyte R, GLubyte G, GLubyte B);

// Matrices: GL_MODELVIEW and GL_PROJECTION.
void MatrixMode(GLenum Mode);
void LoadIdentity();
void LoadMatrixf(const GLfloat* M);
void MultMatrixf(const GLfloat* M);
void MultMatrixd(const GLdouble* M);
void Translatef(GLfloat X, GLfloat Y, GLfloat Z);
void Translated(GLdouble X, GLdouble Y, GLdouble Z);
void Rotatef(GLfloat Angle, GLfloat X, GLfloat Y, GLfloat Z);
void Rotated(GLdouble Angle, GLdouble X, GLdouble Y, GLdouble Z);
void Scalef(GLfloat X, GLfloat Y, GLfloat Z);
void Scaled(GLdouble X, GLdouble Y, GLdouble Z);
void Frustum(GLdouble Left, GLdouble Right, GLdouble Bottom, GLdouble Top, GLdouble Near, GLdouble Far);
void Ortho(GLdouble Left, GLdouble Right, GLdouble Bottom, GLdouble Top, GLdouble Near, GLdouble Far);
void PushMatrix();
void PopMatrix();
// gluPerspective: GLU's matrix, multiplied onto the current one; nothing for a zero aspect, depth
// range or angle, as GLU does.
void Perspective(GLdouble FovY, GLdouble Aspect, GLdouble Near, GLdouble Far);

// The window.
void Viewport(GLint X, GLint Y, GLsizei Width, GLsizei Height);
void Scissor(GLint X, GLint Y, GLsizei Width, GLsizei Height);
void ClearColor(GLclampf R, GLclampf G, GLclampf B, GLclampf A);  // clamped to [0, 1], as GL 1.1 does
void Clear(GLbitfield Mask);  // GL_COLOR_BUFFER_BIT and GL_DEPTH_BUFFER_BIT; within the scissor box
void Flush();
void Finish();

// State: GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_TEXTURE_2D, GL_SCISSOR_TEST.
void Enable(GLenum Capability);
void Disable(GLenum Capability);
GLboolean IsEnabled(GLenum Capability);
void ShadeModel(GLenum Mode);  // GL_FLAT or GL_SMOOTH

// Lighting: GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR and GL_POSITION (in eye coordinates, through the
// modelview matrix at the call) of GL_LIGHT0; the material's GL_AMBIENT, GL_DIFFUSE,
// GL_AMBIENT_AND_DIFFUSE, GL_SPECULAR, GL_EMISSION and GL_SHININESS for GL_FRONT or
// GL_FRONT_AND_BACK (GL_BACK is kept nowhere: without two-sided lighting it is never seen);
// GL_LIGHT_MODEL_AMBIENT.
void Lightfv(GLenum Light, GLenum Name, const GLfloat* Values);
void Materialfv(GLenum Face, GLenum Name, const GLfloat* Values);
void Materialf(GLenum Face, GLenum Name, GLfloat Value);
void LightModelfv(GLenum Name, const GLfloat* Values);

// The texture (GL_TEXTURE_2D, name 0): its image, GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER,
// GL_TEXTURE_WRAP_S and GL_TEXTURE_WRAP_T, and GL_TEXTURE_ENV_MODE. GL_UNPACK_ALIGNMENT (1, 2, 4, 8)
// is the one pixel-store value.
void TexImage2D(GLenum Target, GLint Level, GLint InternalFormat, GLsizei Width, GLsizei Height, GLint Border,
                GLenum Format, GLenum Type, const GLvoid* Pixels);
void TexParameteri(GLenum Target, GLenum Name, GLint Value);
void TexEnvi(GLenum Target, GLenum Name, GLint Value);
void PixelStorei(GLenum Name, GLint Value);

// Display lists: GL_COMPILE and GL_COMPILE_AND_EXECUTE; lists call lists up to 64 deep, as Mesa's.
GLuint GenLists(GLsizei Range);
void NewList(GLuint List, GLenum Mode);
void EndList();
void CallList(GLuint List);
void DeleteLists(GLuint List, GLsizei Range);
GLboolean IsList(GLuint List);

// Queries: glGetIntegerv of GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH, their GL_MAX_ values,
// GL_MATRIX_MODE, GL_VIEWPORT, GL_SCISSOR_BOX and GL_MAX_LIST_NESTING; glGetFloatv of
// GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX; others GL_INVALID_ENUM.
void GetIntegerv(GLenum Name, GLint* Values);
void GetFloatv(GLenum Name, GLfloat* Values);
GLenum GetError();

}  // namespace FixedGL
