// Fast bodies, as thrown balls are: they meet surfaces and bounce, roll or slide on, and never pass
// through anything solid between two steps.
#include "platform/support/PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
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

// Over the next half second the ball is never held in place: a step that meets the floor ends where they
// meet, but in every two steps the ball moves at least a tenth of what its velocity says for one, and it
// keeps going the way it was thrown. It never sinks into the floor.
TEST_P(ThrownBall, MeetsTheFloorAndMovesOn) {
    const FastCase& c = GetParam();
    GameObject& ground = floor();
    GameObject& thrown = launch(c.launch.from, c.launch.direction, c.speed, c.twoVolumes);
    const Vec3 along = glm::normalize(Vec3(c.launch.direction.x, 0.0f, c.launch.direction.z));
    float highestAfterLanding = 0.0f;
    bool landed = false;
    Vec3 twoStepsBefore = thrown.transform().position();
    for (int step = 0; step < 25; ++step) {
        const Vec3 before = thrown.transform().position();
        steps(1);
        const Vec3 after = thrown.transform().position();
        const float speed = glm::length(bodyOf(thrown).velocity());
        if (step > 0) {
            EXPECT_GE(glm::distance(twoStepsBefore, after), 0.1f * speed * kStep)
                << "steps " << step - 1 << "-" << step << ": held in place at speed " << speed;
        }
        twoStepsBefore = before;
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

namespace {

constexpr float kThrowSpeed = 56.0f; // the fastest throw: 1.12 m in a step
constexpr float kBodyRadius = 0.4f;  // the characters' capsule
constexpr float kBodyHeight = 1.8f;
constexpr int kPhases = 10; // start places spread over one step's move

// The smaller sphere inside the ball, the last volume added.
Volume& innerOf(GameObject& thrown) {
    for (auto it = thrown.components().rbegin(); it != thrown.components().rend(); ++it)
        if (auto* sphere = dynamic_cast<SphereVolume*>(it->get())) return *sphere;
    throw std::logic_error("no sphere");
}

// The gap between the ball's main sphere and an upright capsule standing at `feet`.
float gapToCapsule(Vec3 ball, Vec3 feet) {
    const float y = std::clamp(ball.y, feet.y + kBodyRadius, feet.y + kBodyHeight - kBodyRadius);
    return glm::distance(ball, Vec3(feet.x, y, feet.z)) - kBodyRadius - 0.5f;
}

// The game's character: its capsule's size, standing with its feet at `at`.
GameObject& gameCharacter(PhysicsFixture& court, Vec3 at) {
    GameObject& object = court.character(at, kBodyRadius);
    auto& capsule = *object.getComponent<CapsuleVolume>();
    capsule.setHeight(kBodyHeight);
    capsule.setCenter({0.0f, 0.5f * kBodyHeight, 0.0f});
    return object;
}

struct GrazeCase {
    float offset; // of the ball's path from the capsule's axis
    int phase;    // of kPhases: how far into a step's move the ball starts
};

class BallGrazing : public BallThrower, public ::testing::WithParamInterface<GrazeCase> {};

struct InLineCase {
    float separation; // between the front body's back and the back body's front
    bool frontFirst;  // the front body made first
    int phase;
};

class BallAtTwoInLine : public BallThrower, public ::testing::WithParamInterface<InLineCase> {};

} // namespace

// A ball passing a character's side closer than their two radii is turned off it, however the steps fall:
// each such deflection is one touch, reported at the step in which the ball meets the capsule, with the
// ball there and not short of it.
TEST_P(BallGrazing, EachDeflectionIsReportedOnceWhereTheyMeet) {
    const GrazeCase& c = GetParam();
    const Vec3 feet{0.0f, 0.0f, 10.0f};
    GameObject& enemy = gameCharacter(*this, feet);
    const float startZ = feet.z - 4.0f - kThrowSpeed * kStep * static_cast<float>(c.phase) / kPhases;
    GameObject& thrown = launch({c.offset, 0.9f, startZ}, {0.0f, 0.0f, 1.0f}, kThrowSpeed, true);
    int touches = 0;
    for (int step = 0; step < 12; ++step) {
        steps(1);
        const int heard = static_cast<int>(recorderOf(enemy).contacts.size());
        if (getenv("DBG"))
            printf("step %d pos %f %f %f v %f %f %f gap %f heard %d\n", step, thrown.transform().position().x,
                   thrown.transform().position().y, thrown.transform().position().z,
                   bodyOf(thrown).velocity().x, bodyOf(thrown).velocity().y, bodyOf(thrown).velocity().z,
                   gapToCapsule(thrown.transform().position(), feet), heard);
        if (heard > touches) {
            EXPECT_LT(gapToCapsule(thrown.transform().position(), feet), 0.03f)
                << "step " << step << ": reported away from where the ball met the character";
        }
        touches = heard;
    }
    const Vec3 turned = bodyOf(thrown).velocity() - Vec3(0.0f, 0.0f, kThrowSpeed);
    EXPECT_GT(glm::length(turned), 3.0f) << "the ball passed within reach and was turned";
    EXPECT_EQ(touches, 1) << "one deflection, one touch";
    EXPECT_EQ(recorderOf(thrown).contacts.size(), static_cast<size_t>(touches));
}

// Two characters one behind the other on the ball's path: the ball meets the front one first and bounces
// off it, whichever was made first and however close behind the other stands; the one behind is never
// touched.
TEST_P(BallAtTwoInLine, OnlyTheFrontOneIsTouched) {
    const InLineCase& c = GetParam();
    const Vec3 frontFeet{0.0f, 0.0f, 10.0f};
    const Vec3 backFeet = frontFeet + Vec3(0.0f, 0.0f, 2.0f * kBodyRadius + c.separation);
    GameObject* front = nullptr;
    GameObject* back = nullptr;
    if (c.frontFirst) {
        front = &gameCharacter(*this, frontFeet);
        back = &gameCharacter(*this, backFeet);
    } else {
        back = &gameCharacter(*this, backFeet);
        front = &gameCharacter(*this, frontFeet);
    }
    const float startZ = frontFeet.z - 4.0f - kThrowSpeed * kStep * static_cast<float>(c.phase) / kPhases;
    GameObject& thrown = launch({0.3f, 1.0f, startZ}, {0.0f, 0.0f, 1.0f}, kThrowSpeed, true);
    for (int step = 0; step < 12; ++step) {
        const size_t heard = recorderOf(*front).contacts.size();
        steps(1);
        if (recorderOf(*front).contacts.size() > heard) {
            EXPECT_LT(gapToCapsule(thrown.transform().position(), frontFeet), 0.03f)
                << "step " << step << ": the ball turned short of the front character";
        }
    }
    EXPECT_EQ(recorderOf(*front).contacts.size(), 1u);
    EXPECT_TRUE(recorderOf(*back).contacts.empty()) << "the character behind was touched";
    EXPECT_LT(bodyOf(thrown).velocity().z, 0.0f) << "it bounced back off the front one";
}

// The ball's inner sphere is switched off after a hit; the outer one alone must still meet the floor as
// a slow ball does, at the speeds where the inner one alone made the ball count as fast.
TEST(BallWithItsInnerSphereOff, NeverSinksIntoTheFloor) {
    for (const float speed : {6.5f, 8.0f, 9.5f, 11.0f, 12.0f}) {
        for (const Vec3 direction :
             {Vec3(0.0f, -1.0f, 0.0f), Vec3(0.0f, -1.0f, 1.0f), Vec3(0.0f, -0.3f, 1.0f)}) {
            for (int phase = 0; phase < kPhases; ++phase) {
                struct Court : BallThrower {
                    void TestBody() override {}
                } court;
                court.floor();
                const float height = 0.5f + 1.0f + speed * kStep * static_cast<float>(phase) / kPhases;
                GameObject& thrown = court.launch({0.0f, height, 0.0f}, direction, speed, true);
                innerOf(thrown).setEnabled(false);
                float lowest = height;
                for (int step = 0; step < 25; ++step) {
                    court.steps(1);
                    lowest = std::min(lowest, thrown.transform().position().y);
                }
                EXPECT_GT(lowest, 0.5f - 0.03f)
                    << "at " << speed << " m/s, phase " << phase << ", direction (" << direction.y << ", "
                    << direction.z << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, BallGrazing, ::testing::ValuesIn([] {
                             std::vector<GrazeCase> cases;
                             for (int centimetres = 80; centimetres <= 89; ++centimetres)
                                 for (int phase = 0; phase < kPhases; ++phase)
                                     cases.push_back({static_cast<float>(centimetres) / 100.0f, phase});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<GrazeCase>& info) {
                             return "Offset" +
                                    std::to_string(static_cast<int>(info.param.offset * 100.0f + 0.5f)) +
                                    "cmPhase" + std::to_string(info.param.phase);
                         });

INSTANTIATE_TEST_SUITE_P(Separations, BallAtTwoInLine, ::testing::ValuesIn([] {
                             std::vector<InLineCase> cases;
                             for (const float separation : {0.02f, 0.1f, 0.3f, 0.6f, 1.0f})
                                 for (const bool frontFirst : {true, false})
                                     for (int phase = 0; phase < kPhases; ++phase)
                                         cases.push_back({separation, frontFirst, phase});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<InLineCase>& info) {
                             return "Gap" +
                                    std::to_string(static_cast<int>(info.param.separation * 100.0f + 0.5f)) +
                                    "cm" + (info.param.frontFirst ? "FrontFirst" : "BackFirst") + "Phase" +
                                    std::to_string(info.param.phase);
                         });
