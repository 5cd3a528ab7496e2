// The autoplay player's throw geometry: the directions it reads off the court and the sideways move of
// the aim point that turns a throw onto an opponent.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/bot/AimPlanner.h"

namespace {

using platform::Vec3;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(AimPlanner, YawsFollowTheCourtsFrame) {
    // +Z (toward the opponents) is yaw 0, and a yaw turns +Z toward +X.
    EXPECT_NEAR(bot::yawTowards({0, 0, 0}, {0, 5, 10}), 0.0f, 1e-6f);
    EXPECT_NEAR(bot::yawTowards({0, 0, 0}, {3, 0, 0}), kPi / 2, 1e-6f);
    EXPECT_NEAR(bot::yawTowards({1, 0, 1}, {0, 0, 0}), -3 * kPi / 4, 1e-6f);
    const Vec3 right = bot::yawRight(0.3f), ahead = bot::yawForward(0.3f);
    EXPECT_NEAR(glm::dot(right, ahead), 0.0f, 1e-6f);
    // Right of straight ahead is +X.
    EXPECT_NEAR(bot::yawRight(0.0f).x, 1.0f, 1e-6f);
    EXPECT_NEAR(bot::wrapAngle(3 * kPi), kPi, 1e-5f);
    EXPECT_NEAR(bot::wrapAngle(-1.5f * kPi), 0.5f * kPi, 1e-5f);
}

TEST(AimPlanner, CorrectionPutsTheAimPointOnTheWantedLine) {
    struct Case {
        const char* what;
        Vec3 ball, aim;
        float aimYaw, wantedYaw;
    };
    const Case cases[] = {
        {"straight aim, opponent to the right", {0, 1, -7}, {0, 0.8f, 23}, 0.0f, 0.2f},
        {"straight aim, opponent to the left", {0, 1, -7}, {0, 0.8f, 23}, 0.0f, -0.35f},
        {"already to the right, wanted left", {2, 1, -6}, {6, 0.8f, 23}, 0.05f, -0.1f},
        {"turned aim facing", {-3.5f, 1, -6.5f}, {-1, 0.8f, 23}, 0.12f, 0.3f},
    };
    for (const Case& c : cases) {
        const float move = bot::sidewaysCorrection(c.ball, c.aim, c.aimYaw, c.wantedYaw);
        const Vec3 moved = c.aim + bot::yawRight(c.aimYaw) * move;
        EXPECT_NEAR(bot::yawTowards(c.ball, moved), c.wantedYaw, 1e-3f) << c.what;
        // The aim point moves only sideways: its depth along the facing stays.
        EXPECT_NEAR(glm::dot(moved - c.aim, bot::yawForward(c.aimYaw)), 0.0f, 1e-4f) << c.what;
    }
    // Already on the line: nothing to move.
    EXPECT_NEAR(bot::sidewaysCorrection({0, 1, -7}, {0, 1, 23}, 0.0f, 0.0f), 0.0f, 1e-5f);
}

TEST(AimPlanner, DragResponseLearnsTheMirroredDragAndIgnoresWildReadings) {
    bot::DragResponse response;
    EXPECT_FLOAT_EQ(response.gain(), -1.0f);
    // To move the aim 0.5 to the right, the finger goes 0.5 to the left; long moves are cut.
    EXPECT_FLOAT_EQ(response.fingerMoveFor(0.5f, 2.0f), -0.5f);
    EXPECT_FLOAT_EQ(response.fingerMoveFor(9.0f, 2.0f), -2.0f);

    response.observe(1.0f, -2.0f); // the drag moves the aim twice as far
    EXPECT_LT(response.gain(), -1.2f);
    const float learned = response.gain();
    response.observe(0.01f, 5.0f); // a jitter says nothing
    response.observe(1.0f, 40.0f); // a ray that hit a character once
    response.observe(1.0f, 0.0f);  // a press that was not taken
    EXPECT_FLOAT_EQ(response.gain(), learned);

    // A drag that is not mirrored after all shows it again and again; then the direction turns.
    response.observe(1.0f, 1.0f);
    EXPECT_LT(response.gain(), 0.0f);
    response.observe(1.0f, 1.0f);
    EXPECT_GT(response.gain(), 0.0f);
}

} // namespace
