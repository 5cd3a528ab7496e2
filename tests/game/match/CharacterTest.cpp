// What both teams' characters do on their own: the run between spots and the way home, the wait between
// legs, the boundary that turns a runner back, the end of a dodge, the walk-off after a knock-out and the
// get-up before the next game. Each case runs for an opponent and for a home character.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

// The two teams name their movement fields differently.
platform::Transform* moveTarget(EnemyController& c) { return c.TargetEnemyPos; }
platform::Transform* moveTarget(PlayersController& c) { return c.TargetPlayerPos; }
const std::vector<platform::Transform*>& spots(const EnemyController& c) { return c.TargetEnemyPosBox; }
const std::vector<platform::Transform*>& spots(const PlayersController& c) { return c.TargetPlayerPosBox; }
float runStep(const EnemyController& c) { return c.SpeedZn; }
float runStep(const PlayersController& c) { return c.SpeedConst; }

// Whether a node's +Z points at a point, seen from above.
bool facesFlat(const platform::Transform& node, platform::Vec3 point) {
    const platform::Vec3 to = point - node.position();
    const platform::Vec3 flat = glm::normalize(platform::Vec3(to.x, 0.0f, to.z));
    return glm::dot(flat, node.forward()) > 0.99f;
}
bool sameRotation(platform::Quat a, platform::Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

struct LegCase {
    int spot;
    bool bok, run45Left, run45Right;
    float speed;
};

class RunLeg : public MatchTest, public ::testing::WithParamInterface<LegCase> {
  protected:
    template <class C> void check(C& c) {
        const LegCase leg = GetParam();
        readyStanding();
        // Flags the step must overwrite, not merely leave as they were.
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right})
            c.BodyAnim->setBool(flag, !(flag == animparams::Bok         ? leg.bok
                                        : flag == animparams::Run45Left ? leg.run45Left
                                                                        : leg.run45Right));
        game.random().scriptInts({leg.spot});
        game.random().scriptFloats({1.0f});
        c.StartChoosePosition(); // the first step runs at once
        EXPECT_EQ(c.TargetIndex, leg.spot);
        EXPECT_EQ(moveTarget(c)->position(), spots(c)[static_cast<size_t>(leg.spot)]->position());
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Bok), leg.bok);
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Run45Left), leg.run45Left);
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Run45Right), leg.run45Right);
        EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), leg.speed);

        game.advanceSeconds(1.02); // the next step: home, backwards, with the outward leg's flags
        EXPECT_EQ(c.TargetIndex, 0);
        EXPECT_EQ(moveTarget(c)->position(), spots(c)[0]->position());
        EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), -1.0f);
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Bok), leg.bok);
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Run45Left), leg.run45Left);
        EXPECT_EQ(c.BodyAnim->getBool(animparams::Run45Right), leg.run45Right);
        c.StopChoosePosition();
    }
};

TEST_P(RunLeg, OpponentRunsOutAndBack) { check(*s.enemies[1]); }
TEST_P(RunLeg, HomeCharacterRunsOutAndBack) { check(*s.players[1]); }

INSTANTIATE_TEST_SUITE_P(
    Spots, RunLeg,
    ::testing::Values(LegCase{1, false, false, true, 1.0f}, LegCase{2, false, false, false, 1.0f},
                      LegCase{3, false, true, false, 1.0f}, LegCase{4, true, false, false, 1.0f},
                      LegCase{5, true, false, false, 1.0f}, LegCase{6, false, true, false, -1.0f},
                      LegCase{7, false, false, false, -1.0f}, LegCase{8, false, false, true, -1.0f}),
    [](const ::testing::TestParamInfo<LegCase>& info) { return "ToSpot" + std::to_string(info.param.spot); });

class Character : public MatchTest {
  protected:
    // Scripted waits outside [0.9, 1.4] are clamped into it, which shows the range the wait is drawn from.
    template <class C> void checkWaits(C& c) {
        readyStanding();
        game.random().scriptInts({2});
        game.random().scriptFloats({0.5f, 2.0f});
        c.StartChoosePosition();
        game.advanceSeconds(0.85);
        EXPECT_EQ(c.TargetIndex, 2) << "no leg is shorter than 0.9 s";
        game.advanceSeconds(0.1);
        EXPECT_EQ(c.TargetIndex, 0);
        game.random().scriptInts({5});
        game.advanceSeconds(1.3);
        EXPECT_EQ(c.TargetIndex, 0) << "no leg is longer than 1.4 s";
        game.advanceSeconds(0.15);
        EXPECT_EQ(c.TargetIndex, 5);
        c.StopChoosePosition();
    }

