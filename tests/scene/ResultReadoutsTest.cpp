// What the result screens tell beside the rules' texts: the stage's score after each match, the stage's
// result with its pay or its final place, a "+N" by the coins when they go up, and reward buttons kept
// clear of the place where the screen before had its NEXT GAME button.

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/support/FlowSteps.h"
#include "platform/ui/Ui.h"

namespace {

using flow_test::playMatches;
using flow_test::storedInts;

TEST(ResultReadouts, TheStageScoreAfterEachMatch) {
    GameFixture won;
    playMatches(won, "W");
    EXPECT_EQ(won.text("StageScoreTextSemiWin"), "STAGE SCORE 1 : 0");
    EXPECT_TRUE(won.shown("StageScoreTextSemiWin"));
    GameFixture lost;
    playMatches(lost, "WL");
    EXPECT_EQ(lost.text("StageScoreTextSemiLoose"), "STAGE SCORE 1 : 1");
    EXPECT_TRUE(lost.shown("StageScoreTextSemiLoose"));
}

TEST(ResultReadouts, AWonStageSaysWhatItPaidAndTheCoinsShowTheRise) {
    GameFixture game(storedInts({{"NuDavaiDavaiVzlamivai", 20}}));
    playMatches(game, "WWW");
    EXPECT_TRUE(game.shown("StageResultTextFullWin"));
    EXPECT_EQ(game.text("StageResultTextFullWin"), "STAGE WON: +50 $");
    EXPECT_FALSE(game.shown("CoinBar"));
    game.pressButton("GetCoinsAdsButton"); // the advertisement's reward: its screen shows the coins
    game.advanceFrames(3);
    ASSERT_TRUE(game.shown("CoinBar"));
    EXPECT_TRUE(game.shown("CoinGainText"));
    EXPECT_EQ(game.text("CoinGainText"), "+150") << "the stage's pay and the reward, since last seen";
    game.advanceSeconds(2.1);
    EXPECT_FALSE(game.shown("CoinGainText")) << "it shows for a while, then goes";
}

// A lost stage says its final place, and where the career goes back to: a semifinal lost in the first
// tournament sends the player back to its 1/8 stage.
TEST(ResultReadouts, ALostStageSaysItsFinalPlaceAndWhereTheCareerGoesBack) {
    GameFixture game(storedInts({{"Lvl", 3}}));
    playMatches(game, "LLL");
    EXPECT_TRUE(game.shown("StageResultTextFullLoose"));
    EXPECT_EQ(game.text("StageResultTextFullLoose"),
              "STAGE LOST - FINAL PLACE " + std::to_string(game.store().getInt("PTplace1")));
    EXPECT_TRUE(game.shown("CareerAfterLossText"));
    EXPECT_EQ(game.text("CareerAfterLossText"), "BACK TO 1/8 STAGE, SCHOOL CUP");
}

TEST(ResultReadouts, RewardButtonsLieClearOfTheNextGameButtonBefore) {
    GameFixture game;
    const auto rect = [&](const char* name) { return platform::canvasRectOf(game.object(name)); };
    const auto overlap = [](platform::Rect a, platform::Rect b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const char* before : {"NextGameButton", "NextGameButtonLoose"})
        for (const char* reward : {"GetCoinsAdsButton", "FinalGetCoinsAdsButton", "ReplayAdsButtonFull"})
            EXPECT_FALSE(overlap(rect(before), rect(reward))) << reward << " lies where " << before << " was";
}

} // namespace
