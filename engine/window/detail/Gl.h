/*
 * Keeps one list of OpenGL functions and makes from it a table of typed pointers. The list is a
 * macro that takes another macro: GlFunctions expands it into members, and LoadGl expands it again
 * into one lookup per member, so the table and its loading cannot drift apart. The pointers start
 * as null and are filled from whichever context is current during the load. The order is therefore
 * context first, then LoadGl, then calls through gl.
 */
#pragma once

// The OpenGL 3.3 core functions the viewer uses, fetched from the current context through SDL once it exists.
// Call them as gl.Clear(...). Nothing here is usable before LoadGl() returned true.

#include <GL/glcorearb.h>

#include <string>

namespace engine::detail {

// Each entry pairs a pointer type from glcorearb.h with the function's name without its gl prefix.
// X(PFNGLCLEARPROC, Clear) becomes the member "PFNGLCLEARPROC Clear = nullptr;" in GlFunctions and
// a lookup of "glClear" in LoadGl. To call another function, add its entry here; the type must
// belong to the name, because LoadGl casts the address and nothing checks it. Each entry is also a
// requirement: if the driver does not supply it, LoadGl returns false and Window::Open gives no
// window. Nothing separates the entries, so X must bring its own semicolons.
#define SURVIVAL_GL_FUNCTIONS(X)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                             \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVERTEXATTRIB3FPROC, VertexAttrib3f)                     \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)

// The members are plain function pointers, so gl.Clear(...) looks like a method call but jumps to
// the driver's address. A null member is one that was not fetched, and calling it is undefined;
// callers rely on LoadGl's result instead of testing each pointer.
struct GlFunctions {
// The names here must be the list's own, since LoadGl assigns to gl.name for the same entries.
#define SURVIVAL_GL_MEMBER(type, name) type name = nullptr;
    SURVIVAL_GL_FUNCTIONS(SURVIVAL_GL_MEMBER)
#undef SURVIVAL_GL_MEMBER
};

// One table for the whole program, defined in Gl.cpp. Each LoadGl overwrites every pointer, also
// when it ends up returning false, so a later window's load replaces the addresses for all users.
extern GlFunctions gl;

// Fetches every function from the current context. False, with the names of the missing ones in `missing`,
// when any is absent.
bool LoadGl(std::string& missing);

}  // namespace engine::detail
