// The start of a match from the warm-up and the match clock.

#include "game/support/FlowSteps.h"

#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"

namespace flow_test {
namespace {

// The press clears the warm-up flags at once, while aiming stays blocked for 0.2 s. The checks
// fall at 0.1 s and 0.25 s, one on each side of that limit; by the second, PlayIE has ended and
// TimerIe runs on.
TEST(MatchStart, ThePlayButtonStartsTheMatchAndFreesAimingAfterAFifthOfASecond) {
    GameFixture game;
    GameController& g = gc(game);
    game.pressButton("PlayButton");
    EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::PlayBool));
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::PlayBool2));
    EXPECT_EQ(game.text("TimeText"), "00:00");
    for (size_t i = 0; i < 5; ++i)
        for (std::string_view flag : animparams::Razminka) {
            EXPECT_FALSE(game.scene().players[i]->BodyAnim->getBool(flag));
            EXPECT_FALSE(game.scene().enemies[i]->BodyAnim->getBool(flag));
        }
    EXPECT_TRUE(g.BCSC->TCSC->BlockedBool);
    game.advanceSeconds(0.1);
    EXPECT_TRUE(g.BCSC->TCSC->BlockedBool) << "aiming stays blocked for the first 0.2 s";
    game.advanceSeconds(0.15);
    EXPECT_FALSE(g.BCSC->TCSC->BlockedBool);
    EXPECT_FALSE(g.isRoutineRunning("PlayIE"));
    EXPECT_TRUE(g.isRoutineRunning("TimerIe"));
}

// PlayBool and PlayBool2 are separate ways into a match: the play button sets the first, the
// next-game button the second, and the other one stays down.
TEST(MatchStart, TheNextMatchStartsAtOnceThroughTheSecondPlayFlag) {
    GameFixture game;
    GameController& g = gc(game);
    playMatches(game, "W");
    game.pressButton("NextGameButton");
    EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::PlayBool2));
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::PlayBool));
    EXPECT_FALSE(g.GameAutoPlayBool);
    EXPECT_TRUE(g.isRoutineRunning("TimerIe"));
    EXPECT_EQ(game.text("GameNumberText"), "Game 2");
    EXPECT_EQ(game.text("GameNumberTextSemiWin"), "Game 2");
}

// The steps add up to round totals: 0.9 + 0.1 gives the first second, 1 + 59 gives 01:00, and 60 +
// 3540 gives 3600 s, where the display returns to 00:00.
TEST(MatchClock, CountsSecondsAndMinutesAndWrapsAfterAnHour) {
    GameFixture game;
    game.pressButton("PlayButton");
    EXPECT_EQ(game.text("TimeText"), "00:00");
    game.advanceSeconds(0.9);
    EXPECT_EQ(game.text("TimeText"), "00:00");
    game.advanceSeconds(0.1);
    EXPECT_EQ(game.text("TimeText"), "00:01");
    game.advanceSeconds(59.0);
    EXPECT_EQ(game.text("TimeText"), "01:00");
    game.advanceSeconds(3540.0);
    EXPECT_EQ(game.text("TimeText"), "00:00");
    game.advanceSeconds(1.0);
    EXPECT_EQ(game.text("TimeText"), "00:01") << "the clock keeps counting after the wrap";
}

TEST(MatchClock, TheEndOfAMatchStopsTheClockOnTheLastSecondShown) {
    GameFixture game;
    game.pressButton("PlayButton");
    // 12.5 s shows as twelve full seconds. A clock still running would reach 14.5 s after the two
    // further seconds and show 00:14.
    game.advanceSeconds(12.5);
    knockOut(game, true);
    EXPECT_EQ(game.text("TimeText"), "00:12");
    EXPECT_FALSE(gc(game).isRoutineRunning("TimerIe"));
    game.advanceSeconds(2.0);
    EXPECT_EQ(game.text("TimeText"), "00:12");
}

} // namespace
} // namespace flow_test
