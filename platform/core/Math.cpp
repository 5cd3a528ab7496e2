/*
 * Builds unit rotations for the engine's frame, from Euler angles or from a view direction.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace platform {

Quat rotationFromEulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, kUp);
    const Quat pitch = glm::angleAxis(r.x, kRight);
    const Quat roll = glm::angleAxis(r.z, kForward);
    return yaw * pitch * roll;
}

Quat rotationLookingAlong(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return identityRotation();
    const Vec3 z = forward / length;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight up or down: keep the world's +X as the right hand.
        x = glm::cross(kForward, z);
        // Reached when `forward` lies along the world's Z axis and `up` is parallel to it or zero.
        if (glm::length(x) < 1e-6f) x = kRight;
    }
    x = glm::normalize(x);
    // z and x are perpendicular unit vectors here, so y has unit length without being normalised.
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace platform
