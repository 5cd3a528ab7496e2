#include "app/render/ImGuiDrawer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace render {

namespace {

// Shared by both programs. The three locations must match the attribute numbers in pointAt; the
// fill program simply leaves vUv unread.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
// The only texture is the font atlas, kept as coverage alone: white glyphs at the vertex colour.
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

// ImGui can be configured for 16 or 32 bit indices, and the draw calls must name the same width as
// the uploaded data.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// Six indices that draw a plain rectangle as Dear ImGui writes one (corners in turn from the top left, two
// triangles), opaque and without the font, over the whole of `cover`.
bool coversWithOneFill(const ImDrawVert* vertices, const ImDrawIdx* six, ImVec2 whiteUv, ImVec2 min,
                       ImVec2 max) {
    const ImDrawIdx a = six[0];
    if (six[1] != a + 1 || six[2] != a + 2 || six[3] != a || six[4] != a + 2 || six[5] != a + 3) return false;
    for (int k = 0; k < 4; ++k) {
        const ImDrawVert& v = vertices[a + k];
        if (v.uv.x != whiteUv.x || v.uv.y != whiteUv.y || (v.col & IM_COL32_A_MASK) != IM_COL32_A_MASK)
            return false;
    }
    const ImVec2 topLeft = vertices[a].pos, bottomRight = vertices[a + 2].pos;
    return vertices[a + 1].pos.x == bottomRight.x && vertices[a + 1].pos.y == topLeft.y &&
           vertices[a + 3].pos.x == topLeft.x && vertices[a + 3].pos.y == bottomRight.y &&
           topLeft.x <= min.x && topLeft.y <= min.y && bottomRight.x >= max.x && bottomRight.y >= max.y;
}

} // namespace

std::optional<InterfaceCover> lastScreenCover(const ImDrawData& data, ImVec2 whiteUv) {
    const ImVec2 min = data.DisplayPos;
    const ImVec2 max(min.x + data.DisplaySize.x, min.y + data.DisplaySize.y);
    for (int n = data.CmdListsCount - 1; n >= 0; --n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (int c = list.CmdBuffer.Size - 1; c >= 0; --c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            const ImVec4 clip = command.ClipRect;
            if (command.ElemCount < 6 || clip.x > min.x || clip.y > min.y || clip.z < max.x || clip.w < max.y)
                continue;
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
            for (unsigned at = command.ElemCount - 6;; at -= 3) {
                if (coversWithOneFill(vertices, indices + at, whiteUv, min, max))
                    return InterfaceCover{n, c, at};
                if (at < 3) break;
            }
        }
    }
    return std::nullopt;
}

ImGuiDrawer::ImGuiDrawer() : program_(kVertex, kFragment), projection_(program_.uniform("uProjection")) {
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_); // kept by the vertex array
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    pointAt(0);
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // One byte a texel, as the atlas is baked: widening it to white RGBA would cost a pass over it at
    // every start and four times the upload.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0); // SDL may leave its own row length set
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    io.BackendRendererName = "dodgeball";
    // Meshes of more than 65,536 vertices (a screen full of text) are drawn in parts: see pointAt.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

// Both the ImGui context and the OpenGL context must still be current here.
ImGuiDrawer::~ImGuiDrawer() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->SetTexID(nullptr);
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// OpenGL ES 3.0 has no draw with a base vertex, so the inputs themselves are moved to where a part of the
// mesh starts (the vertex buffer must be bound).
void ImGuiDrawer::pointAt(size_t firstVertex) {
    pointedAt_ = firstVertex;
    // With a 20-byte vertex, starting at vertex 100 puts the positions at byte 2000, the texture
    // coordinates at 2008 and the colours at 2016.
    const size_t base = firstVertex * sizeof(ImDrawVert);
    const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr GLsizei stride = sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

// All the frame's lists in one pair of buffers, each list after the one before, so that no list overwrites
// what an earlier draw of the same frame still reads.
void ImGuiDrawer::upload(const ImDrawData& data) {
    const size_t vertexBytes = static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert);
    const size_t indexBytes = static_cast<size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx);
    // At least doubling keeps reallocations rare: a capacity of 1000 bytes grows to 2000 for a
    // need of 1100, but to 5000 for a need of 5000. The old contents are lost, which is harmless
    // because every list is written again below.
    if (vertexBytes > vertexCapacity_) {
        vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
        // The element buffer target belongs to the bound vertex array, so draw() binds that before
        // calling upload.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    size_t vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const size_t listVertexBytes = static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        const size_t listIndexBytes = static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt),
                        static_cast<GLsizeiptr>(listVertexBytes), list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt),
                        static_cast<GLsizeiptr>(listIndexBytes), list.IdxBuffer.Data);
        vertexAt += listVertexBytes;
        indexAt += listIndexBytes;
    }
}

void ImGuiDrawer::draw(const ImDrawData& data, std::optional<InterfaceCover> cover) {
    const float width = data.DisplaySize.x * data.FramebufferScale.x;
    const float height = data.DisplaySize.y * data.FramebufferScale.y;
    if (width <= 0.0f || height <= 0.0f || data.TotalIdxCount == 0) return;

    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    scissor_ = {};
    program_.use();
    if (data.DisplayPos.x != projectedFrom_.x || data.DisplayPos.y != projectedFrom_.y ||
        data.DisplaySize.x != projectedSize_.x || data.DisplaySize.y != projectedSize_.y) {
        projectedFrom_ = data.DisplayPos;
        projectedSize_ = data.DisplaySize;
        // Interface pixels, y down, onto the screen's -1..1.
        const float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
        const float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
        const float projection[16] = {
            2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
            0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
            0.0f,           1.0f};
        glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    upload(data);

    GLuint boundTexture = 0;
    size_t listVertex = 0, listIndex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            // What a screen-filling fill hides is not drawn: the fill itself gives every pixel its colour.
            unsigned skipped = 0;
            if (cover && (n < cover->list || (n == cover->list && c < cover->command))) continue;
            if (cover && n == cover->list && c == cover->command) skipped = cover->index;
            // The clip rectangle in framebuffer pixels, y up.
            const float x0 = (command.ClipRect.x - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y0 = (command.ClipRect.y - data.DisplayPos.y) * data.FramebufferScale.y;
            const float x1 = (command.ClipRect.z - data.DisplayPos.x) * data.FramebufferScale.x;
            const float y1 = (command.ClipRect.w - data.DisplayPos.y) * data.FramebufferScale.y;
            if (x1 <= x0 || y1 <= y0 || command.ElemCount == 0) continue;
            // Most commands of a screen share one clip rectangle.
            const std::array<GLint, 4> scissor = {static_cast<GLint>(x0), static_cast<GLint>(height - y1),
                                                  static_cast<GLsizei>(x1 - x0),
                                                  static_cast<GLsizei>(y1 - y0)};
            if (scissor != scissor_) {
                scissor_ = scissor;
                glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
            }
            const auto texture = static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID()));
            if (texture != boundTexture) {
                boundTexture = texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            if (const size_t first = listVertex + command.VtxOffset; first != pointedAt_) pointAt(first);
            const size_t firstIndex = listIndex + command.IdxOffset + skipped;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount - skipped), kIndexType,
                           reinterpret_cast<const void*>(firstIndex * sizeof(ImDrawIdx)));
        }
        listVertex += static_cast<size_t>(list.VtxBuffer.Size);
        listIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }
    glDisable(GL_SCISSOR_TEST);
    // Whatever is drawn next binds its own vertex array; none may change this one's inputs by accident.
    glBindVertexArray(0);
}

} // namespace render
