#include "app/render/CourtTarget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace render {

namespace {

// One triangle that covers the screen, its corners made from the vertex's number (no vertex data); the
// picture's edges land on the screen's.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Vertices 0, 1 and 2 get the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3) on screen. The overhang is clipped, so vUv runs exactly from 0 to 1 across the visible
// part.
const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

} // namespace

CourtTarget::CourtTarget(int maxPixels, int samples)
    : maxPixels_(maxPixels), samples_(samples), stretch_(kStretchVertex, kStretchFragment) {
    // A program keeps its uniform values, so the sampler is pointed at texture unit 0 once here,
    // and end only has to bind the texture to that unit. The framebuffers wait for begin, which
    // knows the screen's size.
    stretch_.use();
    glUniform1i(stretch_.uniform("uPicture"), 0);
    glGenVertexArrays(1, &noVertices_);
}

CourtTarget::~CourtTarget() {
    release();
    glDeleteVertexArrays(1, &noVertices_);
}

// OpenGL ignores the name 0 when deleting, so this also works before anything was made. Setting
// the names back to 0 keeps a later call from deleting names that may have been given out again.
void CourtTarget::release() {
    glDeleteFramebuffers(1, &sampledFramebuffer_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    const GLuint buffers[] = {sampledColor_, sampledDepth_};
    glDeleteRenderbuffers(2, buffers);
    glDeleteTextures(1, &resolved_);
    sampledFramebuffer_ = resolvedFramebuffer_ = sampledColor_ = sampledDepth_ = resolved_ = 0;
}

void CourtTarget::make(int screenWidth, int screenHeight) {
    release();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    const double pixels = static_cast<double>(screenWidth) * static_cast<double>(screenHeight);
    // The budget limits the area, so each side shrinks by the square root of the ratio. With a
    // budget of 1,000,000 a screen of 2000 by 2000 gives sqrt(0.25) = 0.5 and a picture of 1000 by
    // 1000. Casting to int rounds down, so rounding does not exceed the budget; the lower limit of
    // 1 keeps a very narrow picture from losing a side.
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(maxPixels_) / pixels));
    width_ = std::max(1, static_cast<int>(screenWidth * scale));
    height_ = std::max(1, static_cast<int>(screenHeight * scale));

    glGenRenderbuffers(1, &sampledColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
    // The colour format must stay the same as the texture's below: OpenGL ES resolves samples only
    // between matching formats.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &sampledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &sampledFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sampledDepth_);

    // A multisampled picture resolves only into one of its own size: a texture, which is then drawn over
    // the screen (a stretching blit cost SwiftShader about as much as the court's own drawing).
    glGenTextures(1, &resolved_);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    // Linear filtering smooths the enlarged picture, and clamping keeps its borders from mixing
    // with the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_, 0);
    // Checked once per size, never per frame.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    if (!complete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the court's picture could not be made");
}

// The viewport is not touched here: the returned size is what the caller needs to set it for the
// picture.
platform::Vec2 CourtTarget::begin(platform::Vec2 screen) {
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    if (width != screenWidth_ || height != screenHeight_) make(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void CourtTarget::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples and the depth are not needed once resolved: a tiled GPU (a phone's) then never writes
    // them out to memory, which would be several times the picture's own bytes every frame.
    constexpr GLenum kSampled[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
#if defined(__EMSCRIPTEN__)
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, kSampled);
#else
    if (glInvalidateFramebuffer) glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, kSampled); // OpenGL 4.3
#endif
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
}

void CourtTarget::stretch() {
    // Every screen pixel is written once, as it is: nothing to blend, test or clip.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    stretch_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glBindVertexArray(noVertices_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace render
