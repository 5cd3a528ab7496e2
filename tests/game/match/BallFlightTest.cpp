// Throws that really fly: released by the clip's event, pushed once, judged by contacts and triggers, and
// resolved one second later.

#include "MatchTestSupport.h"

#include "game/core/Names.h"

namespace {

TEST_F(MatchTest, HomeHitKnocksOutTheOpponentMetAndTheThrowerKeepsTheBall) {
    readyStanding();
    EnemyController& target = *s.enemies[0];
    game.random().scriptInts({losingDraw(target)});
    tap();
    waitForRelease();
    game.advanceSeconds(0.5);

    EXPECT_FALSE(target.ActiveBool);
    EXPECT_EQ(gc.EnemyInt, 4);
    EXPECT_EQ(ball.EnemyHands[0], nullptr);
    EXPECT_TRUE(target.BodyAnim->getBool(animparams::Vibivanie));
    EXPECT_FALSE(ball.Mesh->enabled()) << "the real ball flies on unseen";
    EXPECT_TRUE(target.FakeBall->activeSelf()) << "a look-alike bounces off instead";

    game.advanceSeconds(0.55); // past the resolution, 1 s after the release
    EXPECT_TRUE(inHandOf(ball.PlayersHands[0]));
    EXPECT_EQ(ball.Team, team::Player);
    EXPECT_EQ(ball.TCSC, s.throwers[0]);
    EXPECT_FALSE(ball.TCSC->BlockedBool) << "the thrower may aim again at once";
    EXPECT_FALSE(s.players[0]->ShootingBool);
    EXPECT_EQ(ball.FireZaryadInt, 1);
    EXPECT_TRUE(ball.Mesh->enabled());
    EXPECT_TRUE(ball.Col->enabled());
    EXPECT_FALSE(ball.HitBool);
}

TEST_F(MatchTest, KnockedOutOpponentWalksOffThroughTheExitZone) {
    readyStanding();
    EnemyController& target = *s.enemies[0];
    game.random().scriptInts({losingDraw(target)});
    tap();
    game.advanceSeconds(12.0);

    // It walked to the first exit point, crossed the exit zone on the way and went on to the final one.
    const platform::Vec3 finalExit = target.DisableZone2->position();
    EXPECT_LT(glm::distance(target.transform().position(), finalExit), 0.5f);
    EXPECT_EQ(target.TargetEnemyPos->position(), finalExit);
    EXPECT_FALSE(target.PS_Hit->isPlaying());
}

TEST_F(MatchTest, MissHandsTheBallToAnOpponentWhoThrowsBack) {
    readyStanding();
    // The opponent straight ahead of the thrower keeps still; the ball goes to opponent slot 1, which aims
    // at home slot 2; the thrower runs on to its spot 7 when its clip ends; home slot 2 fails its roll.
    PlayersController& homeTarget = *s.players[2];
    game.random().scriptInts({losingDraw(*s.enemies[0]), 1, 2, 7, losingDraw(homeTarget)});
    throwAt({8.0f, 1.0f, 7.0f}); // wide of everybody
    waitForRelease();
    game.advanceSeconds(1.05);

    EXPECT_EQ(gc.EnemyInt, 5);
    EXPECT_EQ(ball.Team, team::Enemy);
    EXPECT_EQ(ball.ECSC, s.enemies[1]);
    EXPECT_TRUE(inHandOf(ball.EnemyHands[1]));
    EXPECT_TRUE(ball.TCSC->PS_Miss->isPlaying());
    EXPECT_FALSE(s.players[0]->ShootingBool);
    // The opponent turned to its target and holds the ball for the throw.
    EXPECT_TRUE(s.enemies[1]->ShootingBool);
    EXPECT_EQ(ball.BallTarget, &homeTarget.transform());
    // The camera goes to the view it has while the opponents hold the ball.
    EXPECT_EQ(s.camera->CamPlayerPos->position(), ball.CameraPosBox[0]->position());

    game.advanceSeconds(1.0); // 0.5 s wait, then the throw clip to its release
    EXPECT_EQ(ball.gameObject().tag(), tags::EnemyBall);
    EXPECT_EQ(ball.BallTarget, ball.BallTagetControll) << "the failed roll moved the target aside";
    EXPECT_GE(ball.RandomXAccuracy, ball.RandomXAccuracyMIN);
    EXPECT_LE(ball.RandomXAccuracy, ball.RandomXAccuracyMAX);
    const platform::Vec3 shift = ball.BallTagetControll->position() - homeTarget.transform().position();
    EXPECT_NEAR(shift.x, ball.RandomXAccuracy, 1e-4f);
    EXPECT_NEAR(shift.y, 0.0f, 1e-4f);
    EXPECT_NEAR(shift.z, 0.0f, 1e-4f);
    EXPECT_EQ(s.players[0]->TargetIndex, 7) << "the thrower ran on after its resolved throw";
}

TEST_F(MatchTest, BallCrossingTheBoundarySpendsTheThrow) {
    readyStanding();
    throwAt({8.0f, 1.0f, 7.0f});
    waitForRelease();
    game.advanceSeconds(0.5);
    EXPECT_EQ(ball.gameObject().tag(), tags::Untagged);
    EXPECT_GT(std::abs(ball.transform().position().x), 9.5f);
    game.advanceSeconds(0.6);
    EXPECT_EQ(ball.Team, team::Enemy) << "a spent throw is a miss";
}

TEST_F(MatchTest, DodgeSwitchesTheBodyOffAndTheBallPasses) {
    readyStanding();
    EnemyController& target = *s.enemies[0];
    game.random().scriptInts({winningDraw(target), 1}); // dodge, to the right
    tap();
    waitForRelease(); // the ray test comes before the release
    EXPECT_FALSE(target.BodyCollider->enabled());
    EXPECT_TRUE(target.BodyAnim->getBool(animparams::UklonRight));
    EXPECT_EQ(gc.EnemyUklonInt, 1);

    game.advanceSeconds(0.45);
    EXPECT_GT(ball.transform().position().z, target.transform().position().z + 1.0f)
        << "the ball went through";
    EXPECT_TRUE(target.ActiveBool);
    EXPECT_EQ(gc.EnemyInt, 5);
    EXPECT_TRUE(target.PS_Evaded->isPlaying()) << "the ball passed a dodge that saved the character";

    game.advanceSeconds(0.6);
    EXPECT_EQ(ball.Team, team::Enemy) << "a dodged throw is a miss";
    EXPECT_TRUE(target.BodyCollider->enabled()) << "the dodge is over";
}

struct BeyondBoundaryCase {
    bool fireShot;
    bool knocksOut;
    const char* tagAfterCrossing;
};

class BeyondBoundary : public MatchTest, public ::testing::WithParamInterface<BeyondBoundaryCase> {};

TEST_P(BeyondBoundary, OnlyAnArmedFireShotStaysLiveBeyondTheBackLine) {
    const BeyondBoundaryCase c = GetParam();
    readyStanding();
    // Opponent 0 stands beyond the back line in the throw's path; the back row steps aside, out of reach
    // of the fire shot's wide volume.
    placeOpponent(0, {0.0f, 0.9f, 20.0f});
    placeOpponent(3, {7.0f, 0.9f, 11.0f});
    placeOpponent(4, {-7.0f, 0.9f, 11.0f});
    game.advanceFrames(2);
    if (c.fireShot) ball.FireOn();
    tap();
    waitForRelease();
    game.advanceSeconds(0.6);

    EXPECT_EQ(s.enemies[0]->ActiveBool, !c.knocksOut);
    EXPECT_EQ(gc.EnemyInt, c.knocksOut ? 4 : 5);
    if (c.fireShot) {
        EXPECT_TRUE(ball.FireSystemShot->isPlaying()) << "a fire shot that hit stops with its impact";
        EXPECT_TRUE(ball.BallRigidbody->isKinematic());
    } else {
        EXPECT_EQ(ball.gameObject().tag(), c.tagAfterCrossing);
    }
}

INSTANTIATE_TEST_SUITE_P(Ball, BeyondBoundary,
                         ::testing::Values(BeyondBoundaryCase{true, true, "Untagged"},
                                           BeyondBoundaryCase{false, false, "Untagged"}));

} // namespace
