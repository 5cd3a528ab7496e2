// The human's aim through the pointer and the throw clip: a press held past the wind-up holds the throw,
// a quick tap plays straight through, the drag is mirrored, a blocked input ignores the finger, and the
// forward dodge request is sent once per throw, even across games.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

float throwSpeed(const MatchTest&, PlayersController& p) {
    return p.BodyAnim->getFloat(animparams::ThrowSpeed);
}

TEST_F(MatchTest, PressHeldPastTheWindUpHoldsTheThrowUntilRelease) {
    readyStanding();
    PlayersController& thrower = *s.players[0];
    game.random().scriptInts({losingDraw(*s.enemies[0])});
    game.pressAt({540, 1500});
    game.advanceSeconds(1.5);
    EXPECT_EQ(thrower.BodyAnim->currentState(), "Throw");
    EXPECT_FLOAT_EQ(throwSpeed(*this, thrower), 0.0f);
    EXPECT_NEAR(thrower.BodyAnim->stateTime(), 0.25f, 0.03f) << "held at the wind-up";
    EXPECT_TRUE(inHandOf(ball.PlayersHands[0]));
    EXPECT_FALSE(thrower.BodyCollider->enabled());

    game.releaseAt({540, 1500});
    game.advanceFrames(1);
    EXPECT_FLOAT_EQ(throwSpeed(*this, thrower), 1.25f);
    game.advanceSeconds(0.2); // 0.2 clip seconds from the wind-up to the release, at 1.25
    EXPECT_EQ(ball.transform().parent(), nullptr);
}

TEST_F(MatchTest, QuickTapPlaysThroughWithoutHolding) {
    readyStanding();
    PlayersController& thrower = *s.players[0];
    game.random().scriptInts({losingDraw(*s.enemies[0])});
    tap();
    int frames = 1;
    while (ball.transform().parent() != nullptr && frames < 120) {
        EXPECT_NE(throwSpeed(*this, thrower), 0.0f) << "frame " << frames;
        game.advanceFrames(1);
        ++frames;
    }
    // The release is 0.45 clip seconds in, at 1.25: about 0.36 s after the tap.
    EXPECT_NEAR(frames * GameFixture::kFrame, 0.36f + GameFixture::kFrame, 0.05f);
}

TEST_F(MatchTest, DragMovesTheTargetMirroredAndATapReusesIt) {
    readyStanding();
    ThrowController& input = *s.throwers[0];
    const platform::Vec3 press{0.0f, 0.0f, -3.0f};
    game.pressOver(press);
    game.advanceFrames(1);
    EXPECT_NEAR(input.TargetTransform->localPosition().x, 0.0f, 1e-3f) << "every aim starts straight ahead";
    game.dragOver(press + platform::Vec3(1.5f, 0.0f, 0.0f));
    game.advanceFrames(1);
    const platform::Vec3 target = input.TargetTransform->localPosition();
    EXPECT_NEAR(target.x, -1.5f, 0.05f) << "a drag to the right aims left";
    EXPECT_FLOAT_EQ(target.y, 0.82f);
    EXPECT_FLOAT_EQ(target.z, 30.0f);
    game.releaseAt(game.screenPointOf(press + platform::Vec3(1.5f, 0.0f, 0.0f)));
    game.advanceFrames(1);
    EXPECT_EQ(ball.BallTarget, input.TargetTransform);
    EXPECT_TRUE(input.BlockedBool);
    EXPECT_EQ(input.transform().localPosition(), platform::Vec3(0.0f, 0.846f, 0.0f)) << "anchor at rest";
    EXPECT_EQ(s.camera->ControllerTarget->localPosition(), platform::Vec3(0.0f));
}

