// Contact-begin: who hears it, when, how often, and what it says.
#include "platform/support/PhysicsFixture.h"

using namespace physics_test;

namespace {

// The parameter is the force along +z, so one test body covers slow and very fast throws.
class FastBall : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

} // namespace

// Thrown as the game throws: one force in continuous-force mode, however fast that makes it.
TEST_P(FastBall, HitsAKinematicCapsuleOnceAndBothHearIt) {
    GameObject& enemy = character({0.0f, 0.0f, 8.0f}, 0.35f);
    GameObject& thrown = ball({0.0f, 1.2f, 0.0f});
    bodyOf(thrown).addForce({0.0f, 0.0f, GetParam()});
    // A copy, not a reference, so that the position before the steps can be compared with the one
    // after.
    const Vec3 standing = enemy.transform().position();
    steps(100);

    const auto& ballHeard = recorderOf(thrown).contacts;
    const auto& enemyHeard = recorderOf(enemy).contacts;
    // The sizes are asserted rather than expected, because the lines below index the first element
    // and an empty list would be read out of bounds.
    ASSERT_EQ(ballHeard.size(), 1u);
    ASSERT_EQ(enemyHeard.size(), 1u);
    EXPECT_EQ(ballHeard[0].other, &enemy);
    EXPECT_EQ(ballHeard[0].other->tag(), "Enemy");
    EXPECT_EQ(ballHeard[0].otherBody, &bodyOf(enemy));
    EXPECT_EQ(ballHeard[0].otherVolume, enemy.getComponent<CapsuleVolume>());
    EXPECT_EQ(ballHeard[0].volume, &sphereOf(thrown));
    EXPECT_EQ(enemyHeard[0].other, &thrown);
    EXPECT_EQ(enemyHeard[0].otherVolume, &sphereOf(thrown));
    EXPECT_NEAR(ballHeard[0].point.z, 8.0f - 0.35f, 0.1f) << "touches at the capsule's front";
    EXPECT_LT(thrown.transform().position().z, 8.0f) << "bounced off, never passed through";
    EXPECT_EQ(enemy.transform().position(), standing) << "a kinematic body is never pushed";
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBall, ::testing::Values(250.0f, 3500.0f, 20000.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // cast drops the decimal point: 250.0f becomes Force250.
                             return "Force" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(PhysicsFixture, TouchingForManyStepsReportsOnceAndAgainAfterParting) {
    GameObject& ground = floor();
    // With no bounce on either side the ball stays down; a small hop would end the touch and
    // report a second contact.
    ground.getComponent<BoxVolume>()->setBounciness(0.0f);
    GameObject& resting = ball({0.0f, 0.5f, 0.0f}, 0.5f, true);
    sphereOf(resting).setBounciness(0.0f);
    steps(100);
    EXPECT_EQ(recorderOf(resting).contacts.size(), 1u);
    EXPECT_EQ(recorderOf(ground).contacts.size(), 1u);
    EXPECT_EQ(recorderOf(ground).contacts[0].otherBody, &bodyOf(resting));
    EXPECT_EQ(recorderOf(resting).contacts[0].otherBody, nullptr) << "the floor is static";

    // Lifting the ball by 2.5 units ends the touch, and the next hundred steps give it time to
    // fall back and begin a new one.
    resting.transform().setPosition({0.0f, 3.0f, 0.0f});
    steps(100);
    EXPECT_EQ(recorderOf(resting).contacts.size(), 2u);
    EXPECT_EQ(recorderOf(ground).contacts.size(), 2u);
}

TEST_F(PhysicsFixture, BallBouncesALittleOnTheFloorByDefault) {
    floor();
    GameObject& dropped = ball({0.0f, 3.0f, 0.0f}, 0.5f, true);
    float lowest = 10.0f, highestAfterLanding = 0.0f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        const float y = dropped.transform().position().y;
        if (!landed && y < lowest) lowest = y;
        if (!recorderOf(dropped).contacts.empty()) landed = true;
        // Heights count only from the step that reports the first contact; before that, the drop
        // from 3.0 would hide the bounce. The centre rests at 0.5, so the bounds below ask for a
        // rise between 0.05 and 1.0.
        if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
    }
    EXPECT_GT(highestAfterLanding, 0.55f) << "it bounces";
    EXPECT_LT(highestAfterLanding, 1.5f) << "but only a little";
    EXPECT_NEAR(dropped.transform().position().y, 0.5f, 0.05f) << "and comes to rest";
    // Each bounce may report its own landing, so the count is taken once the ball has settled and
    // must then stay as it is.
    const size_t landings = recorderOf(dropped).contacts.size();
    steps(300);
    EXPECT_EQ(recorderOf(dropped).contacts.size(), landings) << "resting on the floor is one long touch";
}

TEST_F(PhysicsFixture, SwitchedOffVolumeIsPassedThroughWhileTheOtherStillHits) {
    character({0.0f, 0.0f, 8.0f}, 0.35f);
    GameObject& thrown = ball({0.0f, 1.2f, 0.0f}, 0.5f);
    SphereVolume& col = sphereOf(thrown);
    // This sphere of radius 1 encloses the main one of 0.5 and would reach the capsule first if it
    // were on, so the volume named in the contact shows which one was hit.
    auto& fakeCol = world.addComponent<SphereVolume>(thrown);
    fakeCol.setRadius(1.0f);
    fakeCol.setEnabled(false);
    bodyOf(thrown).addForce({0.0f, 0.0f, 3500.0f});
    steps(30);
    ASSERT_EQ(recorderOf(thrown).contacts.size(), 1u);
    EXPECT_EQ(recorderOf(thrown).contacts[0].volume, &col);

    // Both off: the body flies on through the character and nobody hears anything.
    GameObject& second = character({10.0f, 0.0f, 8.0f}, 0.35f);
    // Ten units to the side, the second pair stays clear of the first ball and character.
    GameObject& ghost = ball({10.0f, 1.2f, 0.0f}, 0.5f);
    sphereOf(ghost).setEnabled(false);
    bodyOf(ghost).addForce({0.0f, 0.0f, 3500.0f});
    steps(30);
    EXPECT_TRUE(recorderOf(ghost).contacts.empty());
    EXPECT_TRUE(recorderOf(second).contacts.empty());
    // The character stands at z = 8, so a position beyond 20 means the body flew on and was not
    // stopped or slowed much.
    EXPECT_GT(ghost.transform().position().z, 20.0f);
}

TEST_F(PhysicsFixture, EachVolumePairReportsOnItsOwn) {
    GameObject& ground = floor();
    GameObject& resting = ball({0.0f, 0.5f, 0.0f}, 0.5f, true);
    // Two spheres on one body against one floor make two pairs, so each side hears two contacts
    // although only two objects meet.
    auto& second = world.addComponent<SphereVolume>(resting);
    second.setCenter({0.4f, 0.0f, 0.0f});
    steps(20);
    const auto& heard = recorderOf(resting).contacts;
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].volume, &sphereOf(resting)) << "in the order the volumes were made";
    EXPECT_EQ(heard[1].volume, &second);
    EXPECT_EQ(heard[0].other, &ground);
    EXPECT_EQ(heard[1].other, &ground);
    EXPECT_EQ(recorderOf(ground).contacts.size(), 2u);
}

