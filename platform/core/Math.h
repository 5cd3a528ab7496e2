#pragma once
// Vector types shared by the engine and the game. Left-handed frame: +Y up, +Z forward, +X right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw turns +Z toward +X).
Quat rotationFromEulerDegrees(Vec3 degrees);

// Rotation whose +Z points along `forward` with +Y kept as close to `up` as possible.
// A zero or vertical `forward` gives the closest valid rotation instead of NaNs.
Quat rotationLookingAlong(Vec3 forward, Vec3 up = kUp);

} // namespace platform
