/*
 * Computes colour contrast and a camera's vertical angle from plain values, and keeps the play
 * state and play count of particle effects.
 */
#include "platform/render/Render.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float relativeLuminance(Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(Color a, Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float verticalFieldOfViewDegrees(float fieldOfViewDegrees, float fullWidthAspect, Vec2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return fieldOfViewDegrees;
    const float aspect = screenSize.x / screenSize.y;
    if (aspect >= fullWidthAspect) return fieldOfViewDegrees;
    // The tangent of half the width is the vertical one times the aspect, so this factor keeps the
    // width: 60 degrees with a full-width aspect of 2 on a square screen gives 0.577 * 2 = 1.155,
    // about 98 degrees.
    const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f) * fullWidthAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

void ParticleEffect::play() {
    playing_ = true;
    ++playCount_;
}

void ParticleEffect::stop() { playing_ = false; }

} // namespace platform
