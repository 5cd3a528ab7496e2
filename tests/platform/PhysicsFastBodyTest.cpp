// Fast bodies, as thrown balls are: they meet surfaces and bounce, roll or slide on, and never pass
// through anything solid between two steps.
#include "platform/support/PhysicsFixture.h"

#include <cmath>
#include <string>

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;
constexpr float kBallMass = 1.25f;

struct Launch {
    const char* name;
    Vec3 from;
    Vec3 direction; // normalised by the test
};

// Just above the floor, as a throw from the hand meets it: flat, slightly down, down steeply, across.
const Launch kLaunches[] = {
    {"Level", {0.0f, 0.52f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {"Grazing", {0.0f, 0.8f, 0.0f}, {0.0f, -0.05f, 1.0f}},
    {"Steep", {0.0f, 2.5f, 0.0f}, {0.0f, -1.0f, 1.0f}},
    {"Sideways", {0.0f, 0.6f, 0.0f}, {1.0f, -0.02f, 0.3f}},
};

struct FastCase {
    Launch launch;
    float speed;
    bool twoVolumes; // the game's ball: a main sphere and a smaller one inside it
};

std::string caseName(const ::testing::TestParamInfo<FastCase>& info) {
    return std::string(info.param.launch.name) + std::to_string(static_cast<int>(info.param.speed)) +
           (info.param.twoVolumes ? "TwoVolumes" : "OneVolume");
}

// The game's ball: its mass, a main sphere and, with two volumes, a smaller one inside it.
struct BallThrower : PhysicsFixture {
    GameObject& launch(Vec3 from, Vec3 direction, float speed, bool twoVolumes) {
        GameObject& thrown = ball(from, 0.5f, true);
        bodyOf(thrown).setMass(kBallMass);
        if (twoVolumes) world.addComponent<SphereVolume>(thrown).setRadius(0.25f);
        bodyOf(thrown).setVelocity(glm::normalize(direction) * speed);
        return thrown;
    }
};

class ThrownBall : public BallThrower, public ::testing::WithParamInterface<FastCase> {};

struct InTheWayCase {
    float speed;
    bool twoVolumes;
};

class BallInTheWay : public BallThrower, public ::testing::WithParamInterface<InTheWayCase> {};

} // namespace

// Over the next half second the ball is never held in place: in every step it moves at least a tenth of
// what its velocity says, and it keeps going the way it was thrown. It never sinks into the floor.
TEST_P(ThrownBall, MeetsTheFloorAndMovesOn) {
    const FastCase& c = GetParam();
    GameObject& ground = floor();
    GameObject& thrown = launch(c.launch.from, c.launch.direction, c.speed, c.twoVolumes);
    const Vec3 along = glm::normalize(Vec3(c.launch.direction.x, 0.0f, c.launch.direction.z));
    float highestAfterLanding = 0.0f;
    bool landed = false;
    for (int step = 0; step < 25; ++step) {
        const Vec3 before = thrown.transform().position();
        steps(1);
        const Vec3 after = thrown.transform().position();
        const float speed = glm::length(bodyOf(thrown).velocity());
        const float moved = glm::distance(before, after);
        EXPECT_GE(moved, 0.1f * speed * kStep) << "step " << step << ": held in place at speed " << speed;
        EXPECT_GT(after.y, 0.25f - 0.05f) << "step " << step << ": sank into the floor";
        if (landed) highestAfterLanding = std::max(highestAfterLanding, after.y);
        landed = landed || !recorderOf(thrown).contacts.empty();
    }
    ASSERT_TRUE(landed) << "it met the floor";
    EXPECT_EQ(recorderOf(ground).contacts.size(), recorderOf(thrown).contacts.size());
    const Vec3 travelled = thrown.transform().position() - c.launch.from;
    EXPECT_GT(glm::dot(travelled, along),
              0.3f * c.speed * 0.5f * glm::length(Vec3(c.launch.direction.x, 0.0f, c.launch.direction.z)) /
                  glm::length(c.launch.direction))
        << "it rolled or slid on";
    if (std::string(c.launch.name) == "Steep") {
        EXPECT_GT(highestAfterLanding, 1.0f) << "a steep throw bounces off the floor";
    }
}

// Straight at a thin wall and at a character's capsule: it is stopped there, and each pair reports once.
TEST_P(BallInTheWay, NeverPassesThroughAThinBoxOrACapsule) {
    const InTheWayCase& c = GetParam();
    GameObject& wall = world.createObject("Wall");
    world.addComponent<Recorder>(wall);
    wall.transform().setPosition({0.0f, 2.0f, 12.0f});
    world.addComponent<BoxVolume>(wall).setSize({40.0f, 4.0f, 0.05f});
    GameObject& enemy = character({20.0f, 0.0f, 8.0f}, 0.35f);
    // No floor: only the wall or the capsule is in the way.
    GameObject& atWall = launch({0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, c.speed, c.twoVolumes);
    GameObject& atEnemy = launch({20.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f}, c.speed, c.twoVolumes);
    for (int step = 0; step < 50; ++step) {
        steps(1);
        ASSERT_LT(atWall.transform().position().z, 12.0f) << "step " << step << ": through the wall";
        ASSERT_LT(atEnemy.transform().position().z, 8.0f) << "step " << step << ": through the character";
    }
    for (GameObject* met : {&wall, &enemy}) {
        const auto& heard = recorderOf(*met).contacts;
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [&](const Contact& contact) {
                                    return contact.otherVolume == &sphereOf(atWall) ||
                                           contact.otherVolume == &sphereOf(atEnemy);
                                }),
                  1)
            << met->name() << ": the main volume touched once";
        EXPECT_LE(heard.size(), c.twoVolumes ? 2u : 1u) << met->name();
    }
    EXPECT_LT(bodyOf(atWall).velocity().z, 0.0f) << "it bounced back";
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrownBall, ::testing::ValuesIn([] {
                             std::vector<FastCase> cases;
                             for (const Launch& launch : kLaunches)
                                 for (float speed : {20.0f, 40.0f, 56.0f, 60.0f})
                                     for (bool two : {false, true})
                                         cases.push_back({launch, speed, two});
                             return cases;
                         }()),
                         caseName);

INSTANTIATE_TEST_SUITE_P(Throws, BallInTheWay,
                         ::testing::Values(InTheWayCase{20.0f, false}, InTheWayCase{56.0f, false},
                                           InTheWayCase{56.0f, true}, InTheWayCase{60.0f, true}),
                         [](const ::testing::TestParamInfo<InTheWayCase>& info) {
                             return std::to_string(static_cast<int>(info.param.speed)) +
                                    (info.param.twoVolumes ? "TwoVolumes" : "OneVolume");
                         });
