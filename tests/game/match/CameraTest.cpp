// The camera glide as numbers: the ease factor's ramp, each part's step and stop threshold, and the yaw
// that is only applied while it grows. Steps are run one by one, between frames.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

class CameraGlide : public MatchTest {
  protected:
    CamController& cam = *s.camera;
    void step() { cam.onPhysicsStep(game.world().physicsStep()); }
    // Everything at rest: each target where its part already is.
    void settle() {
        cam.CamPlayerPos->setPosition(cam.transform().position());
        cam.CentrTarget->setPosition(cam.Centr->position());
        cam.ControllerTarget->setPosition(cam.CameraTarget->position());
        cam.Yzn = cam.Y;
    }
};

TEST_F(CameraGlide, EaseFactorRampsFromZeroToItsCeiling) {
    settle();
    cam.SpeedKof = 0.1f;
    cam.SpeedKofValueSpeed = 0.005f;
    cam.SpeedKofValue = 0.0f;
    step();
    EXPECT_FLOAT_EQ(cam.SpeedKofValue, 0.005f);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(cam.SpeedKofValue, 0.1f, 0.0051f);
    step();
    EXPECT_LE(cam.SpeedKofValue, 0.1f);
    cam.SpeedKof = 0.05f; // lowered: the factor drops to it in one step
    step();
    EXPECT_FLOAT_EQ(cam.SpeedKofValue, 0.05f);
}

TEST_F(CameraGlide, FirstStepAfterAChangeCoversTheRampsFraction) {
    settle();
    cam.SpeedKof = 0.1f;
    cam.SpeedKofValueSpeed = 0.005f;
    cam.SpeedKofValue = 0.0f;
    const platform::Vec3 rig = cam.transform().position();
    cam.CamPlayerPos->setPosition(rig + platform::Vec3(10.0f, 0.0f, 0.0f));
    cam.Yzn = cam.Y + 100.0f;
    const float yaw = cam.Y;
    step();
    EXPECT_NEAR(cam.transform().position().x - rig.x, 0.05f, 1e-4f);
    EXPECT_NEAR(cam.SpeedY, 0.005f * 100.0f / 2.5f, 1e-4f);
    EXPECT_NEAR(cam.Y, yaw + 0.2f, 1e-4f);
}

struct ThresholdCase {
    const char* part;
    float distance; // from the part to its target
    bool moves;     // with the factor at 0.1
};

class CameraThreshold : public CameraGlide, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(CameraThreshold, PartStopsOnceItsStepWouldBeTiny) {
    const ThresholdCase c = GetParam();
    settle();
    cam.SpeedKof = 0.1f;
    cam.SpeedKofValue = 0.1f;
    const std::string part = c.part;
    platform::Transform& mover = part == "dolly" ? *cam.CameraTarget
                                 : part == "rig" ? cam.transform()
                                                 : *cam.Centr;
    platform::Transform& target = part == "dolly" ? *cam.ControllerTarget
                                  : part == "rig" ? *cam.CamPlayerPos
                                                  : *cam.CentrTarget;
    const platform::Vec3 before = mover.position();
    target.setPosition(before + platform::Vec3(0.0f, 0.0f, c.distance));
    step();
    EXPECT_EQ(mover.position() != before, c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraThreshold,
    ::testing::Values(ThresholdCase{"dolly", 0.29f, false}, ThresholdCase{"dolly", 0.31f, true},
                      ThresholdCase{"rig", 0.009f, false}, ThresholdCase{"rig", 0.011f, true},
                      ThresholdCase{"look-at", 0.009f, false}, ThresholdCase{"look-at", 0.011f, true}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) {
        std::string part = info.param.part;
        std::erase(part, '-');
        return part + (info.param.moves ? "Moves" : "Stays");
    });

TEST_F(CameraGlide, VictoryTurnRestsJustShortAndAShrinkingYawIsNotApplied) {
    settle();
    cam.SpeedKof = 0.1f;
    cam.SpeedKofValue = 0.1f;
    cam.Y = 0.0f;
    cam.Yzn = 180.0f;
    for (int i = 0; i < 400; ++i)
        step();
    const float appliedYaw =
        glm::degrees(std::atan2(cam.transform().forward().x, cam.transform().forward().z));
    EXPECT_LT(std::abs(appliedYaw), 180.0f);
    EXPECT_GT(std::abs(appliedYaw), 179.0f);
    EXPECT_GE(180.0f - std::abs(appliedYaw), 0.0f);
    EXPECT_LE(180.0f - std::abs(appliedYaw), 0.1f / 0.1f + 1e-3f) << "stops within 0.1 / k degrees";

    const platform::Quat turned = cam.transform().rotation();
    cam.Yzn = 0.0f; // back down: Y follows, the rig does not turn
    for (int i = 0; i < 50; ++i)
        step();
    EXPECT_LT(cam.Y, 100.0f);
    EXPECT_GT(std::abs(glm::dot(cam.transform().rotation(), turned)), 0.99999f);
}

TEST_F(CameraGlide, CameraLooksAtTheLookAtPoint) {
    settle();
    cam.SpeedKofValue = 0.1f;
    // Moved by a cut, so the camera cannot already be looking there.
    cam.Centr->setPosition(cam.Centr->position() + platform::Vec3(6.0f, -2.0f, 3.0f));
    cam.CentrTarget->setPosition(cam.Centr->position());
    step();
    const platform::Transform& lens = cam.MainCamera->transform();
    const platform::Vec3 toCentre = glm::normalize(cam.Centr->position() - lens.position());
    EXPECT_GT(glm::dot(lens.forward(), toCentre), 0.9999f);
}

// In play: after a hand-off to home slot 2 the rig glides to that slot's camera anchor.
TEST_F(CameraGlide, GlidesToTheNewHolder) {
    readyStanding();
    game.random().scriptInts({2});
    ball.Team = std::string(team::Enemy);
    ball.ChooseHand();
    const platform::Vec3 anchor = ball.CameraPosBox[2]->position();
    const float start = glm::distance(cam.transform().position(), anchor);
    ASSERT_GT(start, 0.5f);
    game.advanceSeconds(0.2);
    const float early = glm::distance(cam.transform().position(), anchor);
    EXPECT_LT(early, start);
    EXPECT_GT(early, start * 0.5f) << "it starts softly";
    game.advanceSeconds(3.0);
    EXPECT_LT(glm::distance(cam.transform().position(), anchor), 0.05f);
}

} // namespace
