// OpenGL 1.1 as the browser build sees it: the constants with their real values, and each gl name the
// program uses mapped onto the fixed-function layer (see FixedGL.h for what each one does and what
// is left out). Only the browser build puts this folder on the include path.
#pragma once

#include "../../FixedGL.h"

// Zero is also GL_NO_ERROR and GL_POINTS: a value has a meaning only together with the parameter
// it is passed for.
#define GL_FALSE 0
#define GL_TRUE 1

#define GL_NO_ERROR 0
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504
#define GL_OUT_OF_MEMORY 0x0505

// GLES draws no quads, quad strips or polygons, so those three cannot be handed on as they are;
// the renderer's batch consists of GL_TRIANGLES alone.
#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
#define GL_QUADS 0x0007
#define GL_QUAD_STRIP 0x0008
#define GL_POLYGON 0x0009

#define GL_UNSIGNED_BYTE 0x1401
#define GL_FLOAT 0x1406

#define GL_MATRIX_MODE 0x0BA0
// These name a matrix stack to work on, while GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX below
// name values to read back; the two sets are not interchangeable.
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_TEXTURE 0x1702
#define GL_VIEWPORT 0x0BA2
#define GL_MODELVIEW_STACK_DEPTH 0x0BA3
#define GL_PROJECTION_STACK_DEPTH 0x0BA4
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_MAX_LIST_NESTING 0x0B31
#define GL_MAX_MODELVIEW_STACK_DEPTH 0x0D36
#define GL_MAX_PROJECTION_STACK_DEPTH 0x0D38
#define GL_SCISSOR_BOX 0x0C10

#define GL_CULL_FACE 0x0B44
#define GL_LIGHTING 0x0B50
#define GL_LIGHT_MODEL_AMBIENT 0x0B53
#define GL_SHADE_MODEL 0x0B54
#define GL_COLOR_MATERIAL 0x0B57
#define GL_FOG 0x0B60
#define GL_DEPTH_TEST 0x0B71
#define GL_STENCIL_TEST 0x0B90
#define GL_NORMALIZE 0x0BA1
#define GL_ALPHA_TEST 0x0BC0
#define GL_BLEND 0x0BE2
#define GL_SCISSOR_TEST 0x0C11
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_TEXTURE_2D 0x0DE1

// One bit each, so that they can be joined in a mask: colour and depth together are 0x4100.
#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_ACCUM_BUFFER_BIT 0x00000200
#define GL_STENCIL_BUFFER_BIT 0x00000400
#define GL_COLOR_BUFFER_BIT 0x00004000

#define GL_FRONT 0x0404
#define GL_BACK 0x0405
#define GL_FRONT_AND_BACK 0x0408

#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
#define GL_POSITION 0x1203
#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601
#define GL_AMBIENT_AND_DIFFUSE 0x1602
// The eight lights are numbered without a gap, so a light's index is its name less GL_LIGHT0:
// GL_LIGHT3 gives 0x4003 - 0x4000 = 3.
#define GL_LIGHT0 0x4000
#define GL_LIGHT1 0x4001
#define GL_LIGHT2 0x4002
#define GL_LIGHT3 0x4003
#define GL_LIGHT4 0x4004
#define GL_LIGHT5 0x4005
#define GL_LIGHT6 0x4006
#define GL_LIGHT7 0x4007

#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301

#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01

// The texture combine modes GL_REPLACE, GL_MODULATE and GL_DECAL are not numbered like the
// renderer's TextureCombine (GL_MODULATE is 0x2100, Modulate is 1), so they need translating, not
// a cast.
#define GL_REPLACE 0x1E01
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_RGB8 0x8051
#define GL_RGBA8 0x8058
#define GL_MODULATE 0x2100
#define GL_DECAL 0x2101
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_TEXTURE_ENV 0x2300
// DrawState holds filters under these same values. TextureImage limits its texture to level 0, so
// a mipmap filter finds no smaller level to read.
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_NEAREST_MIPMAP_LINEAR 0x2702
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
// GLES has no GL_CLAMP, so unlike GL_REPEAT and GL_CLAMP_TO_EDGE this value cannot go to a sampler
// unchanged.
#define GL_CLAMP 0x2900
#define GL_REPEAT 0x2901
#define GL_CLAMP_TO_EDGE 0x812F

// The macros take no parameters, so a name is replaced wherever it stands as a word of its own,
// also where a function's address is taken. They ignore scopes: a local variable or member with
// one of these names would be rewritten too. A further gl call needs both a line here and a
// function in the layer.
#define glBegin FixedGL::Begin
#define glEnd FixedGL::End
#define glVertex2f FixedGL::Vertex2f
#define glVertex3f FixedGL::Vertex3f
#define glVertex3fv FixedGL::Vertex3fv
#define glNormal3f FixedGL::Normal3f
#define glNormal3fv FixedGL::Normal3fv
#define glTexCoord2f FixedGL::TexCoord2f
#define glColor3f FixedGL::Color3f
#define glColor4f FixedGL::Color4f
#define glColor3ub FixedGL::Color3ub

#define glMatrixMode FixedGL::MatrixMode
#define glLoadIdentity FixedGL::LoadIdentity
#define glLoadMatrixf FixedGL::LoadMatrixf
#define glMultMatrixf FixedGL::MultMatrixf
// The float and double forms map to functions of their own, so the arguments keep the precision
// the caller gave them.
#define glMultMatrixd FixedGL::MultMatrixd
#define glTranslatef FixedGL::Translatef
#define glTranslated FixedGL::Translated
#define glRotatef FixedGL::Rotatef
#define glRotated FixedGL::Rotated
#define glScalef FixedGL::Scalef
#define glScaled FixedGL::Scaled
#define glFrustum FixedGL::Frustum
#define glOrtho FixedGL::Ortho
#define glPushMatrix FixedGL::PushMatrix
#define glPopMatrix FixedGL::PopMatrix

#define glViewport FixedGL::Viewport
#define glScissor FixedGL::Scissor
#define glClearColor FixedGL::ClearColor
#define glClear FixedGL::Clear
#define glFlush FixedGL::Flush
#define glFinish FixedGL::Finish

#define glEnable FixedGL::Enable
#define glDisable FixedGL::Disable
#define glIsEnabled FixedGL::IsEnabled
#define glShadeModel FixedGL::ShadeModel

#define glLightfv FixedGL::Lightfv
#define glMaterialfv FixedGL::Materialfv
#define glMaterialf FixedGL::Materialf
#define glLightModelfv FixedGL::LightModelfv

#define glTexImage2D FixedGL::TexImage2D
#define glTexParameteri FixedGL::TexParameteri
#define glTexEnvi FixedGL::TexEnvi
#define glPixelStorei FixedGL::PixelStorei

#define glGenLists FixedGL::GenLists
#define glNewList FixedGL::NewList
#define glEndList FixedGL::EndList
#define glCallList FixedGL::CallList
#define glDeleteLists FixedGL::DeleteLists
#define glIsList FixedGL::IsList

#define glGetIntegerv FixedGL::GetIntegerv
#define glGetFloatv FixedGL::GetFloatv
#define glGetError FixedGL::GetError
