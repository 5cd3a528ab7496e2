#pragma once
// Stepping a point toward a target, as the characters and the camera glide do every physics step.

#include "platform/core/Math.h"

namespace match {

// `current` moved toward `target` by at most `maxStep`, never past it.
inline platform::Vec3 moveTowards(platform::Vec3 current, platform::Vec3 target, float maxStep) {
    const platform::Vec3 offset = target - current;
    const float distance = glm::length(offset);
    if (distance <= maxStep || distance == 0.0f) return target;
    return current + offset / distance * maxStep;
}

} // namespace match
