#pragma once
// A linked OpenGL shader program and the programs the court is drawn with.

#include "app/render/Gl.h"

#include "platform/core/Math.h"
#include "platform/render/Render.h"

namespace render {

class GlProgram {
  public:
    // Compiles and links, both stages after `defines` (preprocessor lines); throws std::runtime_error with
    // the driver's message when either stage fails.
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// Lit solid shapes: position and normal per vertex, model matrix and colour per draw.
class LitProgram {
  public:
    LitProgram();
    void begin(const platform::Mat4& viewProjection, platform::Vec3 eye, platform::Vec3 fogColor) const;
    void prepare(const platform::Mat4& model, platform::Color color) const; // for the next mesh drawn

  private:
    GlProgram program_;
    GLint model_, normal_, viewProjection_, color_, eye_, fog_;
};

// Shapes many at a time: position and normal per vertex; model matrix (locations 2-5), normal matrix (6-8)
// and colour (9) per instance. Lit as LitProgram lights them, or flat: the colour as it is, hazed with
// distance the same way (the figures' outlines).
class InstancedProgram {
  public:
    enum class Shading { Lit, Flat };
    explicit InstancedProgram(Shading shading);
    void begin(const platform::Mat4& viewProjection, platform::Vec3 eye, platform::Vec3 fogColor) const;

  private:
    GlProgram program_;
    GLint viewProjection_, eye_, fog_;
};

// Unlit coloured vertices (trails, particles, shadows, the sky): position and RGBA per vertex.
class ColorProgram {
  public:
    ColorProgram();
    void begin(const platform::Mat4& viewProjection) const;

  private:
    GlProgram program_;
    GLint viewProjection_;
};

} // namespace render
