// Trigger entries, ray casts and the layer matrix.
#include "platform/support/PhysicsFixture.h"

using namespace physics_test;

// The walker is moved by its transform and has no velocity of its own, so the entry has to be
// found from where it stands after each step, and counted once however many steps it spends
// inside.
TEST_F(PhysicsFixture, KinematicCharacterWalkingThroughAZoneEntersEachTime) {
    GameObject& zone = triggerBox({0.0f, 1.0f, 5.0f}, {4.0f, 2.0f, 1.0f});
    GameObject& walker = character({0.0f, 0.0f, 0.0f});
    auto& legs = world.addComponent<Walker>(walker);
    // 100 moves of 0.1 carry the walker from z 0 to 10, well past the zone around z 5. The same
    // number back ends at 0 again, which the last check uses to show that no move was lost or
    // blocked.
    legs.stepMove = {0.0f, 0.0f, 0.1f};
    for (int i = 0; i < 100; ++i)
        world.frame(0.02f);
    const auto& entries = recorderOf(zone).entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].other, &walker);
    EXPECT_EQ(entries[0].otherBody, &bodyOf(walker));
    EXPECT_EQ(entries[0].otherVolume, walker.getComponent<CapsuleVolume>());
    EXPECT_EQ(entries[0].trigger, zone.getComponent<BoxVolume>());
    EXPECT_TRUE(recorderOf(walker).entries.empty()) << "only the trigger's object hears it";
    EXPECT_TRUE(recorderOf(walker).contacts.empty()) << "a trigger pushes nothing and is no contact";

    // Negating the same move sends the walker back through the zone from the other side.
    legs.stepMove = -legs.stepMove;
    for (int i = 0; i < 100; ++i)
        world.frame(0.02f);
    EXPECT_EQ(recorderOf(zone).entries.size(), 2u) << "leaving and coming back enters again";
    EXPECT_NEAR(walker.transform().position().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsFixture, TriggersIgnoreStaticsOtherTriggersAndSwitchedOffVolumes) {
    GameObject& zone = triggerBox({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    GameObject& overlapping = triggerBox({1.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    GameObject& wall = world.createObject("Wall");
    // The wall has a volume but no body, which makes it static. It overlaps the zones yet must not
    // enter them.
    world.addComponent<BoxVolume>(wall);
    GameObject& inside = character({0.0f, -1.0f, 0.0f});
    inside.getComponent<CapsuleVolume>()->setEnabled(false);
    steps(5);
    EXPECT_TRUE(recorderOf(zone).entries.empty());
    EXPECT_TRUE(recorderOf(overlapping).entries.empty());

    // Nothing moves here. Enabling the volume must be enough for the next step to report an entry,
    // even though no boundary is crossed.
    inside.getComponent<CapsuleVolume>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(recorderOf(zone).entries.size(), 1u) << "switched on inside, it enters";
    EXPECT_EQ(recorderOf(overlapping).entries.size(), 1u);
    // Staying inside for further steps adds nothing. The final count of 2 is made of the first
    // entry and the one after the volume was off for a step.
    steps(5);
    inside.getComponent<CapsuleVolume>()->setEnabled(false);
    // A step has to pass while the volume is off, so that the simulation sees it gone before it
    // comes back.
    steps(1);
    inside.getComponent<CapsuleVolume>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(recorderOf(zone).entries.size(), 2u);
}

TEST_F(PhysicsFixture, FastBallPassingAThinZoneWithinOneStepEntersIt) {
    GameObject& zone = triggerBox({0.0f, 1.0f, 10.0f}, {10.0f, 10.0f, 0.2f});
    GameObject& thrown = ball({0.0f, 1.0f, 0.0f}, 0.3f);
    // A mass of 1 gets a speed of 20000 * 0.02 = 400, which is 8 units per step. The ball stands
    // at z 8 after the first step and at 16 after the second, and touches the zone of 9.9 to 10.1
    // at neither place. Only a test of the path between them can find the entry.
    bodyOf(thrown).addForce({0.0f, 0.0f, 20000.0f});
    steps(5);
    ASSERT_EQ(recorderOf(zone).entries.size(), 1u);
    EXPECT_EQ(recorderOf(zone).entries[0].other, &thrown);
    EXPECT_GT(thrown.transform().position().z, 20.0f) << "a trigger does not stop it";
}

TEST_F(PhysicsFixture, RaySkipsTriggersSwitchedOffAndIgnoredVolumesAndTakesTheNearest) {
    const auto boxAt = [&](float z) -> GameObject& {
        GameObject& object = world.createObject("Box");
        object.transform().setPosition({0.0f, 1.0f, z});
        world.addComponent<BoxVolume>(object);
        return object;
    };
    // The farther character is made before the nearer one, so a ray that simply took the first
    // volume it met in order of creation would fail.
    GameObject& far = character({0.0f, 0.0f, 9.0f}, 0.5f);
    GameObject& near = character({0.0f, 0.0f, 7.0f}, 0.5f);
    triggerBox({0.0f, 1.0f, 2.0f}, Vec3(1.0f));
    GameObject& off = boxAt(3.0f);
    off.getComponent<BoxVolume>()->setEnabled(false);
    GameObject& ignored = boxAt(4.0f);
    ignored.setLayer(kIgnoreRaycastLayer);
    GameObject& hidden = boxAt(5.0f);
    hidden.setActive(false);

    // The direction has length 2 on purpose. Distances must still come out in world units and not
    // in multiples of the direction, so the hit is at 7 - 0.5 = 6.5.
    const Ray ray{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};
    auto hit = physics.raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near);
    EXPECT_EQ(hit->body, &bodyOf(near));
    EXPECT_EQ(hit->volume, near.getComponent<CapsuleVolume>());
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 6.5f, 1e-3f);
    // The nearest volume that counts lies at 6.5, beyond the limit of 6, so the answer is empty.
    EXPECT_FALSE(physics.raycast(ray, 6.0f)) << "a given length is a limit";

    off.getComponent<BoxVolume>()->setEnabled(true);
    hit = physics.raycast(ray);
    ASSERT_TRUE(hit) << "switched on between steps, the ray sees it at once";
    EXPECT_EQ(hit->object, &off);
    // A volume without a body is still hit, and the body pointer is then null. Callers have to
    // check it before use.
    EXPECT_EQ(hit->body, nullptr);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    (void)far;
}

TEST_F(PhysicsFixture, RayFromInsideAVolumeIgnoresItAndAZeroDirectionHitsNothing) {
    GameObject& ground = floor();
    GameObject& self = character({0.0f, 0.0f, 0.0f}, 0.5f, "Player");
    GameObject& enemy = character({0.0f, 0.0f, 10.0f}, 0.5f);
    // The ray starts inside the player's own capsule. That capsule must be skipped, or a character
    // could never look past itself.
    const auto ahead =
        physics.raycast({self.transform().position() + Vec3(0.0f, 1.0f, 0.0f), {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->object, &enemy);

    // Cast well away from both characters, so that only the floor can be hit.
    const auto down = physics.raycast({{3.0f, 20.0f, 4.0f}, {0.0f, -1.0f, 0.0f}});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object, &ground);
    EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
    // A direction of length zero cannot be normalised, and the answer is no hit rather than a
    // meaningless one.
    EXPECT_FALSE(physics.raycast({{0.0f, 1.0f, 0.0f}, Vec3(0.0f)}));
}

TEST_F(PhysicsFixture, LayerMatrixKeepsLayersApart) {
    constexpr int kBalls = 8, kCharacters = 9, kZones = 10;
    EXPECT_TRUE(physics.layersCollide(kBalls, kCharacters));
    // Switching a pair off in one order must also switch it off in the other. Balls against zones
    // is left on, and the end of the test relies on that.
    physics.setLayersCollide(kBalls, kCharacters, false);
    physics.setLayersCollide(kZones, kCharacters, false);
    EXPECT_FALSE(physics.layersCollide(kCharacters, kBalls)) << "the matrix is symmetric";
    EXPECT_TRUE(physics.layersCollide(kBalls, kBalls));

    GameObject& enemy = character({0.0f, 0.0f, 6.0f});
    enemy.setLayer(kCharacters);
    // The zone surrounds the enemy. As their layers are kept apart, the enemy must not count as an
    // entry, and the single entry expected below is the ball's.
    GameObject& zone = triggerBox({0.0f, 1.0f, 6.0f}, Vec3(3.0f));
    zone.setLayer(kZones);
    GameObject& thrown = ball({0.0f, 1.0f, 0.0f});
    thrown.setLayer(kBalls);
    bodyOf(thrown).setVelocity({0.0f, 0.0f, 10.0f});
    // 150 steps are 3 s, enough for a speed of 10 to carry the ball far beyond the enemy at z 6.
    steps(150);
    EXPECT_TRUE(recorderOf(thrown).contacts.empty());
    EXPECT_TRUE(recorderOf(enemy).contacts.empty());
    EXPECT_GT(thrown.transform().position().z, 12.0f) << "passed through the character";
    ASSERT_EQ(recorderOf(zone).entries.size(), 1u) << "balls still enter zones";
    EXPECT_EQ(recorderOf(zone).entries[0].other, &thrown);
}

// A body's volumes may sit on different layers: each follows its own.
TEST_F(PhysicsFixture, VolumesOfOneBodyFollowTheirOwnLayers) {
    constexpr int kCourt = 0, kCatchers = 12;
    physics.setLayersCollide(kCourt, kCatchers, false);
    GameObject& ground = floor();
    GameObject& resting = ball({0.0f, 2.0f, 0.0f}, 0.5f, true);
    // The child has no body of its own, so its sphere belongs to the parent's body while keeping
    // the child's layer.
    GameObject& catcher = world.createObject("Catcher", &resting);
    catcher.setLayer(kCatchers);
    auto& wide = world.addComponent<SphereVolume>(catcher);
    wide.setRadius(1.5f);
    GameObject& enemy = character({3.0f, 0.0f, 0.0f}, 0.4f);
    enemy.setLayer(kCatchers);
    steps(150);
    // Had the wide sphere met the floor, the body would rest at 1.5 instead of 0.5.
    EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.05f)
        << "rests on its small volume, not the wide one";
    ASSERT_FALSE(recorderOf(resting).contacts.empty());
    // Contacts are reported to the body's object whichever of its volumes touched, so the volume
    // has to be looked at to tell the two apart.
    for (const Contact& contact : recorderOf(resting).contacts) {
        if (contact.other == &ground) {
            EXPECT_NE(contact.volume, &wide);
        }
    }

    bodyOf(resting).setVelocity({5.0f, 0.0f, 0.0f});
    // The wide sphere reaches 1.5 ahead and the enemy's side is at 3 - 0.4 = 2.6, so the gap of
    // 1.1 closes in about 0.22 s of the 0.4 s given here. The small volume may not touch the
    // enemy, because their layers are kept apart.
    steps(20);
    bool wideTouchedEnemy = false;
    for (const Contact& contact : recorderOf(resting).contacts)
        wideTouchedEnemy |= contact.other == &enemy && contact.volume == &wide;
    EXPECT_TRUE(wideTouchedEnemy);
}

// The fire shot's wider ball and a volume turned into a trigger: changes apply without rebuilding anything.
TEST_F(PhysicsFixture, ResizedAndRetypedVolumesTakeEffectAtOnce) {
    GameObject& freeBall = ball({0.0f, 1.0f, 5.0f});
    GameObject& fixed = world.createObject("Fixed");
    world.addComponent<Recorder>(fixed);
    fixed.transform().setPosition({10.0f, 1.0f, 5.0f});
    world.addComponent<SphereVolume>(fixed);
    steps(1);
    // The same changes are made to a volume with a body and to one without. No step runs inside
    // the loop, so the rays must see each change at once: 5 - 0.5 = 4.5, then 5 - 2 = 3, then 2
    // once the centre moves one unit nearer.
    for (GameObject* target : {&freeBall, &fixed}) {
        const Ray ray{target->transform().position() - Vec3(0.0f, 0.0f, 5.0f), {0.0f, 0.0f, 1.0f}};
        SphereVolume& sphere = sphereOf(*target);
        ASSERT_TRUE(physics.raycast(ray));
        EXPECT_NEAR(physics.raycast(ray)->distance, 4.5f, 1e-3f);
        sphere.setRadius(2.0f);
        ASSERT_TRUE(physics.raycast(ray));
        EXPECT_NEAR(physics.raycast(ray)->distance, 3.0f, 1e-3f) << target->name();
        sphere.setCenter({0.0f, 0.0f, -1.0f});
        EXPECT_NEAR(physics.raycast(ray)->distance, 2.0f, 1e-3f) << target->name();
    }

    // The sphere keeps its radius of 2 and its shifted centre, so it now surrounds z 4, where the
    // visitor is put.
    sphereOf(fixed).setTrigger(true);
    const Ray atFixed{{10.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_FALSE(physics.raycast(atFixed)) << "a trigger is not hit by rays";
    GameObject& visitor = character({10.0f, 0.0f, 4.0f});
    steps(1);
    ASSERT_EQ(recorderOf(fixed).entries.size(), 1u);
    EXPECT_EQ(recorderOf(fixed).entries[0].other, &visitor);
}

// A ray that starts on the court's surface and runs along it is not stopped by the surface.
TEST_F(PhysicsFixture, RayAlongTheFloorFindsTheCharacterAhead) {
    floor();
    GameObject& enemy = character({0.3f, -1.0f, 10.0f}, 0.5f);
    // The origins lie on the surface at height 0, a hair above it and a hair below it. Rounding
    // must not turn any of them into a hit on the floor at distance 0. The enemy is sunk by one
    // unit so that rays at this height meet its body.
    for (const Vec3 origin : {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.25f, 0.0f, 3.0f), Vec3(-0.2f, 1e-4f, 1.0f),
                              Vec3(0.1f, -1e-3f, 2.0f)}) {
        const auto hit = physics.raycast({origin, {0.0f, 0.0f, 1.0f}});
        ASSERT_TRUE(hit) << origin.x << " " << origin.z;
        EXPECT_EQ(hit->object, &enemy) << origin.x << " " << origin.z;
    }
}
