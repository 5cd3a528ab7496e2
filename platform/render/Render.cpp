#include "platform/render/Render.h"

#include <cmath>

namespace platform {

float verticalFieldOfViewDegrees(float fieldOfViewDegrees, float fullWidthAspect, Vec2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return fieldOfViewDegrees;
    const float aspect = screenSize.x / screenSize.y;
    if (aspect >= fullWidthAspect) return fieldOfViewDegrees;
    const float halfTan = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f) * fullWidthAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

void ParticleEffect::play() {
    playing_ = true;
    ++playCount_;
}

void ParticleEffect::stop() { playing_ = false; }

} // namespace platform
