// The fire charge: five steps arm the ball, the fire throw spends the charge, a hit stops it dead, a miss
// lets it go out; the bar follows its target at a steady rate.

#include "game/support/MatchFixture.h"

#include <optional>

#include "game/core/Names.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"

namespace {

class FireShot : public MatchTest {
  protected:
    // One step of charge the way play gives it: an opponent's miss hands the ball to the home side.
    void opponentMisses() {
        game.random().scriptInts({0});
        ball.Team = std::string(team::Enemy);
        ball.ChooseHand();
    }
    long heavyPulses() {
        return std::count(game.haptics().pulses.begin(), game.haptics().pulses.end(),
                          platform::HapticPulse::Heavy);
    }
};

TEST_F(FireShot, ChargeArmsAtTheFifthStepAndTheThrowSpendsIt) {
    readyStanding();
    for (int step = 1; step <= 4; ++step) {
        opponentMisses();
        EXPECT_EQ(ball.FireZaryadInt, step);
        EXPECT_NEAR(s.ui->FireIndicatorZn, 0.2f * static_cast<float>(step), 1e-5f);
        EXPECT_TRUE(ball.FireAnim->getBool(fireflags::ZaryadBool)) << "a charge pulse, step " << step;
        game.advanceSeconds(0.1);
        EXPECT_FALSE(ball.FireAnim->getBool(fireflags::ZaryadBool)) << "the pulse lasts 0.05 s";
        EXPECT_FALSE(ball.FireShot);
    }
    EXPECT_EQ(heavyPulses(), 0);
    opponentMisses();
    EXPECT_EQ(ball.FireZaryadInt, 5);
    EXPECT_TRUE(ball.FireShot);
    EXPECT_FLOAT_EQ(ball.Col->radius(), 2.0f);
    EXPECT_TRUE(ball.FireAnim->getBool(fireflags::FireOnBool));
    EXPECT_FALSE(ball.FireAnim->getBool(fireflags::ZaryadBool)) << "arming gives no charge pulse";
    EXPECT_TRUE(ball.FireSystemFire->isPlaying());
    EXPECT_EQ(heavyPulses(), 1);

    // The fire throw: opponent 0 stands in front and would dodge if it were asked.
    game.random().scriptInts({winningDraw(*s.enemies[0]), 0});
    tap();
    waitForRelease();
    EXPECT_EQ(ball.FireZaryadInt, -1);
    EXPECT_FLOAT_EQ(s.ui->FireIndicatorZn, 0.0f);
    EXPECT_FALSE(ball.FireAnim->getBool(fireflags::FireOnBool));
    game.advanceSeconds(0.4);
    EXPECT_FALSE(s.enemies[0]->ActiveBool) << "a fire shot cannot be dodged";
    EXPECT_FALSE(game.random().scriptEmpty()) << "no dodge was requested";
    while (!game.random().scriptEmpty())
        game.random().range(0, 2);
    EXPECT_TRUE(ball.FireSystemShot->isPlaying());
    EXPECT_TRUE(ball.BallRigidbody->isKinematic()) << "stopped dead at the hit";
    EXPECT_FALSE(ball.FireShot);
    EXPECT_FLOAT_EQ(ball.Col->radius(), 0.5f);

    game.advanceSeconds(0.7); // the resolution's charge step only restores 0
    EXPECT_TRUE(inHandOf(ball.PlayersHands[0]));
    EXPECT_EQ(ball.FireZaryadInt, 0);
    EXPECT_FLOAT_EQ(s.ui->FireIndicatorZn, 0.0f);
    opponentMisses();
    EXPECT_EQ(ball.FireZaryadInt, 1);
}

TEST_F(FireShot, MissedFireShotGoesOutWithoutImpact) {
    readyStanding();
    // No opponent stands on the right, out of reach of the wide fire volume.
    placeOpponent(1, {-5.0f, 0.9f, 6.5f});
    placeOpponent(3, {-6.0f, 0.9f, 11.0f});
    ball.FireOn();
    throwAt({8.0f, 1.0f, 7.0f});
    waitForRelease();
    game.advanceSeconds(1.05);
    EXPECT_EQ(ball.Team, team::Enemy);
    EXPECT_FALSE(ball.FireShot);
    EXPECT_FLOAT_EQ(ball.Col->radius(), 0.5f);
    EXPECT_FALSE(ball.FireSystemFire->isPlaying());
    EXPECT_EQ(ball.FireSystemShot->playCount(), 0);
    EXPECT_EQ(ball.FireZaryadInt, -1);
    opponentMisses();
    EXPECT_EQ(ball.FireZaryadInt, 0) << "the first step after a fire shot only restores 0";
}

// The thrower's own team-mates never count for its throw, and the wide fire volume must not glance off
// them either: a fire shot thrown beside a team-mate passes over the point it was aimed at, as it does with
// nobody near (the first case).
class FireShotBesideATeamMate : public FireShot, public ::testing::WithParamInterface<platform::Vec3> {};

TEST_P(FireShotBesideATeamMate, GoesWhereItWasAimed) {
    const platform::Vec3 aim{-1.0f, 1.0f, 4.0f};
    readyStanding();
    for (int slot = 0; slot < 5; ++slot)
        placeOpponent(slot, {slot < 3 ? 8.5f : -8.5f, 0.9f, 12.0f + static_cast<float>(slot)});
    placeHome(1, GetParam());
    ball.FireOn();
    throwAt(aim);
    waitForRelease();
    for (int i = 0; i < 60 && ball.transform().position().z < aim.z; ++i)
        game.advanceFrames(1);
    const platform::Vec3 crossing = ball.transform().position();
    ASSERT_GE(crossing.z, aim.z) << "the fire shot never reached the aim's depth";
    EXPECT_NEAR(crossing.x, aim.x, 0.15f) << "pushed off its line";
}

INSTANTIATE_TEST_SUITE_P(TeamMates, FireShotBesideATeamMate,
                         ::testing::Values(platform::Vec3{-8.0f, 0.9f, -12.0f},  // nobody near
                                           platform::Vec3{-1.4f, 0.9f, -6.5f},   // beside the thrower
                                           platform::Vec3{1.2f, 0.9f, -5.5f},    // a step ahead, other side
                                           platform::Vec3{-0.6f, 0.9f, -3.0f})); // ahead, close to the line

TEST_F(FireShot, MatchEndNormalisesASpentChargeAndKeepsACollectedOne) {
    ball.FireZaryadInt = -1;
    ball.FireWin();
    EXPECT_EQ(ball.FireZaryadInt, 0);
    ball.FireZaryadInt = 3;
    ball.FireWin();
    EXPECT_EQ(ball.FireZaryadInt, 3);
    EXPECT_FLOAT_EQ(ball.Col->radius(), 0.5f);
}

TEST_F(FireShot, BarFollowsItsTargetWithoutOvershooting) {
    UI_Script& ui = *s.ui;
    const float rate = ui.SpeedFairIndicator;
    ASSERT_GT(rate, 0.0f);
    ui.FireIndicatorZn = 0.4f;
    game.advanceSeconds(0.1);
    EXPECT_NEAR(ui.FireIndicatorZnLive, std::min(0.4f, rate * 0.1f), 0.03f);
    game.advanceSeconds(2.0);
    EXPECT_FLOAT_EQ(ui.FireIndicatorZnLive, 0.4f);
    EXPECT_FLOAT_EQ(ui.FireIndicator->fillAmount(), 0.4f);
    ui.FireIndicatorZn = 0.0f;
    game.advanceSeconds(0.1);
    EXPECT_NEAR(ui.FireIndicatorZnLive, 0.4f - rate * 0.1f, 0.03f);
    game.advanceSeconds(2.0);
    EXPECT_FLOAT_EQ(ui.FireIndicatorZnLive, 0.0f);
}

} // namespace
