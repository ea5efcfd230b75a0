// The OpenGL ES 3.0 functions the layer draws with, found at start through the platform's
// GetProcAddress (or, in the browser, WebGL's functions as linked). Only the layer's GLES side
// includes this: the program's own <GL/gl.h> names never reach these functions.
#pragma once

#ifndef GL_GLES_PROTOTYPES
// With 0 the header below declares the PFNGL pointer types and the constants but no gl prototypes,
// so a direct call of a gl function on the GLES side does not compile and calls have to go through
// the table. Gles3.cpp sets it to 1 first in the browser build, which the #ifndef lets stand,
// because it takes the addresses of the linked functions. Either value must be set before gl3.h is
// included.
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <string>

#include "platform/fixedgl/FixedGL.h"

namespace FixedGL {

#define FIXEDGL_GLES3_FUNCTIONS(X)                                                  \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                          \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                \
    X(PFNGLBINDSAMPLERPROC, BindSampler, glBindSampler)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                 \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                \
    X(PFNGLCLEARPROC, Clear, glClear)                                               \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf, glClearDepthf)                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                       \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                       \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, glDeleteSamplers)                    \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                          \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                    \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)        \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                   \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                \
    X(PFNGLENABLEPROC, Enable, glEnable)                                            \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish, glFinish)                                            \
    X(PFNGLFLUSHPROC, Flush, glFlush)                                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                \
    X(PFNGLGENSAMPLERSPROC, GenSamplers, glGenSamplers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                          \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)              \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                             \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                             \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, glSamplerParameteri)           \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                          \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)     \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)

// The pointers are null until LoadGles3 fills them, and it clears the table before each load. When
// a look-up fails, the missing row and those after it are still null, so nothing may be called
// through the table after a failed load.
struct Gles3Functions {
// The null default is what lets gles = {} in LoadGles3 empty the table. GLName goes unused here
// but must be accepted, as each row passes three arguments.
#define FIXEDGL_GLES3_MEMBER(Type, Name, GLName) Type Name = nullptr;
    // The members follow the order of the rows, which is also the order of the look-ups.
    FIXEDGL_GLES3_FUNCTIONS(FIXEDGL_GLES3_MEMBER)
#undef FIXEDGL_GLES3_MEMBER
};

// The table the GLES side calls through, filled by LoadGles3.
extern Gles3Functions gles;

// False, naming the first function that is missing, in Error.
bool LoadGles3(GetProcAddressFunction GetProcAddress, std::string& Error);

}  // namespace FixedGL
