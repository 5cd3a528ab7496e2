#pragma once
// Draws a finished Dear ImGui frame (its draw data) with OpenGL, over the court already drawn.
//
// It sets each piece of state it needs and asks the driver for none: a state query waits for the GPU to
// finish what it was given, which in a browser drawing in software costs more than the whole interface.
// The court's renderer sets its own state at the start of every frame, so nothing is restored afterwards
// except the scissor test, which would also clip the next frame's clear.
//
// Each command is one blended draw through the font atlas, glyphs and fills alike (Dear ImGui's fills point
// at the atlas's white texel): a phone's GPU blends almost for free, while every WebGL call costs the
// page's thread its own validation and a trip to the GPU process. What a screen-filling opaque fill hides is
// not drawn at all (see lastScreenCover).

#include <array>
#include <cstddef>
#include <optional>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"

#include <imgui.h>

namespace render {

// The last fill of a frame's interface that is opaque and covers the whole display (a screen-filling shade):
// everything drawn before it, the court included, is hidden by it and need not be drawn. `index`: of the
// command's own indices, where the fill's six begin.
struct InterfaceCover {
    int list = 0;
    int command = 0;
    unsigned index = 0;
};
std::optional<InterfaceCover> lastScreenCover(const ImDrawData& data, ImVec2 whiteUv);

class ImGuiDrawer {
  public:
    // Needs a current OpenGL context and the current ImGui context with its fonts added: the font atlas
    // becomes a texture here, once.
    ImGuiDrawer();
    ~ImGuiDrawer();
    ImGuiDrawer(const ImGuiDrawer&) = delete;
    ImGuiDrawer& operator=(const ImGuiDrawer&) = delete;

    // Draws the frame's lists; from `cover` on only, when given (see lastScreenCover).
    void draw(const ImDrawData& data, std::optional<InterfaceCover> cover = std::nullopt);

  private:
    void upload(const ImDrawData& data);
    void pointAt(size_t firstVertex);

    GlProgram program_;
    GLint projection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint fontTexture_ = 0;
    // Both buffers only grow, in bytes; every list of a frame is uploaded into them once, one after another.
    size_t vertexCapacity_ = 0;
    size_t indexCapacity_ = 0;
    size_t pointedAt_ = 0; // the vertex the vertex array's inputs start at
    ImVec2 projectedFrom_{0.0f, 0.0f}, projectedSize_{0.0f, 0.0f}; // what the projection uniform shows
    std::array<GLint, 4> scissor_{}; // the clip rectangle set in this frame (none yet: all zero)
};

} // namespace render
