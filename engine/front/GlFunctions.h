/*
 * Declares the OpenGL entry points as function pointers in engine::gl, all generated from one
 * macro list. The list is expanded twice: here into the pointer variables, and in GlFunctions.cpp
 * into the lookups that fill them. The pointers are null until LoadFunctions has run with a
 * current context, so no GL call may be made before that. Code that says "using namespace gl" can
 * then write calls as if they were ordinary functions. The GL header is included with its
 * prototypes switched off, so it supplies types and constants while the function names belong to
 * these pointers.
 */
#pragma once
// The OpenGL functions the renderer uses, loaded through SDL at start-up.
// Only functions and constants that OpenGL ES 3.0 also has are listed, so the
// renderer runs unchanged on a phone's GLES 3.0 context.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

// The caller passes a macro X that takes a pointer type and a function name, and X is expanded
// once per entry. To use another GL function, add one line with its type and exact name; both the
// declaration and the lookup follow from it. The name is also turned into the string given to SDL,
// so a misspelt one is reported as missing when the list is loaded. Each line except the last
// needs its trailing backslash, because the list is a single macro. An entry the context lacks
// makes LoadFunctions return false, so list only what the renderer needs.
#define TIDEHOLD_GL_FUNCTIONS(X)                                                             \
    X(PFNGLGETSTRINGPROC, glGetString)                                                       \
    X(PFNGLGETERRORPROC, glGetError)                                                         \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                   \
    X(PFNGLENABLEPROC, glEnable)                                                             \
    X(PFNGLDISABLEPROC, glDisable)                                                           \
    X(PFNGLVIEWPORTPROC, glViewport)                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                     \
    X(PFNGLCLEARPROC, glClear)                                                               \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                       \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                       \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                       \
    X(PFNGLCULLFACEPROC, glCullFace)                                                         \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                       \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                       \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                     \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                               \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                     \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                     \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                   \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                         \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                 \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                 \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                       \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                       \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                       \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                       \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                         \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                               \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                   \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                   \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                               \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                     \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                           \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                             \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                   \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                     \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)

namespace engine::gl {

// The entry for glEnable becomes "inline PFNGLENABLEPROC glEnable = nullptr;". Being inline, each
// variable is one object shared by all source files that include this header, so a single
// LoadFunctions call serves them all. Starting at null is also used as a sign:
// GlRenderer::Shutdown tests glDeleteBuffers to find out whether functions were ever loaded, and
// returns early when they were not.
#define TIDEHOLD_GL_DECLARE(type, name) inline type name = nullptr;
// The helper macro is undefined right after this expansion, as is its counterpart in
// GlFunctions.cpp, so neither leaks into later code. The list itself stays defined for that second
// expansion.
TIDEHOLD_GL_FUNCTIONS(TIDEHOLD_GL_DECLARE)
#undef TIDEHOLD_GL_DECLARE

// Loads every function of the list from the current context; false (with an
// error line naming the first missing function) when one is missing.
bool LoadFunctions();

}  // namespace engine::gl