    // A runner sent across the side line meets the boundary and turns home at once; a knocked-out one
    // walks on over the line.
    template <class C> void checkBoundary(C& c, bool active) {
        readyStanding();
        c.ActiveBool = active;
        c.TargetIndex = 3;
        const platform::Vec3 beyond{14.0f, c.transform().position().y, c.transform().position().z};
        moveTarget(c)->setPosition(beyond);
        c.Speed = 0.3f;
        float furthest = c.transform().position().x;
        for (int i = 0; i < 90; ++i) {
            game.advanceFrames(1);
            furthest = std::max(furthest, c.transform().position().x);
        }
        if (active) {
            EXPECT_EQ(c.TargetIndex, 0);
            EXPECT_EQ(moveTarget(c)->position(), spots(c)[0]->position());
            EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), -1.0f);
            EXPECT_LT(furthest, 9.5f) << "turned back at the side line";
        } else {
            EXPECT_EQ(c.TargetIndex, 3);
            EXPECT_NE(moveTarget(c)->position(), spots(c)[0]->position());
            EXPECT_GT(furthest, 9.5f) << "walked on over the side line";
        }
    }

    // The knock-out clip drives the walk-off: the fall, the pause, then off at one and a half times the
    // running step toward the first exit point.
    template <class C> void checkWalkOff(C& c) {
        EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), 2.0f) << "the fall";
        EXPECT_FLOAT_EQ(c.Speed, 0.0f);
        game.advanceSeconds(0.6);
        EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), 0.5f) << "lying, after the fall";
        EXPECT_FLOAT_EQ(c.Speed, 0.0f);
        EXPECT_TRUE(c.PS_Hit->isPlaying());
        game.advanceSeconds(0.8);
        EXPECT_FLOAT_EQ(c.BodyAnim->getFloat(animparams::Speed), 2.5f) << "walking off";
        EXPECT_FLOAT_EQ(c.Speed, runStep(c) * 1.5f);
        EXPECT_EQ(moveTarget(c)->position(), c.DisableZone1->position());
        EXPECT_FALSE(c.PS_Hit->isPlaying());
    }

    // The get-up clip that "Reset" starts ends with the character back in play.
    template <class C> void getUp(C& c) {
        c.Speed = 0.0f;
        c.BodyAnim->setBool(animparams::Vibivanie, true);
        c.BodyAnim->setBool(animparams::Reset, true);
        game.advanceSeconds(0.6);
        EXPECT_FALSE(c.BodyAnim->getBool(animparams::Vibivanie));
        EXPECT_FALSE(c.BodyAnim->getBool(animparams::Reset));
        EXPECT_FLOAT_EQ(c.Speed, runStep(c));
    }
};

TEST_F(Character, OpponentWaitsBetweenLegs) { checkWaits(*s.enemies[2]); }
TEST_F(Character, HomeCharacterWaitsBetweenLegs) { checkWaits(*s.players[2]); }

TEST_F(Character, BoundaryTurnsAnActiveOpponentBack) { checkBoundary(*s.enemies[2], true); }
TEST_F(Character, BoundaryTurnsAnActiveHomeCharacterBack) { checkBoundary(*s.players[2], true); }
TEST_F(Character, BoundaryLetsAKnockedOutOpponentPass) { checkBoundary(*s.enemies[2], false); }
TEST_F(Character, BoundaryLetsAKnockedOutHomeCharacterPass) { checkBoundary(*s.players[2], false); }

TEST_F(Character, KnockedOutOpponentFacesTheThrowerAndWalksOffByItsClip) {
    readyStanding();
    EnemyController& target = *s.enemies[0];
    game.random().scriptInts({losingDraw(target)});
    target.transform().setLocalRotation(platform::rotationFromEulerDegrees({0.0f, 70.0f, 0.0f}));
    tap();
    waitForRelease();
    for (int i = 0; i < 60 && target.ActiveBool; ++i)
        game.advanceFrames(1);
    ASSERT_FALSE(target.ActiveBool);
    EXPECT_TRUE(facesFlat(target.transform(), ball.TCSC->transform().position()));
    EXPECT_TRUE(target.FakeBall->activeSelf());

    checkWalkOff(target);
}

