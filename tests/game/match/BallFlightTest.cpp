// Throws that really fly: released by the clip's event, pushed once, judged by contacts and triggers, and
// resolved one second later.

#include "game/support/MatchFixture.h"

#include "game/core/Names.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

TEST_F(MatchTest, HomeHitKnocksOutTheOpponentMetAndTheThrowerKeepsTheBall) {
    readyStanding();
    EnemyController& target = *s.enemies[0];
    game.random().scriptInts({losingDraw(target)});
    tap();
    waitForRelease();
    EXPECT_TRUE(ball.TR->emitting()) << "the trail shows the flight";
    for (int i = 0; i < 30 && target.ActiveBool; ++i)
        game.advanceFrames(1);
    EXPECT_FALSE(ball.FakeCol->enabled()) << "the touch switched the second volume off";
    game.advanceSeconds(0.45);
    EXPECT_FALSE(ball.FakeCol->enabled());
    game.advanceSeconds(0.1);
    EXPECT_TRUE(ball.FakeCol->enabled()) << "back on 0.5 s after the hit";

    EXPECT_FALSE(target.ActiveBool);
    EXPECT_EQ(gc.EnemyInt, 4);
    EXPECT_EQ(ball.EnemyHands[0], nullptr);
    EXPECT_TRUE(target.BodyAnim->getBool(animparams::Vibivanie));
    EXPECT_FALSE(ball.Mesh->enabled()) << "the real ball flies on unseen";
    EXPECT_TRUE(target.FakeBall->activeSelf()) << "a look-alike bounces off instead";

    PlayersController& thrower = *s.players[0];
    thrower.ParentTransform->setLocalRotation(platform::rotationFromEulerDegrees({0.0f, 30.0f, 0.0f}));
    const int trailClears = ball.TR->clearCount();
    game.advanceSeconds(0.55); // past the resolution, 1 s after the release
    EXPECT_FALSE(ball.TR->emitting());
    EXPECT_GT(ball.TR->clearCount(), trailClears);
    EXPECT_TRUE(inHandOf(ball.PlayersHands[0]));
    EXPECT_EQ(ball.Team, team::Player);
    EXPECT_EQ(ball.TCSC, s.throwers[0]);
    EXPECT_FALSE(ball.TCSC->BlockedBool) << "the thrower may aim again at once";
    EXPECT_FALSE(s.players[0]->ShootingBool);
    EXPECT_EQ(ball.FireZaryadInt, 1);
    EXPECT_TRUE(ball.Mesh->enabled());
    EXPECT_TRUE(ball.Col->enabled());
    EXPECT_FALSE(ball.HitBool);

    // The clip's end, after the resolution: the thrower runs on with its aim root straightened.
    EXPECT_TRUE(thrower.BodyCollider->enabled());
    EXPECT_TRUE(thrower.isRoutineRunning("ChoosePositionIE"));
    EXPECT_GT(std::abs(glm::dot(thrower.ParentTransform->localRotation(), platform::identityRotation())),
              0.9999f);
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

    // 0.5 s wait, then the throw clip to its release. Meanwhile the thrower's clip ends and it runs on to
    // spot 7, for as long as its drawn wait lasts.
    bool ranToSpot7 = false;
    for (int frame = 0; frame < 60; ++frame) {
        game.advanceFrames(1);
        ranToSpot7 = ranToSpot7 || s.players[0]->TargetIndex == 7;
    }
    EXPECT_EQ(ball.gameObject().tag(), tags::EnemyBall);
    EXPECT_EQ(ball.BallTarget, ball.BallTagetControll) << "the failed roll moved the target aside";
    EXPECT_GE(ball.RandomXAccuracy, ball.RandomXAccuracyMIN);
    EXPECT_LE(ball.RandomXAccuracy, ball.RandomXAccuracyMAX);
    const platform::Vec3 shift = ball.BallTagetControll->position() - homeTarget.transform().position();
    EXPECT_NEAR(shift.x, ball.RandomXAccuracy, 1e-4f);
    EXPECT_NEAR(shift.y, 0.0f, 1e-4f);
    EXPECT_NEAR(shift.z, 0.0f, 1e-4f);
    EXPECT_TRUE(ranToSpot7) << "the thrower ran on after its resolved throw";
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
                                           BeyondBoundaryCase{false, false, "Untagged"}),
                         [](const ::testing::TestParamInfo<BeyondBoundaryCase>& info) {
                             return std::string(info.param.fireShot ? "FireShot" : "PlainThrow");
                         });

class OpponentThrow : public MatchTest {
  protected:
    // The ball goes to opponent 0, which aims at home slot `target`; that character's roll fails and the
    // offset is nil, so the throw flies straight at it.
    void opponentThrowsAt(int target) {
        ball.RandomXAccuracyMIN = 0.0f;
        ball.RandomXAccuracyMAX = 0.0f;
        game.random().scriptInts({0, target, losingDraw(*s.players[static_cast<size_t>(target)])});
        ball.Team = std::string(team::Player);
        ball.ChooseHand();
        game.advanceSeconds(1.0); // the 0.5 s pause, then the throw clip to its release
        ASSERT_EQ(ball.gameObject().tag(), tags::EnemyBall);
    }
};

