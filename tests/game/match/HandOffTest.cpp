// Who gets the ball after a miss, and whom the opponent holder aims at: slots 0 to 2 first, uniformly
// among those still in play; then the camera's new place and the wait before the new home holder aims.

#include <map>

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

class HandOff : public MatchTest {
  protected:
    // Arranged knock-outs: the slot's hand entry emptied and its character out of play, as a knock-out
    // leaves them, without playing the throws that would take.
    void knockOutOpponents(std::initializer_list<int> slots) {
        for (int slot : slots) {
            ball.EnemyHands[static_cast<size_t>(slot)] = nullptr;
            s.enemies[static_cast<size_t>(slot)]->ActiveBool = false;
        }
    }
    void knockOutHome(std::initializer_list<int> slots) {
        for (int slot : slots) {
            ball.PlayersHands[static_cast<size_t>(slot)] = nullptr;
            s.players[static_cast<size_t>(slot)]->ActiveBool = false;
        }
    }
    // The resolution's hand-off after a home miss.
    int handToOpponents() {
        ball.Team = std::string(team::Player);
        ball.ChooseHand();
        return ball.ECSC->Index;
    }
    // The resolution's hand-off after an opponent's miss.
    int handToHome() {
        ball.Team = std::string(team::Enemy);
        ball.ChooseHand();
        return ball.TCSC->PCSC->Index;
    }
};

struct DrawCase {
    std::vector<int> out;      // slots already knocked out
    std::vector<int> scripted; // the draws the random generator returns
    int expected;
};

class HandOffDraw : public HandOff, public ::testing::WithParamInterface<DrawCase> {
  protected:
    void script() {
        for (int v : GetParam().scripted)
            game.random().scriptInts({v});
    }
};

TEST_P(HandOffDraw, ToTheOpponents) {
    readyStanding();
    for (int slot : GetParam().out)
        knockOutOpponents({slot});
    script();
    EXPECT_EQ(handToOpponents(), GetParam().expected);
    EXPECT_TRUE(inHandOf(ball.EnemyHands[static_cast<size_t>(GetParam().expected)]));
}

TEST_P(HandOffDraw, ToTheHomeSide) {
    readyStanding();
    for (int slot : GetParam().out)
        knockOutHome({slot});
    script();
    EXPECT_EQ(handToHome(), GetParam().expected);
    EXPECT_TRUE(inHandOf(ball.PlayersHands[static_cast<size_t>(GetParam().expected)]));
    EXPECT_TRUE(ball.TCSC->enabled());
}

// Out-of-range scripted draws are clamped into the draw's range, which shows the range drawn from.
INSTANTIATE_TEST_SUITE_P(Slots, HandOffDraw,
                         ::testing::Values(DrawCase{{}, {1}, 1}, DrawCase{{1}, {1, 1, 2}, 2},
                                           DrawCase{{}, {4}, 2},        // 3 and 4 wait while 0-2 play
                                           DrawCase{{0, 1, 2}, {0}, 3}, // then only 3 and 4 are drawn
                                           DrawCase{{0, 1, 2, 3}, {3, 4}, 4}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             return std::to_string(info.param.out.size()) + "OutDrawsSlot" +
                                    std::to_string(info.param.expected);
                         });

TEST_F(HandOff, DrawIsUniformAmongThePresentSlotsOfTheFirstGroup) {
    readyStanding();
    knockOutOpponents({1});
    std::map<int, int> count;
    for (int i = 0; i < 600; ++i)
        ++count[handToOpponents()];
    EXPECT_EQ(count.size(), 2u);
    EXPECT_NEAR(count[0], 300, 60);
    EXPECT_NEAR(count[2], 300, 60);
}

TEST_F(HandOff, OpponentTargetsTheBackRowOnlyWhenTheFrontRowIsOut) {
    readyStanding();
    knockOutHome({0, 1, 2});
    std::map<int, int> count;
    for (int i = 0; i < 400; ++i) {
        ball.ECSC = s.enemies[0];
        ball.AimingVoid(); // its first step draws the target at once; the throw would follow 0.5 s later
        for (int slot = 0; slot < 5; ++slot)
            if (ball.BallTarget == &s.players[static_cast<size_t>(slot)]->transform()) ++count[slot];
    }
    EXPECT_EQ(count.size(), 2u);
    EXPECT_NEAR(count[3], 200, 50);
    EXPECT_NEAR(count[4], 200, 50);
}

TEST_F(HandOff, AfterAMissBothTeamsFaceTheNewHolder) {
    readyStanding();
    game.random().scriptInts({2});
    handToOpponents();
    EnemyController& holder = *s.enemies[2];
    for (PlayersController* p : s.players) {
        // The home side watches the new holder: its facing points at the holder's anchor.
        const platform::Vec3 toHolder = holder.Zone->position() - p->Zone->position();
        const platform::Vec3 facing = p->Zone->forward();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toHolder.x, 0, toHolder.z)), facing), 0.99f);
        EXPECT_GT(std::abs(glm::dot(p->transform().localRotation(), p->Zone->localRotation())), 0.9999f);
    }
    for (EnemyController* e : s.enemies)
        EXPECT_GT(std::abs(glm::dot(e->transform().localRotation(), e->Zone->localRotation())), 0.9999f);
    EXPECT_FLOAT_EQ(s.camera->SpeedKofValue, 0.0f);
}

