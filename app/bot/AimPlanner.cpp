#include "app/bot/AimPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bot {

float yawTowards(platform::Vec3 from, platform::Vec3 to) { return std::atan2(to.x - from.x, to.z - from.z); }

platform::Vec3 yawForward(float yaw) { return {std::sin(yaw), 0.0f, std::cos(yaw)}; }

platform::Vec3 yawRight(float yaw) { return {std::cos(yaw), 0.0f, -std::sin(yaw)}; }

float wrapAngle(float angle) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (angle > pi)
        angle -= 2.0f * pi;
    while (angle <= -pi)
        angle += 2.0f * pi;
    return angle;
}

float sidewaysCorrection(platform::Vec3 ball, platform::Vec3 aimPoint, float aimYaw, float wantedYaw) {
    // Beyond this the wanted direction runs almost along the aim's line and no sideways move reaches it.
    constexpr float kWidestTurn = 1.4f;
    const platform::Vec3 flat{aimPoint.x - ball.x, 0.0f, aimPoint.z - ball.z};
    const float ahead = std::max(glm::dot(flat, yawForward(aimYaw)), 0.5f);
    const float turn = std::clamp(wrapAngle(wantedYaw - aimYaw), -kWidestTurn, kWidestTurn);
    return ahead * std::tan(turn) - glm::dot(flat, yawRight(aimYaw));
}

void DragResponse::observe(float fingerMove, float aimMove) {
    // Tiny moves say more about rounding than about the drag; a ray that hit a character instead of the
    // floor gives a wild ratio once, so only a second contrary reading in a row turns the direction.
    if (std::abs(fingerMove) < 0.05f) return;
    const float measured = aimMove / fingerMove;
    if (std::abs(measured) < 0.2f || std::abs(measured) > 5.0f) return;
    if ((measured < 0.0f) != (gain_ < 0.0f)) {
        if (++contrary_ < 2) return;
        gain_ = measured;
        contrary_ = 0;
        return;
    }
    contrary_ = 0;
    gain_ = 0.5f * gain_ + 0.5f * measured;
}

float DragResponse::fingerMoveFor(float aimMove, float limit) const {
    return std::clamp(aimMove / gain_, -limit, limit);
}

} // namespace bot
