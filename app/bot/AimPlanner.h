#pragma once
// The geometry of a home throw as the autoplay player works it out from what it sees: where the ball
// is, where the aim currently points, and where the chosen opponent stands. Angles are yaws in radians
// on the court's floor plane (0 along +Z, turning toward +X).

#include "platform/core/Math.h"

namespace bot {

// Yaw of the floor-plane direction from `from` to `to`.
float yawTowards(platform::Vec3 from, platform::Vec3 to);
// Unit floor-plane vectors of a yaw: straight ahead, and to its right.
platform::Vec3 yawForward(float yaw);
platform::Vec3 yawRight(float yaw);
// `angle` brought into (-pi, pi].
float wrapAngle(float angle);

// The aim point lies a fixed depth ahead along the aim's facing `aimYaw` and moves only sideways to it.
// How far it must move, along yawRight(aimYaw), for the line from the ball through it to point along
// `wantedYaw`. Positive: to the right.
float sidewaysCorrection(platform::Vec3 ball, platform::Vec3 aimPoint, float aimYaw, float wantedYaw);

// The drag's response: how far the aim point moved sideways for each unit the finger's floor point
// moved sideways. The mirrored drag makes it about -1; measured moves refine it, absurd ones are ignored.
class DragResponse {
  public:
    float gain() const { return gain_; }
    void observe(float fingerMove, float aimMove);
    // The finger move that should bring about `aimMove`, at most `limit` long.
    float fingerMoveFor(float aimMove, float limit) const;

  private:
    float gain_ = -1.0f;
    int contrary_ = 0; // readings in a row whose sign disagreed with gain_
};

} // namespace bot