TEST_F(PhysicsFixture, HeldBallNeverTouchesItsHolder) {
    GameObject& holder = character({0.0f, 0.0f, 0.0f}, 0.5f, "Player");
    GameObject& hand = world.createObject("Hand", &holder);
    hand.transform().setLocalPosition({0.3f, 1.2f, 0.2f});
    GameObject& held = ball({0.0f, 0.0f, 0.0f});
    bodyOf(held).setKinematic(true);
    // Passing false keeps the local position, here zero, so the ball jumps into the hand instead
    // of staying where it was in the world.
    held.transform().setParent(&hand.transform(), false);
    // The centres are 0.6 apart and the radii add up to 1.0, so the two characters overlap from
    // the start. The hand is about 0.36 from the holder's axis, inside its radius of 0.5, so the
    // ball overlaps the holder as well.
    GameObject& neighbour = character({0.6f, 0.0f, 0.0f}, 0.5f, "Player");
    for (int i = 0; i < 50; ++i) {
        holder.transform().translate({0.0f, 0.0f, 0.05f});
        steps(1);
    }
    EXPECT_TRUE(recorderOf(held).contacts.empty());
    EXPECT_TRUE(recorderOf(holder).contacts.empty());
    EXPECT_TRUE(recorderOf(neighbour).contacts.empty());
    EXPECT_EQ(held.transform().localPosition(), Vec3(0.0f)) << "physics leaves a held ball in the hand";
    // The ray starts five units in front of the ball and looks back along -z, so it comes to the
    // ball before the holder behind it.
    const auto seen =
        physics.raycast({held.transform().position() + Vec3(0.0f, 0.0f, 5.0f), {0.0f, 0.0f, -1.0f}});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->body, &bodyOf(held)) << "its volume stays its own body's, not the holder's";
}

