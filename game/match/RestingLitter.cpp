#include "game/match/RestingLitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// Per-frame calls reach only a shown object, so a gap in the frame numbers means it was hidden and has
// been shown again: a new knock-out.
void RestingLitter::onFrame(float dt) {
    const uint64_t frame = world().frameCount();
    if (frame != lastFrame_ + 1) startOver();
    lastFrame_ = frame;

    if (fade_ > 0.0f) {
        fade_ += dt;
        const float left = std::max(0.0f, 1.0f - fade_ / kFadeSeconds);
        transform().setLocalScale(platform::Vec3(left));
        if (left > 0.0f) return;
        startOver();
        gameObject().setActive(false);
        return;
    }
    const float speed = glm::length(body_.velocity());
    if (speed > kBounceSpeed) shown_ = 0.0f;
    still_ = speed < kRestSpeed ? still_ + dt : 0.0f;
    shown_ += dt;
    if (still_ >= kRestSeconds || shown_ >= kLongestSeconds) {
        body_.setKinematic(true); // it shrinks where it lies
        fade_ = dt > 0.0f ? dt : 1e-6f;
    }
}

void RestingLitter::startOver() {
    still_ = shown_ = fade_ = 0.0f;
    transform().setLocalScale(platform::Vec3(1.0f));
}
