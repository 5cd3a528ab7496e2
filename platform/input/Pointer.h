#pragma once
// The primary pointer (mouse button 0 or the first touch) as the game sees it in one frame.
// Screen points are in pixels, origin at the top-left corner, +y downward.

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace platform {

class Camera;

class Pointer {
  public:
    // Front end (or test, or bot): events between frames, collected until the next sample.
    void press(Vec2 screenPoint);
    void moveTo(Vec2 screenPoint);
    void release(Vec2 screenPoint);
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // Engine, at the start of each frame: this frame's state becomes the collected events.
    void sample();

    bool wentDown() const { return wentDown_; } // pressed during this frame
    bool wentUp() const { return wentUp_; }     // released during this frame
    bool isHeld() const { return held_; }
    Vec2 position() const { return position_; }
    Vec2 pressPosition() const { return pressPosition_; } // where the last press began
    Vec2 screenSize() const { return screenSize_; }

  private:
    bool pendingDown_ = false, pendingUp_ = false;
    bool wentDown_ = false, wentUp_ = false, held_ = false, pendingHeld_ = false;
    Vec2 pendingPosition_{0.0f}, position_{0.0f}, pressPosition_{0.0f}, pendingPressPosition_{0.0f};
    Vec2 screenSize_{1080.0f, 1920.0f};
};

// Where a camera stood and how it looked at one moment, kept to cast rays as it saw the screen then.
struct CameraView {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    float fieldOfViewDegrees = 60.0f; // as Camera's: vertical, on a screen at least fullWidthAspect wide
    float fullWidthAspect = 0.0f;
};
CameraView viewOf(const Camera& camera); // the camera as it is now

// The ray from the camera through a screen point (perspective, the camera's vertical field of view).
Ray screenPointToRay(const Camera& camera, Vec2 screenPoint, Vec2 screenSize);
Ray screenPointToRay(const CameraView& view, Vec2 screenPoint, Vec2 screenSize);
// Where a world point lands on the screen; z is the distance in front of the camera (negative: behind).
Vec3 worldToScreenPoint(const Camera& camera, Vec3 worldPoint, Vec2 screenSize);
Vec3 worldToScreenPoint(const CameraView& view, Vec3 worldPoint, Vec2 screenSize);

} // namespace platform
