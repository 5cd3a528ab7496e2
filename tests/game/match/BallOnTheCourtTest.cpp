// Thrown balls on the real court: a throw into the floor bounces and rolls on off the court, and a dodged
// throw flies past the dodger and is judged a miss. Where a fast ball met the floor and stood there, live,
// the dodger's body came back on around it at the end of the dodge and the throw knocked the dodger out.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

TEST_F(MatchTest, ThrowIntoTheFloorBouncesAndRollsOffTheCourt) {
    readyStanding();
    tap();
    // Down at the floor a few metres ahead, on a line that passes between the opponents.
    ball.BallTagetControll->setPosition({2.0f, 0.0f, -2.5f});
    ball.BallTarget = ball.BallTagetControll;
    waitForRelease();
    // Down to the floor, then up again: the lowest point and the highest after it.
    float lowest = ball.transform().position().y, highestAfter = 0.0f;
    for (int frame = 0; frame < 55; ++frame) { // up to just before the throw is judged
        game.advanceFrames(1);
        const float y = ball.transform().position().y;
        if (y < lowest) {
            lowest = y;
            highestAfter = y;
        }
        highestAfter = std::max(highestAfter, y);
    }
    EXPECT_LT(lowest, 0.8f) << "it came down to the floor";
    EXPECT_GT(lowest, 0.45f) << "never into the floor";
    EXPECT_GT(highestAfter, lowest + 1.0f) << "it bounced";
    const platform::Vec3 at = ball.transform().position();
    EXPECT_TRUE(std::abs(at.x) > 9.5f || std::abs(at.z) > 17.5f)
        << "it left the court before the throw was judged, at " << at.x << ", " << at.z;
    EXPECT_EQ(gc.EnemyInt, 5);
    EXPECT_EQ(gc.PlayerInt, 5);
}

TEST_F(MatchTest, DodgedOpponentThrowTouchingNobodyElseIsAMiss) {
    readyStanding();
    // The home throw goes wide; opponent 1 gets the ball and throws at home slot 2, whose roll dodges.
    // Home slot 0, the thrower, runs on to its spot 7, away from that line; after the dodge the dodger
    // runs to its spot 7 as well, straight back, where the throw went.
    PlayersController& dodger = *s.players[2];
    game.random().scriptInts({losingDraw(*s.enemies[0]), 1, 2, 7, winningDraw(dodger), 1, 7, 7, 7});
    throwAt({8.0f, 1.0f, 7.0f});
    waitForRelease();
    game.advanceSeconds(1.05);
    ASSERT_TRUE(inHandOf(ball.EnemyHands[1]));
    ASSERT_EQ(ball.BallTarget, &dodger.transform());

    bool dodged = false;
    for (int frame = 0; frame < 60 && ball.gameObject().tag() != tags::EnemyBall; ++frame)
        game.advanceFrames(1);
    ASSERT_EQ(ball.gameObject().tag(), tags::EnemyBall) << "the opponent threw";
    // Through the dodge, its end and the resolution one second after the release.
    for (int frame = 0; frame < 90; ++frame) {
        game.advanceFrames(1);
        dodged = dodged || !dodger.BodyCollider->enabled();
    }
    EXPECT_TRUE(dodged);
    EXPECT_TRUE(dodger.BodyCollider->enabled()) << "the dodge is over";
    EXPECT_TRUE(dodger.ActiveBool) << "the dodger stays in play";
    EXPECT_EQ(gc.PlayerInt, 5);
    EXPECT_EQ(ball.Team, team::Player) << "a miss: the ball goes to the home side";
    ASSERT_NE(ball.transform().parent(), nullptr);
    EXPECT_NE(std::find(ball.PlayersHands.begin(), ball.PlayersHands.end(), ball.transform().parent()),
              ball.PlayersHands.end());
}

} // namespace
