// Who a touch knocks out is decided by the ball's tag and the touched character: one knock-out per throw,
// a home throw flies through the home team, and a knocked-out character only spends a throw.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

class TwoOpponentsInOneStep : public MatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoOpponentsInOneStep, OnlyOneIsKnockedOut) {
    const bool fireShot = GetParam();
    readyStanding();
    // Two opponents side by side across the throw's path, both within reach of the ball as it passes
    // (the fire shot's volume is four times wider, so they may stand further apart).
    const float apart = fireShot ? 1.5f : 0.6f;
    placeOpponent(0, {0.25f - apart, 0.9f, 7.5f});
    placeOpponent(3, {0.25f + apart, 0.9f, 7.5f});
    placeOpponent(4, {-7.0f, 0.9f, 11.0f});
    if (fireShot) ball.FireOn();
    tap();
    waitForRelease();
    game.advanceSeconds(0.6);

    EXPECT_EQ(gc.EnemyInt, 4);
    EXPECT_EQ(activeOpponents(), 4);
    EXPECT_EQ(ball.gameObject().tag(), tags::Untagged);
}

INSTANTIATE_TEST_SUITE_P(Tags, TwoOpponentsInOneStep, ::testing::Bool(), ::testing::PrintToStringParamName());

// A home throw flies through the home team: a team-mate at the edge of its path neither turns it nor
// counts, and the ball goes on to knock out the opponent it was thrown at.
TEST_F(MatchTest, HomeThrowFliesThroughTheHomeTeam) {
    readyStanding();
    placeHome(1, {0.6f, 0.9f, -3.0f});
    game.random().scriptInts({losingDraw(*s.enemies[0])});
    const auto pulsesBefore = game.haptics().pulses.size();
    tap();
    waitForRelease();
    for (int i = 0; i < 40 && s.enemies[0]->ActiveBool; ++i) {
        game.advanceFrames(1);
        if (ball.transform().position().z < 0.0f) {
            EXPECT_TRUE(ball.FakeCol->enabled()) << "no touch of its own side";
            EXPECT_LT(std::abs(ball.transform().position().x), 0.5f) << "not turned by the team-mate";
        }
    }
    EXPECT_TRUE(s.players[1]->ActiveBool);
    EXPECT_EQ(gc.PlayerInt, 5);
    EXPECT_FALSE(s.enemies[0]->ActiveBool) << "it knocked out the opponent it was thrown at";
    // One medium pulse: the opponent's knock-out.
    EXPECT_EQ(std::count(game.haptics().pulses.begin() + static_cast<long>(pulsesBefore),
                         game.haptics().pulses.end(), platform::HapticPulse::Medium),
              1);
}

TEST_F(MatchTest, KnockedOutOpponentOnlySpendsTheThrow) {
    readyStanding();
    EnemyController& fallen = *s.enemies[0];
    game.random().scriptInts({losingDraw(fallen)});
    tap();
    waitForRelease();
    game.advanceSeconds(1.6); // knocked out, resolved, and turned to walk off
    ASSERT_FALSE(fallen.ActiveBool);
    ASSERT_TRUE(inHandOf(ball.PlayersHands[0]));
    // Keep the fallen opponent lying in the path instead of walking off.
    fallen.Speed = 0.0f;
    placeOpponent(0, {0.2f, 0.9f, 7.5f});
    game.advanceSeconds(0.5); // the first throw's clip ends

    const auto pulsesBefore = game.haptics().pulses.size();
    tap();
    waitForRelease();
    game.advanceSeconds(0.5);
    EXPECT_EQ(ball.gameObject().tag(), tags::Untagged);
    EXPECT_EQ(gc.EnemyInt, 4) << "not counted twice";
    EXPECT_FALSE(ball.HitBool);
    EXPECT_EQ(std::count(game.haptics().pulses.begin() + static_cast<long>(pulsesBefore),
                         game.haptics().pulses.end(), platform::HapticPulse::Medium),
              1);
    game.advanceSeconds(0.6);
    EXPECT_EQ(ball.Team, team::Enemy) << "a throw spent on a knocked-out opponent is a miss";
}

TEST_F(MatchTest, OpponentThrowTouchingAnOpponentDoesNothingThere) {
    readyStanding();
    ball.gameObject().setTag(std::string(tags::EnemyBall));
    s.enemies[2]->Popadanie();
    EXPECT_TRUE(s.enemies[2]->ActiveBool);
    EXPECT_EQ(ball.gameObject().tag(), tags::EnemyBall);
    EXPECT_TRUE(game.haptics().pulses.empty() ||
                game.haptics().pulses.back() != platform::HapticPulse::Medium);
}

} // namespace