TEST_F(Character, WalkOffWaitsWhileTheFieldIsReset) {
    readyStanding();
    PlayersController& p = *s.players[3];
    p.PS_Hit->play();
    gc.RestartBool = true;
    p.UhodAnim();
    gc.RestartBool = false;
    EXPECT_FLOAT_EQ(p.Speed, 0.0f);
    EXPECT_NE(p.TargetPlayerPos->position(), p.DisableZone1->position());
    EXPECT_TRUE(p.PS_Hit->isPlaying());
}

TEST_F(Character, OpponentGetsUpFacingTheFirstHomeCharacter) {
    readyStanding();
    EnemyController& e = *s.enemies[3];
    e.Zone->setLocalRotation(platform::rotationFromEulerDegrees({0.0f, 70.0f, 0.0f}));
    getUp(e);
    const platform::Vec3 homeFirst = s.players[0]->transform().position();
    EXPECT_TRUE(facesFlat(*e.Zone, homeFirst));
    EXPECT_TRUE(facesFlat(e.transform(), homeFirst));
}

TEST_F(Character, HomeCharacterGetsUpFacingItsOwnMark) {
    readyStanding();
    PlayersController& p = *s.players[3];
    p.transform().setLocalRotation(platform::rotationFromEulerDegrees({0.0f, 70.0f, 0.0f}));
    getUp(p);
    EXPECT_TRUE(sameRotation(p.transform().localRotation(), platform::identityRotation()));
    EXPECT_TRUE(facesFlat(*p.Zone, ball.Player0Target[3]->position()));
}

// A home dodge shows its save when the ball has passed and ends by running on with its effect stopped.
TEST_F(Character, HomeDodgeEndsRunningAgainWithItsEffectStopped) {
    readyStanding();
    PlayersController& p = *s.players[1];
    game.random().scriptInts({winningDraw(p), 0});
    p.Uklon();
    ASSERT_FALSE(p.BodyCollider->enabled());
    game.advanceSeconds(0.6);
    EXPECT_TRUE(p.PS_Evaded->isPlaying());
    EXPECT_FALSE(p.BodyAnim->getBool(animparams::UklonLeft));
    game.advanceSeconds(0.4);
    EXPECT_FALSE(p.PS_Evaded->isPlaying());
    EXPECT_TRUE(p.BodyCollider->enabled());
    EXPECT_TRUE(p.isRoutineRunning("ChoosePositionIE"));
    EXPECT_FLOAT_EQ(p.Speed, p.SpeedConst);
    EXPECT_TRUE(sameRotation(p.transform().localRotation(), p.Zone->localRotation()));
}

// A dodger handed the ball meanwhile keeps still with its volume off; its own throw ends the dodge.
TEST_F(Character, OpponentGivenTheBallDuringItsDodgeSkipsTheDodgesEnd) {
    readyStanding();
    EnemyController& e = *s.enemies[1];
    game.random().scriptInts({winningDraw(e), 1});
    e.Uklon();
    e.ShootingBool = true;
    game.advanceSeconds(1.0);
    EXPECT_FALSE(e.BodyCollider->enabled());
    EXPECT_FALSE(e.isRoutineRunning("ChoosePositionIE"));
    EXPECT_FLOAT_EQ(e.Speed, 0.0f);
}

// A dodge whose throw knocked somebody else out saves nobody: no effect and no pulse, the flags still end.
TEST_F(Character, DodgeAfterAKnockOutShowsNoSave) {
    readyStanding();
    EnemyController& e = *s.enemies[2];
    e.BodyAnim->setBool(animparams::UklonRight, true);
    ball.HitBool = true;
    const auto pulses = game.haptics().pulses.size();
    e.UklonText();
    EXPECT_FALSE(e.PS_Evaded->isPlaying());
    EXPECT_EQ(game.haptics().pulses.size(), pulses);
    EXPECT_FALSE(e.BodyAnim->getBool(animparams::UklonRight));
}

} // namespace
