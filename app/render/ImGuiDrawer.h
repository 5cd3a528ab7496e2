#pragma once
// Draws a finished Dear ImGui frame (its draw data) with OpenGL, over the court already drawn.
//
// It sets each piece of state it needs and asks the driver for none: a state query waits for the GPU to
// finish what it was given, which in a browser drawing in software costs more than the whole interface.
// The court's renderer sets its own state at the start of every frame, so nothing is restored afterwards
// except the scissor test, which would also clip the next frame's clear.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"

#include <imgui.h>

namespace render {

// How a stretch of a command's triangles is drawn. Dear ImGui's fills all point at the font atlas's one
// white texel, so only glyphs need the texture; fills wholly opaque need no blending either. In software
// each of the two costs a good part of every pixel the interface covers.
enum class InterfaceShading : uint8_t { Glyphs, Fill, OpaqueFill };
struct InterfaceRun {
    unsigned firstIndex; // of the command's own indices
    unsigned count;
    InterfaceShading shading;
};
// A command's `count` indices (triangles) into `vertices` in runs of one shading, in their order.
void splitIntoRuns(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, ImVec2 whiteUv,
                   std::vector<InterfaceRun>& runs);

class ImGuiDrawer {
  public:
    // Needs a current OpenGL context and the current ImGui context with its fonts added: the font atlas
    // becomes a texture here, once.
    ImGuiDrawer();
    ~ImGuiDrawer();
    ImGuiDrawer(const ImGuiDrawer&) = delete;
    ImGuiDrawer& operator=(const ImGuiDrawer&) = delete;

    void draw(const ImDrawData& data);

  private:
    void upload(const ImDrawData& data);
    void pointAt(size_t firstVertex);
    void shadeAs(InterfaceShading shading);

    GlProgram program_;
    GlProgram fillProgram_;
    GLint projection_ = -1, fillProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint fontTexture_ = 0;
    // Both buffers only grow, in bytes; every list of a frame is uploaded into them once, one after another.
    size_t vertexCapacity_ = 0;
    size_t indexCapacity_ = 0;
    size_t pointedAt_ = 0; // the vertex the vertex array's inputs start at
    ImVec2 projectedFrom_{0.0f, 0.0f}, projectedSize_{0.0f, 0.0f}; // what the projection uniforms show
    std::vector<InterfaceRun> runs_;
    InterfaceShading shading_ = InterfaceShading::Glyphs; // the program and blending set now
};

} // namespace render
