#pragma once
// The court drawn into a picture of its own, at most so many pixels, and stretched over the screen. Where
// every pixel is shaded in software (a browser without a GPU to use, as on SwiftShader) the court's cost
// grows with its pixels, and a phone's screen has three times the pixels per side of the reference layout;
// the interface is drawn over it afterwards at the screen's full size, so its texts stay sharp.

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"
#include "platform/core/Math.h"

namespace render {

class CourtTarget {
  public:
    // Needs a current OpenGL context. `maxPixels`: the most pixels the court's picture has; `samples`: its
    // multisampling (the screen's own framebuffer then needs none).
    CourtTarget(int maxPixels, int samples);
    ~CourtTarget();
    CourtTarget(const CourtTarget&) = delete;
    CourtTarget& operator=(const CourtTarget&) = delete;

    // Binds the court's picture for a screen of `screen` pixels (made again when that size changes) and
    // returns the picture's size: the screen's shape, scaled down to the budget and never up.
    platform::Vec2 begin(platform::Vec2 screen);
    // Resolves the picture; the screen's framebuffer is bound afterwards.
    void resolve();
    // Draws the resolved picture stretched over the whole screen (unless the interface is about to cover
    // it all); blending, depth test, scissor and face culling are left off.
    void stretch();

  private:
    void make(int screenWidth, int screenHeight);
    void release();

    int maxPixels_;
    int samples_;
    GlProgram stretch_;
    GLuint noVertices_ = 0; // the stretch's triangle is made in its shader; core OpenGL still needs one
    int screenWidth_ = 0, screenHeight_ = 0;
    int width_ = 0, height_ = 0;
    GLuint sampledFramebuffer_ = 0, sampledColor_ = 0, sampledDepth_ = 0;
    GLuint resolvedFramebuffer_ = 0, resolved_ = 0; // resolved_: the texture the screen is drawn from
};

} // namespace render