TEST_F(HandOff, AfterAnOpponentMissTheHomeSideFacesAheadAndTheOpponentsWatchTheHolder) {
    readyStanding();
    ball.ECSC = s.enemies[1];
    // Everybody turned away first, so only the hand-off can have turned them back.
    const platform::Quat away = platform::rotationFromEulerDegrees({0.0f, 60.0f, 0.0f});
    for (size_t slot = 0; slot < 5; ++slot) {
        s.players[slot]->Zone->setLocalRotation(away);
        s.players[slot]->transform().setLocalRotation(away);
        s.enemies[slot]->Zone->setLocalRotation(away);
        s.enemies[slot]->transform().setLocalRotation(away);
    }
    const auto pulses = game.haptics().pulses.size();
    game.random().scriptInts({2});
    handToHome();
    EXPECT_TRUE(s.enemies[1]->PS_Miss->isPlaying()) << "the thrower's miss effect";
    EXPECT_FALSE(s.enemies[1]->ShootingBool);
    ASSERT_GT(game.haptics().pulses.size(), pulses);
    EXPECT_EQ(game.haptics().pulses[pulses], platform::HapticPulse::Selection);
    const platform::Vec3 holder = s.players[2]->Zone->position();
    for (size_t slot = 0; slot < 5; ++slot) {
        PlayersController& p = *s.players[slot];
        const platform::Vec3 ahead = ball.Player0Target[slot]->position() - p.Zone->position();
        EXPECT_GT(glm::dot(glm::normalize(platform::Vec3(ahead.x, 0, ahead.z)), p.Zone->forward()), 0.99f);
        EXPECT_GT(std::abs(glm::dot(p.transform().localRotation(), p.Zone->localRotation())), 0.9999f);
        EnemyController& e = *s.enemies[slot];
        const platform::Vec3 toHolder = holder - e.Zone->position();
        EXPECT_GT(glm::dot(glm::normalize(platform::Vec3(toHolder.x, 0, toHolder.z)), e.Zone->forward()),
                  0.99f);
        EXPECT_GT(std::abs(glm::dot(e.transform().localRotation(), e.Zone->localRotation())), 0.9999f);
    }
}

TEST_F(HandOff, NewHomeHolderAimsAtOnceInSlotZeroAndAfterTheCameraMovesElsewhere) {
    readyStanding();
    game.random().scriptInts({0});
    handToHome();
    EXPECT_FALSE(ball.TCSC->BlockedBool) << "slot 0: the camera already stands there";

    game.random().scriptInts({2});
    handToHome();
    EXPECT_EQ(ball.TCSC, s.throwers[2]);
    EXPECT_EQ(s.camera->CamPlayerPos->position(), ball.CameraPosBox[2]->position());
    EXPECT_EQ(s.camera->CentrTarget->position(), ball.CentrPosBox[2]->position());
    for (size_t slot = 0; slot < s.throwers.size(); ++slot)
        EXPECT_EQ(s.throwers[slot]->enabled(), slot == 2) << "only the holder's input is on";
    ball.TCSC->BlockedBool = true; // the field reset's block, still in force
    game.advanceSeconds(0.3);
    EXPECT_TRUE(ball.TCSC->BlockedBool);
    game.advanceSeconds(0.1);
    EXPECT_FALSE(ball.TCSC->BlockedBool) << "0.35 s after the hand-off";
}

TEST_F(HandOff, OpponentHolderTurnsToItsTargetAndThrowsHalfASecondLater) {
    readyStanding();
    game.random().scriptInts({0, 1}); // the ball to opponent 0, which aims at home slot 1
    handToOpponents();
    EnemyController& holder = *s.enemies[0];
    EXPECT_EQ(ball.BallTarget, &s.players[1]->transform());
    EXPECT_TRUE(holder.ShootingBool);
    const platform::Vec3 toTarget = s.players[1]->ParentTransform->position() - holder.Zone->position();
    EXPECT_GT(glm::dot(glm::normalize(toTarget), holder.Zone->forward()), 0.999f);
    game.advanceSeconds(0.45);
    EXPECT_FALSE(holder.BodyAnim->getBool(animparams::ThrowBool));
    game.advanceSeconds(0.1);
    EXPECT_EQ(holder.BodyAnim->currentState(), "Throw");
}

TEST_F(HandOff, NoAimingOnceTheMatchIsOver) {
    readyStanding();
    ball.ECSC = s.enemies[0];
    gc.WINBool = true;
    ball.AimingVoid();
    EXPECT_FALSE(ball.isRoutineRunning("AimingIe"));
    EXPECT_FALSE(s.enemies[0]->ShootingBool);
}

} // namespace
