// The throwing hint of a first career: shown while the home holder may aim in the first match, gone while
// the throw flies, and never again once a match has been played.

#include <gtest/gtest.h>

#include "game/match/BallController.h"
#include "game/match/ThrowController.h"
#include "game/support/FlowSteps.h"

namespace {

using flow_test::storedInts;

bool hintShown(GameFixture& game) { return game.shown("AimHintText"); }

TEST(AimHint, ShowsDuringTheFirstMatchWhileTheHolderMayAim) {
    GameFixture game;
    game.advanceFrames(2);
    EXPECT_FALSE(hintShown(game)) << "not on the menu";
    game.pressButton("PlayButton");
    game.advanceSeconds(0.4);
    ASSERT_FALSE(game.scene().ball->TCSC->BlockedBool);
    EXPECT_TRUE(hintShown(game));
    EXPECT_EQ(game.text("AimHintText"), "drag to aim, release to throw");
    game.pressAt({540, 1500});
    game.advanceFrames(2);
    EXPECT_TRUE(hintShown(game)) << "still while aiming";
    game.releaseAt({540, 1500});
    game.advanceFrames(2);
    EXPECT_FALSE(hintShown(game)) << "the throw is on its way";
}

TEST(AimHint, NeverAfterTheFirstMatch) {
    for (const char* played : {"WinRateInt", "FailRateInt"}) {
        GameFixture game(storedInts({{played, 1}}));
        game.advanceFrames(2);
        game.pressButton("PlayButton");
        game.advanceSeconds(0.4);
        ASSERT_FALSE(game.scene().ball->TCSC->BlockedBool);
        EXPECT_FALSE(hintShown(game)) << played;
    }
}

} // namespace
