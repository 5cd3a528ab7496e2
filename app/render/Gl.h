#pragma once
// The one place the renderer takes its OpenGL declarations and its shaders' version line from: it is
// written against OpenGL 3.3 core, so a front end on another OpenGL (WebGL2's OpenGL ES 3.0) starts here.

#include <GL/glew.h>

namespace render {

inline constexpr const char* kShaderVersionLine = "#version 330 core\n";

} // namespace render
