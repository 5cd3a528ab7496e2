#pragma once
// Coloured triangles gathered on the CPU during a frame and drawn in one call: trails, particles, shadows and
// the sky. The buffers are made once with a fixed capacity; a full batch drops what does not fit.

#include <vector>

#include "app/render/Gl.h"

#include "platform/core/Math.h"
#include "platform/render/Render.h"

namespace render {

struct ColorVertex {
    platform::Vec3 position;
    platform::Color color;
};

class ColorBatch {
  public:
    explicit ColorBatch(size_t capacityVertices);
    ~ColorBatch();
    ColorBatch(const ColorBatch&) = delete;
    ColorBatch& operator=(const ColorBatch&) = delete;

    void clear() { count_ = 0; }
    void triangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c);
    void quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d);
    size_t size() const { return count_; }
    void draw(); // uploads and draws what was gathered, then clears

  private:
    std::vector<ColorVertex> vertices_;
    size_t count_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

} // namespace render
