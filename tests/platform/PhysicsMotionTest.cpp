// How bodies move: forces, gravity, mode switches, writing back through parents.
#include "platform/support/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace physics_test;

namespace {

// A case of the law that the change in velocity is force * step / mass. The first case gives 3500
// * 0.02 / 1 = 70, the second has twice the mass and gives 35, and the third has a force of length
// 50 and gives 50 * 0.01 / 0.5 = 1.
struct ForceCase {
    float mass;
    Vec3 force;
    float step;
};

class ForceLaw : public ::testing::TestWithParam<ForceCase> {};

} // namespace

TEST_P(ForceLaw, ChangesVelocityByForceTimesStepOverMassOnce) {
    const ForceCase c = GetParam();
    WorldSettings settings;
    settings.physicsStep = c.step;
    World world(settings);
    GameObject& object = world.createObject("Ball");
    Body& body = world.addComponent<Body>(object);
    body.setUseGravity(false);
    body.setMass(c.mass);
    world.addComponent<SphereVolume>(object);
    // One step passes before any force is given, so the change measured below comes from the force
    // alone, starting at rest.
    world.physics().step();

    body.addForce(c.force);
    EXPECT_EQ(body.velocity(), Vec3(0.0f)) << "a force waits for the next step";
    world.physics().step();
    const Vec3 expected = c.force * c.step / c.mass;
    // The tolerance is a thousandth of the expected speed: 0.07 at 70, but 0.001 at 1. A fixed one
    // would be too loose for the slow case or too tight for the fast one.
    EXPECT_NEAR(glm::length(body.velocity() - expected), 0.0f, 1e-3f * glm::length(expected));
    // The step updates the velocity first and moves the body with the new one, so the first case
    // has already gone 70 * 0.02 = 1.4 along z after a single step.
    EXPECT_NEAR(object.transform().position().z, expected.z * c.step, 1e-3f);

    world.physics().step();
    EXPECT_NEAR(glm::length(body.velocity() - expected), 0.0f, 1e-3f * glm::length(expected))
        << "the force acted once, not at every step";
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceLaw,
                         ::testing::Values(ForceCase{1.0f, {0.0f, 0.0f, 3500.0f}, 0.02f},
                                           ForceCase{2.0f, {0.0f, 0.0f, 3500.0f}, 0.02f},
                                           ForceCase{0.5f, {30.0f, 0.0f, 40.0f}, 0.01f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) {
                             // Test names must be unique and may hold no decimal point, so mass is
                             // given in tenths and step in milliseconds: the third case becomes
                             // Mass5TenthsStep10msSlanted.
                             const ForceCase& c = info.param;
                             return "Mass" + std::to_string(static_cast<int>(c.mass * 10)) + "Tenths" +
                                    "Step" + std::to_string(static_cast<int>(c.step * 1000)) + "ms" +
                                    (c.force.x != 0.0f ? "Slanted" : "Ahead");
                         });

TEST_F(PhysicsFixture, SetVelocityReplacesAndAForceAddsOnTop) {
    GameObject& object = ball({0.0f, 5.0f, 0.0f});
    Body& body = bodyOf(object);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(body.velocity(), Vec3(1.0f, 0.0f, 0.0f));
    steps(1);
    body.setVelocity({0.0f, 0.0f, 2.0f});
    // The force is added to the velocity set just before it, not to the one from the earlier step:
    // 2 + 50 * 0.02 = 3 along z for a mass of 1, and nothing is left of the old x speed.
    body.addForce({0.0f, 0.0f, 50.0f});
    steps(1);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-4f);
}

