/*
 * Turns pointer events into a per-frame state and converts between screen points and world space.
 * Events gather in the pending fields, and sample copies them over once a frame, so the state
 * stays the same for everything that reads it during that frame. The two camera conversions are
 * inverses of each other and share the same field of view and aspect, so a change to one must be
 * matched in the other.
 */
#include "platform/input/Pointer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Render.h"

namespace platform {

void Pointer::press(Vec2 screenPoint) {
    pendingDown_ = true;
    pendingHeld_ = true;
    pendingPosition_ = screenPoint;
    pendingPressPosition_ = screenPoint;
}

void Pointer::moveTo(Vec2 screenPoint) { pendingPosition_ = screenPoint; }

void Pointer::release(Vec2 screenPoint) {
    // A press and release between two samples still show as wentDown and wentUp together, with
    // held false, so a quick tap is not lost.
    pendingUp_ = true;
    pendingHeld_ = false;
    pendingPosition_ = screenPoint;
}

void Pointer::sample() {
    wentDown_ = pendingDown_;
    wentUp_ = pendingUp_;
    held_ = pendingHeld_;
    position_ = pendingPosition_;
    pressPosition_ = pendingPressPosition_;
    // Only the down and up marks last a single frame; the held flag and the positions carry over
    // until another event changes them.
    pendingDown_ = pendingUp_ = false;
}

namespace {

float tanHalfFov(const CameraView& view, Vec2 screenSize) {
    const float degrees =
        verticalFieldOfViewDegrees(view.fieldOfViewDegrees, view.fullWidthAspect, screenSize);
    // Half the height of the view at distance 1: a vertical field of 60 degrees gives tan(30),
    // about 0.577.
    return std::tan(glm::radians(degrees) * 0.5f);
}

// A minimised window reports no area; its points are taken as the screen's centre rather than as NaNs.
bool hasArea(Vec2 screenSize) { return screenSize.x > 0.0f && screenSize.y > 0.0f; }

} // namespace

CameraView viewOf(const Camera& camera) {
    const Transform& node = camera.gameObject().transform();
    return CameraView{node.position(), node.rotation(), camera.fieldOfViewDegrees(),
                      camera.fullWidthAspect()};
}

Ray screenPointToRay(const Camera& camera, Vec2 screenPoint, Vec2 screenSize) {
    return screenPointToRay(viewOf(camera), screenPoint, screenSize);
}

Ray screenPointToRay(const CameraView& view, Vec2 screenPoint, Vec2 screenSize) {
    if (!hasArea(screenSize)) return Ray{view.position, view.rotation * Vec3{0.0f, 0.0f, 1.0f}};
    const float aspect = screenSize.x / screenSize.y;
    const float t = tanHalfFov(view, screenSize);
    // Normalised device coordinates: x right, y up, both in [-1, 1].
    const float ndcX = screenPoint.x / screenSize.x * 2.0f - 1.0f;
    // Flipped because screen y grows downward: y = 0 gives 1 and the bottom edge gives -1.
    const float ndcY = 1.0f - screenPoint.y / screenSize.y * 2.0f;
    // On a 1080 by 1920 screen with t = 0.577, the top-right corner becomes about (0.325, 0.577,
    // 1).
    const Vec3 local{ndcX * t * aspect, ndcY * t, 1.0f};
    return Ray{view.position, glm::normalize(view.rotation * local)};
}

Vec3 worldToScreenPoint(const Camera& camera, Vec3 worldPoint, Vec2 screenSize) {
    return worldToScreenPoint(viewOf(camera), worldPoint, screenSize);
}

Vec3 worldToScreenPoint(const CameraView& view, Vec3 worldPoint, Vec2 screenSize) {
    const Vec3 local = glm::inverse(view.rotation) * (worldPoint - view.position);
    if (!hasArea(screenSize)) return Vec3{0.0f, 0.0f, local.z};
    const float aspect = screenSize.x / screenSize.y;
    const float t = tanHalfFov(view, screenSize);
    const float depth = local.z;
    // Avoids dividing by zero in the camera's own plane. Negative depths pass through, so points
    // behind the camera come out mirrored and callers must check z, which keeps the true depth.
    const float safeDepth = std::abs(depth) < 1e-6f ? 1e-6f : depth;
    const float ndcX = local.x / (safeDepth * t * aspect);
    const float ndcY = local.y / (safeDepth * t);
    return Vec3{(ndcX + 1.0f) * 0.5f * screenSize.x, (1.0f - ndcY) * 0.5f * screenSize.y, depth};
}

} // namespace platform