// The body's object hears contacts of volumes on its children, and learns which volume was touched.
TEST_F(PhysicsFixture, VolumeOnAChildReportsToTheBodysObject) {
    GameObject& enemy = world.createObject("Enemy");
    enemy.setTag("Enemy");
    world.addComponent<Recorder>(enemy);
    enemy.transform().setPosition({0.0f, 0.0f, 6.0f});
    // The body sits on the parent while the only volume sits on the child, and both objects carry
    // a recorder, so the test can tell which of them is called.
    world.addComponent<Body>(enemy).setKinematic(true);
    GameObject& torso = world.createObject("Torso", &enemy);
    world.addComponent<Recorder>(torso);
    torso.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& capsule = world.addComponent<CapsuleVolume>(torso);
    capsule.setRadius(0.4f);

    GameObject& thrown = ball({0.0f, 1.0f, 0.0f});
    bodyOf(thrown).addForce({0.0f, 0.0f, 3500.0f});
    steps(20);
    ASSERT_EQ(recorderOf(thrown).contacts.size(), 1u);
    EXPECT_EQ(recorderOf(thrown).contacts[0].other, &enemy);
    EXPECT_EQ(recorderOf(thrown).contacts[0].otherVolume, &capsule);
    // The contact names the body's object as the other one, but the touched volume still leads to
    // the child it belongs to.
    EXPECT_EQ(&recorderOf(thrown).contacts[0].otherVolume->gameObject(), &torso);
    EXPECT_EQ(recorderOf(enemy).contacts.size(), 1u);
    EXPECT_TRUE(recorderOf(torso).contacts.empty());
}

TEST_F(PhysicsFixture, CallsOfOneStepFollowTheOrderVolumesWereMade) {
    GameObject& ground = floor();
    std::vector<GameObject*> balls;
    // Made right to left, so that neither place nor Bullet's pair order matches creation order.
    for (int i = 0; i < 4; ++i)
        balls.push_back(&ball({6.0f - 3.0f * i, 0.5f, 0.0f}, 0.5f, true));
    // A single step makes all four contacts begin together; spread over several steps, their order
    // would say nothing about sorting within one.
    steps(1);
    const auto& heard = recorderOf(ground).contacts;
    ASSERT_EQ(heard.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(heard[i].other, balls[i]);
}

TEST_F(PhysicsFixture, DynamicBodiesPushEachOther) {
    GameObject& moving = ball({0.0f, 1.0f, 0.0f});
    GameObject& still = ball({0.0f, 1.0f, 3.0f});
    bodyOf(moving).setVelocity({0.0f, 0.0f, 5.0f});
    steps(50);
    EXPECT_GT(bodyOf(still).velocity().z, 0.5f);
    EXPECT_GT(still.transform().position().z, 3.5f);
    EXPECT_EQ(recorderOf(still).contacts.size(), 1u);
    // One contact each: after the push the balls part and do not meet again.
    EXPECT_EQ(recorderOf(moving).contacts.size(), 1u);
}

// Balls meet boxes through a sphere-against-box test of their own; a tilted slab shows whether it works
// in the box's frame: the ball stays on the surface, one radius off it, and rolls down the slope.
TEST_F(PhysicsFixture, BallRollsDownATiltedBoxOnItsSurface) {
    GameObject& slab = world.createObject("Slab");
    world.addComponent<Recorder>(slab);
    slab.transform().setRotation(rotationFromEulerDegrees({0.0f, 0.0f, 20.0f}));
    world.addComponent<BoxVolume>(slab).setSize({40.0f, 1.0f, 10.0f});
    // Tilted by 20 degrees about z, the surface normal is about (-0.34, 0.94, 0). It leans toward
    // -x, which is therefore downhill.
    const Vec3 up = slab.transform().rotation() * Vec3(0.0f, 1.0f, 0.0f);
    // Half the slab's thickness of 0.5 plus the radius of 0.5 puts the centre 1.0 along the
    // normal, so the ball starts just touching.
    GameObject& rolling = ball(up * 1.0f, 0.5f, true);
    sphereOf(rolling).setBounciness(0.0f);
    slab.getComponent<BoxVolume>()->setBounciness(0.0f);
    steps(60);
    const Vec3 at = rolling.transform().position();
    // Projecting on the normal gives the height above the slab's middle plane, however far the
    // ball has rolled.
    EXPECT_NEAR(glm::dot(at, up), 1.0f, 0.05f) << "half the slab's thickness plus the radius";
    EXPECT_LT(at.x, -1.0f) << "the slope falls toward -x";
    EXPECT_EQ(recorderOf(rolling).contacts.size(), 1u) << "one long touch while it rolls";
}

// Dropped beside a small box's edge, a ball is pushed off to the open side rather than through the box.
TEST_F(PhysicsFixture, BallLandingOnABoxEdgeFallsOffItsSide) {
    GameObject& block = world.createObject("Block");
    world.addComponent<Recorder>(block);
    world.addComponent<BoxVolume>(block).setSize({1.0f, 1.0f, 1.0f});
    // The block ends at x = 0.5 and the ball spans 0.2 to 1.2, so it catches the edge with its
    // centre already outside.
    GameObject& dropped = ball({0.7f, 3.0f, 0.0f}, 0.5f, true);
    steps(120);
    EXPECT_FALSE(recorderOf(block).contacts.empty());
    EXPECT_GT(dropped.transform().position().x, 0.8f);
    // The block's underside is at -0.5, so with a radius of 0.5 the whole ball is below it by
    // then.
    EXPECT_LT(dropped.transform().position().y, -1.0f) << "nothing below the block: it falls on";
}