TEST_F(MatchTest, AStillFingerKeepsAStillAimWhileTheCameraGlides) {
    readyStanding();
    ThrowController& input = *s.throwers[0];
    const platform::Vec3 press{0.0f, 0.0f, -3.0f};
    game.pressOver(press);
    game.advanceFrames(1);
    game.dragOver(press + platform::Vec3(1.0f, 0.0f, 0.0f));
    game.advanceFrames(1);
    const platform::Transform& camera = s.camera->MainCamera->transform();
    const platform::Vec3 cameraBefore = camera.position();
    const platform::Vec3 aimed = input.TargetTransform->localPosition();
    game.advanceSeconds(1.0); // held still while the camera rises toward its aiming place
    ASSERT_GT(glm::distance(camera.position(), cameraBefore), 0.5f) << "the camera must glide";
    EXPECT_NEAR(input.TargetTransform->localPosition().x, aimed.x, 1e-4f);
    EXPECT_LT(aimed.x, -0.5f) << "the drag before the wait did aim";
}

TEST_F(MatchTest, BlockedInputIgnoresPressAndRelease) {
    readyStanding();
    ThrowController& input = *ball.TCSC;
    input.BlockedBool = true;
    game.pressAt({540, 1500});
    game.advanceFrames(2);
    game.releaseAt({540, 1500});
    game.advanceFrames(2);
    EXPECT_FALSE(input.TargetBool);
    EXPECT_FALSE(s.players[0]->ShootingBool);
    EXPECT_NE(s.players[0]->BodyAnim->currentState(), "Throw");
    EXPECT_TRUE(inHandOf(ball.PlayersHands[0]));
}

TEST_F(MatchTest, PressRaisesTheCameraAndShowsTheAimEffect) {
    readyStanding();
    game.pressAt({540, 1500});
    game.advanceFrames(1);
    EXPECT_TRUE(ball.TCSC->ParSys->isPlaying());
    EXPECT_EQ(s.camera->ControllerTarget->localPosition(), platform::Vec3(0.0f, 15.0f, 0.0f));
    EXPECT_TRUE(s.players[0]->TargetBoolPS);
    game.releaseAt({540, 1500});
    game.advanceFrames(1);
    EXPECT_FALSE(ball.TCSC->ParSys->isPlaying());
    EXPECT_FALSE(s.players[0]->TargetBoolPS);
}

// A throw that wins the game ends its clip at the check, so its dodge request stays marked as sent, and the
// field reset leaves that mark: the first throw of the next game asks nobody to dodge.
TEST_F(MatchTest, DodgeRequestMarkCarriesIntoTheNextGame) {
    readyStanding();
    // Arranged: four opponents already out and off the court, so the next knock-out wins the game.
    for (int slot = 1; slot < 5; ++slot) {
        ball.EnemyHands[static_cast<size_t>(slot)] = nullptr;
        s.enemies[static_cast<size_t>(slot)]->ActiveBool = false;
        placeOpponent(slot, s.enemies[static_cast<size_t>(slot)]->DisableZone2->position());
    }
    gc.EnemyInt = 1;
    PlayersController& thrower = *s.players[0];
    game.random().scriptInts({losingDraw(*s.enemies[0])});
    tap();
    game.advanceSeconds(2.0);
    ASSERT_TRUE(gc.WINBool);
    EXPECT_TRUE(thrower.RayHitBool) << "the winning throw's clip stopped at its check";

    game.pressButton("NextGameButton");
    game.advanceSeconds(0.3);
    ASSERT_FALSE(gc.WINBool);
    ASSERT_EQ(gc.EnemyInt, 5);
    haltEveryone(); // the next game started at once
    EXPECT_TRUE(thrower.RayHitBool);
    // A draw that would dodge is offered; the opponent in front never asks for it.
    game.random().scriptInts({winningDraw(*s.enemies[0]), 0});
    tap();
    waitForRelease();
    game.advanceSeconds(0.5);
    EXPECT_FALSE(s.enemies[0]->ActiveBool) << "no dodge was requested, so the throw knocked it out";
    EXPECT_FALSE(game.random().scriptEmpty());
    while (!game.random().scriptEmpty())
        game.random().range(0, 2);

    game.advanceSeconds(1.0); // resolved, then the clip's end passes its check
    EXPECT_FALSE(thrower.RayHitBool) << "requests resume after a throw that ends resolved";
}

} // namespace
