// The ball in whole games played by the autoplay player: after every frame there is one ball, held by an
// active character of the side it names or free with its throw still to be judged; a throw knocks out at
// most one character, never one of its thrower's side, and never while the ball stands still.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "platform/physics/Physics.h"

namespace {

// Rides on the ball and tells, for each touch of a character, whether the ball stood still in that step:
// free, faster than 5 m/s by its velocity, yet moved less than a tenth of that in the step.
class StillBallWatch : public platform::Component, public platform::EachPhysicsStep {
  public:
    std::map<const platform::GameObject*, bool> touchedStill; // this frame's touches of characters

    void onPhysicsStep(float step) override {
        step_ = step;
        before_ = transform().position();
    }
    void onContactBegin(const platform::Contact& contact) override {
        const std::string& tag = contact.other->tag();
        if (tag != "Enemy" && tag != "Player") return;
        const platform::Body& body = *gameObject().getComponent<platform::Body>();
        const float speed = glm::length(body.velocity());
        const float moved = glm::distance(before_, transform().position());
        const bool still = transform().parent() == nullptr && speed > 5.0f && moved < 0.1f * speed * step_;
        touchedStill[contact.other] = touchedStill[contact.other] || still;
    }

  private:
    float step_ = 0.0f;
    platform::Vec3 before_{0.0f};
};

class BallWatch {
  public:
    explicit BallWatch(headless::GameSession& session)
        : session_(session), ball_(*session.scene().ball),
          still_(session.world().addComponent<StillBallWatch>(ball_.gameObject())) {
        for (const EnemyController* enemy : session.scene().enemies)
            wasActive_.push_back(enemy->ActiveBool);
        for (const PlayersController* player : session.scene().players)
            wasActive_.push_back(player->ActiveBool);
    }
    int throws() const { return throws_; }
    int knockOuts() const { return knockOuts_; }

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
            checkKnockOut(enemy->gameObject(), enemy->ActiveBool, "Enemy", index++);
        for (const PlayersController* player : session_.scene().players)
            checkKnockOut(player->gameObject(), player->ActiveBool, "Player", index++);
        still_.touchedStill.clear();
        ++frame_;
    }

  private:
    void checkKnockOut(const platform::GameObject& character, bool active, const char* side, size_t index) {
        const bool knockedOut = wasActive_[index] && !active;
        wasActive_[index] = active;
        if (!knockedOut) return;
        ++knockOuts_;
        EXPECT_EQ(++knockOutsThisThrow_, 1) << "frame " << frame_ << ": a second knock-out by one throw";
        EXPECT_NE(throwerSide_, side) << "frame " << frame_ << ": knocked out by its own side's throw";
        const auto touch = still_.touchedStill.find(&character);
        EXPECT_TRUE(touch != still_.touchedStill.end() && !touch->second)
            << "frame " << frame_ << ": knocked out by a ball standing still (or by no touch at all)";
    }

    headless::GameSession& session_;
    const BallController& ball_;
    StillBallWatch& still_;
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
}

INSTANTIATE_TEST_SUITE_P(Seeds, BallInPlay, testing::Values(3u, 8u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

} // namespace
