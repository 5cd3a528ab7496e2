#pragma once
// The one place the renderer takes its OpenGL declarations and its shaders' version line from: it is
// written in the common part of OpenGL 3.3 core (the desktop, through GLEW) and OpenGL ES 3.0 (WebGL2 in
// the browser), and each shader is compiled after the version line of the build it runs in.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

namespace render {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderVersionLine = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderVersionLine = "#version 330 core\n";
#endif

} // namespace render
