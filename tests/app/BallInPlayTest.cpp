// The ball in whole games played by the autoplay player: after every frame there is one ball, held by an
// active character of the side it names or free with its throw still to be judged; a throw knocks out at
// most one character, never one of its thrower's side, and never while the ball stands still.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kReach = 0.005f; // a ball closer than this to a body meets it

// A character's capsule as the physics step saw it.
struct Capsule {
    const platform::GameObject* character = nullptr;
    std::string side;
    bool active = false;                    // still in play
    platform::Vec3 bottom{0.0f}, top{0.0f}; // the ends of its axis
    float radius = 0.0f;
};

template <class C> Capsule capsuleOf(const C& character, const char* side) {
    const platform::CapsuleVolume& volume = *character.BodyCollider;
    const platform::Transform& place = volume.transform();
    const platform::Vec3 centre = place.position() + place.rotation() * volume.center();
    const platform::Vec3 up =
        place.rotation() * platform::Vec3(0.0f, 0.5f * volume.height() - volume.radius(), 0.0f);
    return {&character.gameObject(), side, character.ActiveBool, centre - up, centre + up, volume.radius()};
}

// How far apart the surfaces of a ball (its main sphere: larger on a fire shot) and a capsule are.
float gapBetween(platform::Vec3 centre, float ballRadius, const Capsule& capsule) {
    const platform::Vec3 axis = capsule.top - capsule.bottom;
    const float along =
        std::clamp(glm::dot(centre - capsule.bottom, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
    return glm::distance(centre, capsule.bottom + along * axis) - capsule.radius - ballRadius;
}

// When along a straight move (a fraction of it) the ball first comes within reach of the capsule while
// coming at it: one it only passes or leaves, having started against it, is not in its way.
std::optional<float> meetingTime(platform::Vec3 from, platform::Vec3 move, float ballRadius,
                                 const Capsule& capsule) {
    constexpr int kSamples = 400;
    float gap = gapBetween(from, ballRadius, capsule);
    for (int i = 1; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const float next = gapBetween(from + t * move, ballRadius, capsule);
        if (gap <= kReach && next < gap) return static_cast<float>(i - 1) / kSamples;
        gap = next;
    }
    return std::nullopt;
}

// Rides on the ball and judges each physics step of a live ball (free, its main sphere on, still to knock
// somebody out) once the next step begins: a ball that stood still yet touched a character, a ball turned
// off an active character of the other side with no touch reported, and a touch of a character that stood
// behind another switched-on one on the ball's move.
class StepWatch : public platform::Component, public platform::EachPhysicsStep {
  public:
    explicit StepWatch(headless::GameSession& session) : session_(session) {}

    std::map<const platform::GameObject*, bool> touchedStill; // this frame's touches of characters
    struct Touched {
        Capsule capsule; // where it stood
        float radius;    // the ball's main sphere then
    };
    std::map<const platform::GameObject*, Touched> touchedCapsules; // as each character was last touched
    int silentTurns = 0, touchesBehind = 0, turnsOffCharacters = 0;

    void onPhysicsStep(float step) override {
        const BallController& ball = *session_.scene().ball;
        const platform::Body& body = *ball.BallRigidbody;
        Step now;
        now.free = ball.transform().parent() == nullptr && !body.isKinematic();
        now.live = now.free && ball.Col->enabled() && ball.gameObject().compareTag("Ball");
        now.position = ball.transform().position();
        now.radius = ball.Col->radius();
        now.velocity = body.velocity();
        now.gravity = body.usesGravity();
        now.side = ball.Team;
        for (const EnemyController* enemy : session_.scene().enemies)
            if (enemy->BodyCollider->isActiveAndEnabled()) now.capsules.push_back(capsuleOf(*enemy, "Enemy"));
        for (const PlayersController* player : session_.scene().players)
            if (player->BodyCollider->isActiveAndEnabled())
                now.capsules.push_back(capsuleOf(*player, "Player"));
        if (previous_.free && last_.live && now.free) judge(last_, now.velocity, step);
        earlier_ = previous_.position;
        previous_ = std::move(last_);
        last_ = std::move(now);
        step_ = step;
    }

    void onContactBegin(const platform::Contact& contact) override {
        const std::string& tag = contact.other->tag();
        if (tag != "Enemy" && tag != "Player") return;
        last_.touched.push_back(contact.other);
        for (const Capsule& capsule : last_.capsules)
            if (capsule.character == contact.other) touchedCapsules[contact.other] = {capsule, last_.radius};
        const platform::Body& body = *gameObject().getComponent<platform::Body>();
        const float speed = glm::length(body.velocity());
        const float moved = glm::distance(earlier_, transform().position());
        // A step ends where the ball meets something, and in a crowd it may meet something new where it
        // stands at the next step too; it is held still only if three steps in a row brought it nowhere.
        const bool still = transform().parent() == nullptr && speed > 5.0f && moved < 0.1f * speed * step_;
        touchedStill[contact.other] = touchedStill[contact.other] || still;
    }

  private:
    struct Step {
        bool free = false, live = false, gravity = false;
        platform::Vec3 position{0.0f}, velocity{0.0f};
        float radius = 0.0f; // of the main sphere
        std::string side;
        std::vector<Capsule> capsules;                    // switched on as the step began
        std::vector<const platform::GameObject*> touched; // characters reported touched in the step
    };

    void judge(const Step& step, platform::Vec3 velocityAfter, float length) {
        const platform::Vec3 gravity =
            step.gravity ? platform::Vec3(0.0f, -9.81f, 0.0f) : platform::Vec3(0.0f);
        const platform::Vec3 velocity = step.velocity + gravity * length;
        const platform::Vec3 move = velocity * length;
        const platform::Vec3 turn = velocityAfter - velocity;
        // The first switched-on character on the ball's move.
        std::optional<float> first;
        for (const Capsule& capsule : step.capsules)
            if (const auto t = meetingTime(step.position, move, step.radius, capsule))
                first = std::min(first.value_or(1.0f), *t);
        for (const Capsule& capsule : step.capsules) {
            const auto t = meetingTime(step.position, move, step.radius, capsule);
            if (!t) continue;
            const bool touched =
                std::find(step.touched.begin(), step.touched.end(), capsule.character) != step.touched.end();
            if (touched && *t > *first + 0.02f) {
                ++touchesBehind;
                ADD_FAILURE() << "frame " << frame
                              << ": a touch of a character behind another on the ball's move";
            }
            // Met with the first, within touching distance of it.
            if (!capsule.active || capsule.side == step.side || (*t - *first) * glm::length(move) > 0.01f)
                continue;
            const platform::Vec3 at = step.position + *t * move;
            const platform::Vec3 axis = capsule.top - capsule.bottom;
            const float along =
                std::clamp(glm::dot(at - capsule.bottom, axis) / glm::dot(axis, axis), 0.0f, 1.0f);
            const platform::Vec3 outward = glm::normalize(at - (capsule.bottom + along * axis));
            if (glm::length(turn) <= 3.0f || glm::dot(turn, outward) <= 1.5f) continue;
            ++turnsOffCharacters;
            const bool touchedBefore = std::find(previous_.touched.begin(), previous_.touched.end(),
                                                 capsule.character) != previous_.touched.end();
            if (!touched && !touchedBefore) {
                ++silentTurns;
                ADD_FAILURE() << "frame " << frame << ": the ball turned by " << glm::length(turn)
                              << " m/s off an active " << capsule.side << " and no touch was reported";
            }
        }
    }

    headless::GameSession& session_;
    Step previous_, last_;
    platform::Vec3 earlier_{0.0f}; // where the step before `previous_` began
    float step_ = 0.0f;

  public:
    int frame = 0;
};

class BallWatch {
  public:
    explicit BallWatch(headless::GameSession& session)
        : session_(session), ball_(*session.scene().ball),
          steps_(session.world().addComponent<StepWatch>(ball_.gameObject(), session)) {
        for (const EnemyController* enemy : session.scene().enemies)
            wasActive_.push_back(enemy->ActiveBool);
        for (const PlayersController* player : session.scene().players)
            wasActive_.push_back(player->ActiveBool);
    }
    int throws() const { return throws_; }
    int knockOuts() const { return knockOuts_; }
    const StepWatch& steps() const { return steps_; }

    void check() {
        const platform::Transform* hand = ball_.transform().parent();
        if (!hand && heldBefore_) {
            ++throws_;
            throwerSide_ = ball_.Team;
            knockOutsThisThrow_ = 0;
        }
        heldBefore_ = hand != nullptr;
        const bool matchOver = session_.game().WINBool || session_.game().LoseBool;
        if (hand) {
            const auto& hands = ball_.Team == "Player" ? ball_.PlayersHands : ball_.EnemyHands;
            EXPECT_NE(std::find(hands.begin(), hands.end(), hand), hands.end())
                << "frame " << frame_ << ": held, but not by an active character of its side " << ball_.Team;
        } else if (!matchOver) {
            EXPECT_TRUE(ball_.isRoutineRunning("HitCheck"))
                << "frame " << frame_ << ": free and never judged";
        }

        size_t index = 0;
        for (const EnemyController* enemy : session_.scene().enemies)
            checkKnockOut(*enemy, capsuleOf(*enemy, "Enemy"), index++);
        for (const PlayersController* player : session_.scene().players)
            checkKnockOut(*player, capsuleOf(*player, "Player"), index++);
        steps_.touchedStill.clear();
        steps_.frame = ++frame_;
    }

  private:
    template <class C> void checkKnockOut(const C& character, const Capsule& capsule, size_t index) {
        const bool knockedOut = wasActive_[index] && !character.ActiveBool;
        wasActive_[index] = character.ActiveBool;
        if (!knockedOut) return;
        ++knockOuts_;
        EXPECT_EQ(++knockOutsThisThrow_, 1) << "frame " << frame_ << ": a second knock-out by one throw";
        EXPECT_NE(throwerSide_, capsule.side)
            << "frame " << frame_ << ": knocked out by its own side's throw";
        const auto touch = steps_.touchedStill.find(capsule.character);
        EXPECT_TRUE(touch != steps_.touchedStill.end() && !touch->second)
            << "frame " << frame_ << ": knocked out by a ball standing still (or by no touch at all)";
        // The look-alike ball takes the ball's place at the touch: it must start where the ball met them.
        const auto met = steps_.touchedCapsules.find(capsule.character);
        ASSERT_NE(met, steps_.touchedCapsules.end());
        EXPECT_LT(
            gapBetween(character.FakeBall->transform().position(), met->second.radius, met->second.capsule),
            0.05f)
            << "frame " << frame_ << ": the look-alike ball starts away from the character it bounces off";
    }

    headless::GameSession& session_;
    const BallController& ball_;
    StepWatch& steps_;
    std::vector<bool> wasActive_;
    bool heldBefore_ = true;
    std::string throwerSide_;
    int throws_ = 0, knockOuts_ = 0, knockOutsThisThrow_ = 0, frame_ = 0;
};

class BallInPlay : public testing::TestWithParam<uint64_t> {};

TEST_P(BallInPlay, EveryFrameHasOneBallAndEveryKnockOutOneMovingThrow) {
    auto session = apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), GetParam(),
                                      bot::BotSettings{.aimErrorDegrees = 8.0f});
    BallWatch watch(*session);
    const apptest::Played played = apptest::playUntil(
        *session,
        [](const apptest::Played& p) { return ::testing::Test::HasFailure() || p.stages.size() >= 2; },
        60 * 60.0, [&] { watch.check(); });
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(played.finished) << "two stages did not finish in an hour of play";
    EXPECT_GE(played.matches.size(), 6u);
    EXPECT_GT(watch.throws(), 10 * static_cast<int>(played.matches.size()));
    EXPECT_GE(watch.knockOuts(), 5 * static_cast<int>(played.matches.size()))
        << "every match ends with a side knocked out";
    EXPECT_GT(watch.steps().turnsOffCharacters, static_cast<int>(played.matches.size()))
        << "the watch sees the ball turn off characters";
}

// The same watch over 200 more seeds, about 1,300 matches: the ball's touches where and in the order the
// geometry says across many more throws than the suite can afford to play each time. Run it with
// --gtest_also_run_disabled_tests --gtest_filter='BallTouchAudit.*'.
TEST(BallTouchAudit, DISABLED_TwoHundredSeedsOfTwoStages) {
    size_t matches = 0;
    int knockOuts = 0, turns = 0;
    for (uint64_t seed = 100; seed < 300 && !::testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto session = apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), seed,
                                          bot::BotSettings{.aimErrorDegrees = 8.0f});
        BallWatch watch(*session);
        const apptest::Played played = apptest::playUntil(
            *session,
            [](const apptest::Played& p) { return ::testing::Test::HasFailure() || p.stages.size() >= 2; },
            60 * 60.0, [&] { watch.check(); });
        EXPECT_TRUE(played.finished);
        matches += played.matches.size();
        knockOuts += watch.knockOuts();
        turns += watch.steps().turnsOffCharacters;
    }
    std::printf("%zu matches, %d knock-outs, %d turns off characters watched\n", matches, knockOuts, turns);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BallInPlay, testing::Values(3u, 8u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

} // namespace