TEST_F(PhysicsFixture, GravityIsPerBody) {
    GameObject& falling = ball({0.0f, 50.0f, 0.0f}, 0.5f, true);
    GameObject& floating = ball({5.0f, 50.0f, 0.0f}, 0.5f, false);
    steps(10);
    EXPECT_NEAR(bodyOf(falling).velocity().y, -9.81f * 0.2f, 1e-3f);
    // Each step moves the ball by the velocity it has just reached, so the drops add up as 1 + 2 +
    // ... + 10 = 55 times 9.81 * 0.02 * 0.02. That is 0.216 in all and leaves the ball near
    // 49.784.
    EXPECT_NEAR(falling.transform().position().y, 50.0f - 9.81f * 0.02f * 0.02f * 55.0f, 1e-3f);
    EXPECT_EQ(bodyOf(floating).velocity(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(floating.transform().position().y, 50.0f);

    // Switching gravity off stops the acceleration only. The speed reached so far stays, and the
    // checks allow for no damping.
    bodyOf(falling).setUseGravity(false);
    const float speed = bodyOf(falling).velocity().y;
    steps(5);
    EXPECT_NEAR(bodyOf(falling).velocity().y, speed, 1e-4f) << "without gravity it keeps its speed";
}

TEST_F(PhysicsFixture, KinematicBodyIsMovedOnlyByItsTransform) {
    GameObject& object = ball({0.0f, 5.0f, 0.0f}, 0.5f, true);
    Body& body = bodyOf(object);
    body.setVelocity({0.0f, 0.0f, 10.0f});
    steps(3);
    // Makes sure there is speed to lose, otherwise the zero velocity expected below would prove
    // nothing.
    ASSERT_GT(glm::length(body.velocity()), 1.0f);

    body.setKinematic(true);
    // The velocity is cleared by the switch itself, before another step runs.
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    const Vec3 held = object.transform().position();
    steps(10);
    EXPECT_EQ(object.transform().position(), held) << "neither gravity nor its old speed move it";
    // A place set from outside must survive the step: the simulation takes it over and does not
    // write its own older place back.
    object.transform().setPosition({3.0f, 4.0f, 5.0f});
    steps(1);
    EXPECT_EQ(object.transform().position(), Vec3(3.0f, 4.0f, 5.0f));
}

// The ball's release: held kinematic in a hand, turned toward a target, freed, pushed once.
TEST_F(PhysicsFixture, ReleasedFromAHandItFliesFromTheHandAtRest) {
    GameObject& holder = world.createObject("Holder");
    holder.transform().setPosition({2.0f, 0.0f, 0.0f});
    // The quarter turn makes the holder's axes differ from the world's, so a throw that wrongly
    // used the hand's directions would show up in the x and z checks at the end.
    holder.transform().setRotation(rotationFromEulerDegrees({0.0f, 90.0f, 0.0f}));
    GameObject& hand = world.createObject("Hand", &holder);
    hand.transform().setLocalPosition({0.0f, 1.5f, 0.5f});
    GameObject& object = ball({0.0f, 0.0f, 0.0f});
    Body& body = bodyOf(object);
    body.setKinematic(true);
    object.transform().setParent(&hand.transform(), false);
    steps(5);
    // A whole unit within one step of 0.02 s is a speed of 50. If the freed ball inherited it, the
    // velocity checks below would be far off.
    holder.transform().translate({0.0f, 0.0f, 1.0f});
    steps(1);

    const Vec3 release = object.transform().position();
    // The ball is aimed while it still hangs on the hand, at a point straight ahead along world z.
    // Its forward direction must come out as world z despite the turned parents, and must stay so
    // when the parent is taken away.
    object.transform().lookAt(release + Vec3(0.0f, 0.0f, 10.0f));
    body.setUseGravity(true);
    body.setKinematic(false);
    object.transform().setParent(nullptr);
    // The body has to be dynamic before it is pushed, so the force comes after the switch. With a
    // mass of 1 it gives 3500 * 0.02 = 70, and gravity touches only y, which is not checked.
    body.addForce(object.transform().forward() * 3500.0f);
    steps(1);
    EXPECT_NEAR(body.velocity().z, 70.0f, 0.01f) << "the hand's motion adds nothing to the throw";
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(object.transform().position().z, release.z + 70.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(object.transform().position().x, release.x, 1e-3f);
}

TEST_F(PhysicsFixture, DynamicBodyWritesItsWorldPlaceBackUnderAParent) {
    GameObject& parent = world.createObject("Parent");
    parent.transform().setPosition({10.0f, 2.0f, -3.0f});
    parent.transform().setRotation(rotationFromEulerDegrees({0.0f, 90.0f, 0.0f}));
    // Offset, turn and scale together make local and world values differ on purpose: a world place
    // written back as a local one would land somewhere else, and a step along world z would go
    // along another axis at another length.
    parent.transform().setLocalScale(Vec3(2.0f));
    GameObject& object = ball({0.0f, 0.0f, 0.0f});
    object.transform().setParent(&parent.transform(), false);
    object.transform().setLocalPosition({1.0f, 5.0f, 0.0f});
    const Vec3 start = object.transform().position();
    Body& body = bodyOf(object);
    // Velocity is in world space, so ten steps must move the ball by 5 * 0.2 = 1 along world z,
    // whatever the parent's turn and scale.
    body.setVelocity({0.0f, 0.0f, 5.0f});
    steps(10);
    const Vec3 now = object.transform().position();
    EXPECT_NEAR(now.x, start.x, 1e-3f);
    EXPECT_NEAR(now.y, start.y, 1e-3f);
    EXPECT_NEAR(now.z, start.z + 5.0f * 0.2f, 1e-3f) << "the world place moves as the body does";
    EXPECT_EQ(object.transform().parent(), &parent.transform());

    // Placed by the game, the body carries on from there with its speed.
    object.transform().setPosition({0.0f, 20.0f, 0.0f});
    // One step at the kept speed of 5 adds 5 * 0.02 = 0.1 to the z of 0 that was just set.
    steps(1);
    EXPECT_NEAR(object.transform().position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(object.transform().position().z, 0.1f, 1e-3f);
}

TEST_F(PhysicsFixture, HiddenBodyTakesPartInNothingUntilShownAgain) {
    GameObject& ground = floor();
    GameObject& object = ball({0.0f, 3.0f, 0.0f}, 0.5f, true);
    object.setActive(false);
    steps(50);
    EXPECT_FLOAT_EQ(object.transform().position().y, 3.0f);
    EXPECT_TRUE(recorderOf(object).contacts.empty());
    // The ray comes straight down through the place where the ball hangs at height 3, so reaching
    // the floor shows that queries leave the ball out too.
    const auto hit = physics.raycast({{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ground) << "the ray passes where the hidden ball is";

    object.setActive(true);
    // Falling 2.5 units takes about 0.7 s. The 100 steps are 2 s, which leaves time to settle at
    // the radius of 0.5.
    steps(100);
    EXPECT_NEAR(object.transform().position().y, 0.5f, 0.05f) << "falls and comes to rest on the floor";
    EXPECT_FALSE(recorderOf(object).contacts.empty());
}

TEST_F(PhysicsFixture, CopiesOfATemplateTakePartWithTheSameSettings) {
    GameObject& original = world.createObject("Template");
    Body& body = world.addComponent<Body>(original);
    body.setKinematic(true);
    body.setMass(2.0f);
    body.setUseGravity(false);
    auto& sphere = world.addComponent<SphereVolume>(original);
    sphere.setRadius(0.7f);
    sphere.setCenter({0.0f, 0.5f, 0.0f});
    sphere.setBounciness(0.1f);
    original.setActive(false);

    GameObject& copy = world.instantiate(original, nullptr);
    copy.setActive(true);
    copy.transform().setPosition({0.0f, 0.0f, 5.0f});
    const Body& copiedBody = *copy.getComponent<Body>();
    const SphereVolume& copiedSphere = *copy.getComponent<SphereVolume>();
    EXPECT_TRUE(copiedBody.isKinematic());
    EXPECT_FALSE(copiedBody.usesGravity());
    EXPECT_FLOAT_EQ(copiedBody.mass(), 2.0f);
    EXPECT_FLOAT_EQ(copiedSphere.radius(), 0.7f);
    EXPECT_EQ(copiedSphere.center(), Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(copiedSphere.bounciness(), 0.1f);

    steps(1);
    const auto hit = physics.raycast({{0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &copy);
    // Depends on both copied values: the centre lifts the sphere onto the ray at height 0.5, and
    // the radius brings the hit forward to 5 - 0.7 = 4.3. Without the copied centre the hit would
    // be near 4.51.
    EXPECT_NEAR(hit->distance, 4.3f, 1e-3f);
}
