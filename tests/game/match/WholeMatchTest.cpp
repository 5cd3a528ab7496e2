// A whole match on the real scene: the player aims with the pointer at whoever is still in play, missing
// now and then as a person does, the opponents answer by their own draws, and play goes on until one side
// is out.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

TEST_F(MatchTest, WholeMatchPlaysToTheEnd) {
    startMatch();
    int homeThrows = 0;
    int opponentThrows = 0;
    int dodges = 0;
    bool cameraReachedAnotherHolder = false;
    std::string lastTag = ball.gameObject().tag();
    bool dodging[10] = {};
    double knockedOutAt[10];
    std::fill(std::begin(knockedOutAt), std::end(knockedOutAt), -1.0);
    for (int frame = 0; frame < 60 * 300 && !gc.WINBool && !gc.LoseBool; ++frame) {
        const bool homeReady = ball.Team == team::Player && ball.transform().parent() != nullptr &&
                               ball.TCSC->enabled() && !ball.TCSC->BlockedBool;
        if (homeReady) {
            for (EnemyController* e : s.enemies)
                if (e->ActiveBool) {
                    const float wide = homeThrows % 3 == 1 ? 3.0f : 0.0f;
                    throwAt(e->transform().position() + platform::Vec3(wide, 0.0f, 0.0f), 8);
                    ++homeThrows;
                    break;
                }
            continue;
        }
        game.advanceFrames(1);
        const std::string& tag = ball.gameObject().tag();
        if (tag == tags::EnemyBall && lastTag != tags::EnemyBall) ++opponentThrows;
        lastTag = tag;
        for (size_t i = 0; i < 5; ++i) {
            const bool e = s.enemies[i]->BodyAnim->currentState().starts_with("Uklon");
            const bool p = s.players[i]->BodyAnim->currentState().starts_with("Uklon");
            dodges += (e && !dodging[i]) + (p && !dodging[5 + i]);
            dodging[i] = e;
            dodging[5 + i] = p;
            if (!s.enemies[i]->ActiveBool && knockedOutAt[i] < 0) knockedOutAt[i] = game.world().time();
            if (!s.players[i]->ActiveBool && knockedOutAt[5 + i] < 0)
                knockedOutAt[5 + i] = game.world().time();
        }
        for (size_t slot = 1; slot < ball.CameraPosBox.size(); ++slot)
            if (ball.TCSC == s.throwers[slot] &&
                glm::distance(s.camera->transform().position(), ball.CameraPosBox[slot]->position()) < 0.1f)
                cameraReachedAnotherHolder = true;
    }

    ASSERT_TRUE(gc.WINBool || gc.LoseBool) << "the match ended";
    EXPECT_TRUE(gc.EnemyInt == 0 || gc.PlayerInt == 0);
    EXPECT_GT(homeThrows, 4);
    EXPECT_GT(opponentThrows, 0);
    EXPECT_GT(dodges, 0);
    EXPECT_TRUE(cameraReachedAnotherHolder);
    EXPECT_FALSE(ball.TCSC->enabled()) << "the last knock-out switched the aiming off";

    // Whoever was knocked out long enough before the end walked off through the exit zone to its final
    // exit point (the end of the match stops everybody where they are).
    const double end = game.world().time();
    int walkedOff = 0;
    for (size_t i = 0; i < 10; ++i) {
        if (knockedOutAt[i] < 0 || end - knockedOutAt[i] < 8.0) continue;
        const platform::Transform& body = i < 5 ? s.enemies[i]->transform() : s.players[i - 5]->transform();
        const platform::Transform& exit =
            i < 5 ? *s.enemies[i]->DisableZone2 : *s.players[i - 5]->DisableZone2;
        EXPECT_LT(glm::distance(body.position(), exit.position()), 0.5f) << "character " << i;
        ++walkedOff;
    }
    EXPECT_GT(walkedOff, 0);
}

} // namespace
