/*
 * Gathers coloured vertices in a fixed CPU array and sends the used front of it to OpenGL as one
 * triangle list. triangle and quad append and move count_ on; draw uploads that many vertices and
 * sets it back to zero, so the array is filled afresh without being reallocated.
 */
#include "app/render/ColorBatch.h"

#include <cstddef>

namespace render {

ColorBatch::ColorBatch(size_t capacityVertices) : vertices_(capacityVertices) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityVertices * sizeof(ColorVertex)), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    // Attribute 1 reads the colour behind the position in the same vertex, so the offset follows
    // the struct's layout.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

ColorBatch::~ColorBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void ColorBatch::triangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c) {
    // A triangle goes in whole or not at all, which keeps count_ a multiple of three.
    if (count_ + 3 > vertices_.size()) return;
    vertices_[count_++] = a;
    vertices_[count_++] = b;
    vertices_[count_++] = c;
}

// The corners go round the edge in order: the two triangles share the diagonal from a to c.
void ColorBatch::quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c,
                      const ColorVertex& d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void ColorBatch::draw() {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count_ * sizeof(ColorVertex)),
                    vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count_));
    count_ = 0;
}

} // namespace render