// The opponent that hit draws a new target at the resolution, so its clip ends before that throw is made:
// it stands where it threw, its volume on, until its next throw.
TEST_F(OpponentThrow, HitKeepsTheBallAndTheThrowerStandsForItsNextThrow) {
    readyStanding();
    opponentThrowsAt(1);
    PlayersController& fallen = *s.players[1];
    fallen.transform().setLocalRotation(platform::rotationFromEulerDegrees({0.0f, 70.0f, 0.0f}));
    game.advanceSeconds(0.5);
    ASSERT_FALSE(fallen.ActiveBool);
    EXPECT_EQ(gc.PlayerInt, 4);
    EXPECT_EQ(ball.PlayersHands[1], nullptr);
    const platform::Vec3 thrower = s.enemies[0]->transform().position();
    const platform::Vec3 toThrower = thrower - fallen.transform().position();
    EXPECT_GT(glm::dot(glm::normalize(platform::Vec3(toThrower.x, 0.0f, toThrower.z)),
                       fallen.transform().forward()),
              0.99f)
        << "the fallen character faces the opponent thrower";

    game.random().scriptInts({2}); // the new target
    game.advanceSeconds(0.6);      // the resolution, then the end of the throw clip
    EnemyController& e = *s.enemies[0];
    EXPECT_TRUE(inHandOf(ball.EnemyHands[0]));
    EXPECT_EQ(ball.Team, team::Enemy);
    EXPECT_EQ(ball.BallTarget, &s.players[2]->transform());
    EXPECT_TRUE(e.ShootingBool);
    EXPECT_TRUE(e.BodyCollider->enabled()) << "its clip ended: volume on";
    EXPECT_FALSE(e.isRoutineRunning("ChoosePositionIE")) << "standing until its next throw";
    EXPECT_FLOAT_EQ(e.Speed, 0.0f);
}

// The fifth home knock-out loses the match once; the resolution then hands the ball to nobody.
TEST_F(OpponentThrow, LastHomeKnockOutLosesTheMatch) {
    readyStanding();
    for (int slot = 1; slot < 5; ++slot) {
        ball.PlayersHands[static_cast<size_t>(slot)] = nullptr;
        s.players[static_cast<size_t>(slot)]->ActiveBool = false;
        placeHome(slot, s.players[static_cast<size_t>(slot)]->DisableZone2->position());
    }
    gc.PlayerInt = 1;
    const int lostBefore = gc.FailRateInt;
    opponentThrowsAt(0);
    game.advanceSeconds(0.5);
    ASSERT_FALSE(s.players[0]->ActiveBool);
    EXPECT_EQ(gc.PlayerInt, 0);
    EXPECT_TRUE(gc.LoseBool);
    EXPECT_EQ(gc.FailRateInt, lostBefore + 1);
    EXPECT_FALSE(ball.TCSC->enabled()) << "the home aiming is switched off";

    game.advanceSeconds(1.0);
    EXPECT_EQ(gc.FailRateInt, lostBefore + 1) << "lost once";
    EXPECT_EQ(ball.transform().parent(), nullptr) << "the ball is left where it is";
    EXPECT_FALSE(ball.isRoutineRunning("AimingIe"));
    EXPECT_TRUE(ball.Mesh->enabled());
    EXPECT_TRUE(ball.Col->enabled());
}

// The last opponent's knock-out wins the match: the resolution gives the ball to nobody and takes no
// charge step.
TEST_F(MatchTest, WinningHitIsNotHandedOnOrCharged) {
    readyStanding();
    for (int slot = 1; slot < 5; ++slot) {
        ball.EnemyHands[static_cast<size_t>(slot)] = nullptr;
        s.enemies[static_cast<size_t>(slot)]->ActiveBool = false;
        placeOpponent(slot, s.enemies[static_cast<size_t>(slot)]->DisableZone2->position());
    }
    gc.EnemyInt = 1;
    const int charge = ball.FireZaryadInt;
    game.random().scriptInts({losingDraw(*s.enemies[0])});
    tap();
    waitForRelease();
    game.advanceSeconds(1.1);
    ASSERT_TRUE(gc.WINBool);
    EXPECT_EQ(ball.transform().parent(), nullptr) << "the ball is left where it is";
    EXPECT_EQ(ball.FireZaryadInt, charge);
    EXPECT_TRUE(ball.TCSC->BlockedBool);
    EXPECT_FALSE(ball.TCSC->enabled());
    EXPECT_TRUE(ball.Mesh->enabled());
    EXPECT_TRUE(ball.Col->enabled());
}

} // namespace
