#include "app/render/CourtTarget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace render {

CourtTarget::CourtTarget(int maxPixels, int samples) : maxPixels_(maxPixels), samples_(samples) {}

CourtTarget::~CourtTarget() { release(); }

void CourtTarget::release() {
    glDeleteFramebuffers(1, &sampledFramebuffer_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    const GLuint buffers[] = {sampledColor_, sampledDepth_, resolvedColor_};
    glDeleteRenderbuffers(3, buffers);
    sampledFramebuffer_ = resolvedFramebuffer_ = sampledColor_ = sampledDepth_ = resolvedColor_ = 0;
}

void CourtTarget::make(int screenWidth, int screenHeight) {
    release();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    const double pixels = static_cast<double>(screenWidth) * static_cast<double>(screenHeight);
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(maxPixels_) / pixels));
    width_ = std::max(1, static_cast<int>(screenWidth * scale));
    height_ = std::max(1, static_cast<int>(screenHeight * scale));

    glGenRenderbuffers(1, &sampledColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &sampledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &sampledFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sampledDepth_);

    // A multisampled picture resolves only into one of its own size; that one is then stretched.
    glGenRenderbuffers(1, &resolvedColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
    // Checked once per size, never per frame.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    if (!complete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the court's picture could not be made");
}

platform::Vec2 CourtTarget::begin(platform::Vec2 screen) {
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    if (width != screenWidth_ || height != screenHeight_) make(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void CourtTarget::end() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace render
