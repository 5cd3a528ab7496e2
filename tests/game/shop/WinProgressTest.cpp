// The win-progress meter: the step a won stage takes and what the tenth step opens, the two meter
// animations with their texts and pulses, and the cases where nothing is left to open.

#include "game/support/ShopSteps.h"

#include "platform/animation/Animator.h"
#include "platform/random/Random.h"

namespace shop_test {
namespace {

using platform::HapticPulse;

// The menu animator's bool parameters tell which win screen is raised, so the tests read screen
// state from them.
bool flag(GameFixture& game, const char* name) { return game.scene().game->MainMenuAnim->getBool(name); }

// Declines the stage-win offer: the meter screen comes up and its animation starts.
void goToTheMeter(GameFixture& game) {
    // Works only after winAStage has brought the offer up. A failed assertion in this helper
    // returns from the helper alone, so the calling test still runs on.
    game.pressButton("StageNoThanksButton");
    ASSERT_TRUE(flag(game, "StageWinBoolNoThanks"));
}

TEST(WinProgress, AWonStageMovesTheMeterByOneAndFlushesIt) {
    GameFixture game(storedInts({{"UnlockerInt", 3}}));
    GameController& gc = *game.scene().game;
    const int flushes = game.store().flushCount();
    winAStage(game);
    EXPECT_EQ(gc.UnlockerInt, 4);
    // The stored count goes up at the win, but the slider stays at ten times the old count: 3
    // gives 30 while UnlockerInt is already 4. The climb to 40 belongs to the meter screen.
    EXPECT_FLOAT_EQ(gc.UnlockSlider->value(), 30.0f) << "the slider shows the meter before the step";
    EXPECT_EQ(game.store().getInt("UnlockerInt"), 4);
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_EQ(gc.UnlockerIndex, 0);
    // The index is written only when a step completes a category, so an ordinary step leaves its
    // key absent.
    EXPECT_FALSE(game.store().hasKey("UnlockerIndex"));
}

TEST(WinProgress, TheTenthStepOpensTheCategoryTheOrderListNamesNext) {
    // Shorts and shirt are open; the meter list names the shoes third.
    GameSetup setup = storedInts({{"UnlockerIndex", 2}, {"UnlockerInt", 9}, {"NuDavaiDavaiVzlamivai", 100}});
    // The open groups have to agree with UnlockerIndex: 2 means the first two names of the list
    // are already done.
    openGroups(setup, {0, 1});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    ASSERT_EQ(gc.UnlockerGroup[2], "Shoes");
    winAStage(game);

    // The count wraps from 9 to 0 and the index moves from 2 to 3 in the same step, so the next
    // ten steps count toward the next name.
    EXPECT_EQ(gc.UnlockerInt, 0);
    EXPECT_EQ(gc.UnlockerIndex, 3);
    EXPECT_EQ(gc.UnlockerCategoryGroup, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(gc.ShooseUnlockBox[0], 1);
    for (const char* key : {"UnlockerCategoryGroup2", "ShooseUnlockBox0"})
        EXPECT_EQ(game.store().getInt(key), 1) << key;
    EXPECT_EQ(game.store().getInt("UnlockerIndex"), 3);
    EXPECT_EQ(game.store().getInt("UnlockerInt"), 0);
    EXPECT_FALSE(game.store().hasKey("HatUnlockBox0"));
    // The numbering shifts between lists: the shoes are flag 2 in UnlockerCategoryGroup, tab 3 and
    // object suffix 4, because the skin takes tab 0 and suffix 1.
    EXPECT_FALSE(game.object("SkinButtonBlocker4[0]").activeSelf());
    EXPECT_TRUE(game.object("SkinButtonBox4[0]").activeSelf());
    EXPECT_TRUE(game.object("ShopAdsSkinButtonz4").activeSelf());
    EXPECT_TRUE(game.object("RandomUnlockButtonSkin4").activeSelf());
    // Suffix 5 is the hat, the next category, which must stay closed.
    EXPECT_FALSE(game.object("RandomUnlockButtonSkin5").activeSelf());

    // On to the next level and into the shop: the shoes tab is open and item 0 is owned within the same
    // run, so a purchase there skips it.
    goToTheMeter(game);
    // Three seconds outlast the delay and the climb, so the overlay no longer covers the decline
    // button.
    game.advanceSeconds(3.0);
    game.pressButton("UnlockNoThanksButton");
    game.advanceFrames(2);
    openShop(game);
    openTab(game, 3);
    EXPECT_TRUE(game.shown("SkinButtonBox4[0]"));
    EXPECT_FALSE(game.shown("SkinButtonBlocker4[0]"));
    // Each 0 names the owned first item and has to be drawn again. The values left are 2 to 8,
    // then 1 to 4, ending on 4, the item expected to be owned below. The empty script afterwards
    // proves that no draw was skipped or added.
    game.random().scriptInts({0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 1, 0, 2, 0, 3, 0, 4});
    game.pressButton("RandomUnlockButtonSkin4");
    game.advanceSeconds(3.4);
    EXPECT_EQ(gc.ShooseUnlockBox, (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(game.random().scriptEmpty());
}

TEST(WinProgress, AMeterNameOfNoCategoryMovesOnWithoutOpeningAnything) {
    GameSetup setup = storedInts({{"UnlockerInt", 9}});
    setup.startUp = false;
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    // The scene-data check refuses such a list in a data file; the meter itself must still not open the
    // wrong category or stall on it.
    gc.UnlockerGroup[0] = "Socks";
    // Startup was held back by startUp = false so that the list could be altered first; the game
    // runs only from here.
    game.start();
    winAStage(game);

    EXPECT_EQ(gc.UnlockerIndex, 1);
    EXPECT_EQ(gc.UnlockerInt, 0);
    EXPECT_EQ(gc.UnlockerCategoryGroup, (std::vector<int>(5, 0)));
    for (const auto* flags : {&gc.ShortsUnlockBox, &gc.ShirtUnlockBox, &gc.ShooseUnlockBox, &gc.HatUnlockBox,
                              &gc.GlovesUnlockBox})
        EXPECT_EQ((*flags)[0], 0);
    // Suffixes 2 to 6 cover the five garment categories; none may offer a purchase.
    for (int n = 2; n <= 6; ++n)
        EXPECT_FALSE(game.object("RandomUnlockButtonSkin" + std::to_string(n)).activeSelf()) << n;
    EXPECT_EQ(game.store().getInt("UnlockerIndex"), 1);
}

TEST(WinProgress, WithEveryCategoryOpenAStepChangesNothingAndTheMeterScreenIsSkipped) {
    // Index 5 lies one past the five names, so there is no category left to earn.
    GameSetup setup = storedInts({{"UnlockerIndex", 5}});
    openGroups(setup, {0, 1, 2, 3, 4});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    winAStage(game);
    EXPECT_EQ(gc.UnlockerInt, 0);
    EXPECT_EQ(gc.UnlockerIndex, 5);
    // The setup stored no UnlockerInt, so a missing key shows that the win wrote nothing, not even
    // a zero.
    EXPECT_FALSE(game.store().hasKey("UnlockerInt"));
    EXPECT_EQ(game.store().getInt("UnlockerIndex"), 5);

    game.pressButton("StageNoThanksButton");
    EXPECT_FALSE(flag(game, "StageWinBoolNoThanks"));
    EXPECT_FALSE(gc.isRoutineRunning("UnlockNachislenieIE"));
}

TEST(WinProgress, AfterAWonStageTheMeterShowsItsOldValueThenClimbsTenPercentWithTenPulses) {
    GameFixture game(storedInts({{"UnlockerInt", 3}}));
    GameController& gc = *game.scene().game;
    winAStage(game);
    goToTheMeter(game);
    pulses(game).clear(); // the button's own pulse
    EXPECT_EQ(game.text("SliderValueText"), "30 %");
    EXPECT_TRUE(game.shown("MainRandomazerBlocker"));

    // The climb starts after a delay: nothing has moved at 1.4 s, and the first pulse has come by
    // 1.55 s.
    game.advanceSeconds(1.4);
    EXPECT_EQ(game.text("SliderValueText"), "30 %");
    EXPECT_TRUE(pulses(game).empty());

    game.advanceSeconds(0.15);
    EXPECT_EQ(pulses(game), std::vector<HapticPulse>{HapticPulse::Heavy});
    game.advanceSeconds(1.2);
    EXPECT_EQ(game.text("SliderValueText"), "40 %");
    // The slider stops a hair under 40, and the text still reads 40 % because it is rounded.
    EXPECT_NEAR(gc.UnlockSlider->value(), 39.99f, 0.01f);
    EXPECT_EQ(pulses(game, HapticPulse::Heavy), 1);
    EXPECT_EQ(pulses(game, HapticPulse::Selection), 9);
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
    EXPECT_FALSE(flag(game, "FullUnlock"));
    EXPECT_FALSE(flag(game, "UnlockBoolBoost"));
    EXPECT_TRUE(game.isPressable("UnlockNoThanksButton"));
}

TEST(WinProgress, TheStepThatOpensACategoryClimbsFromNinetyToAHundredAndRaisesFullUnlock) {
    GameFixture game(storedInts({{"UnlockerInt", 9}}));
    winAStage(game);
    goToTheMeter(game);
    // UnlockerInt has already wrapped to 0 by now, so the screen has to show the value from before
    // the step.
    EXPECT_EQ(game.text("SliderValueText"), "90 %");
    EXPECT_FALSE(game.isPressable("UnlockNoThanksButton")) << "the overlay covers the meter screen";
    game.advanceSeconds(1.4);
    EXPECT_FALSE(flag(game, "FullUnlock"));
    // FullUnlock comes with the climb, not with the screen: it is still down at 1.4 s and up by
    // 2.8 s.
    game.advanceSeconds(1.4);
    EXPECT_TRUE(flag(game, "FullUnlock"));
    EXPECT_EQ(game.text("SliderValueText"), "100 %");
}

TEST(WinProgress, ADragAcrossTheMeterLeavesItWhereTheGamePutIt) {
    GameFixture game(storedInts({{"UnlockerInt", 3}}));
    GameController& gc = *game.scene().game;
    winAStage(game);
    goToTheMeter(game);
    game.advanceSeconds(3.0); // the climb has ended and the overlay is gone
    ASSERT_FALSE(game.shown("MainRandomazerBlocker"));
    const float before = gc.UnlockSlider->value();
    // The test screen is the reference canvas, so canvas units are screen pixels.
    const platform::Rect bar = platform::canvasRectOf(gc.UnlockSlider->gameObject());
    // The drag runs from near the left end to near the right, far from the 40 % mark on both
    // sides, so a slider that took input would visibly move.
    game.pressAt({bar.min.x + 10.0f, bar.center().y});
    game.dragTo({bar.max.x - 10.0f, bar.center().y});
    game.releaseAt({bar.max.x - 10.0f, bar.center().y});
    EXPECT_FLOAT_EQ(gc.UnlockSlider->value(), before);
    EXPECT_EQ(game.text("SliderValueText"), "40 %");
}

TEST(WinProgress, DecliningOnTheMeterScreenLeavesTheWinScreensAndStartsTheNextLevel) {
    GameFixture game(storedInts({{"UnlockerInt", 3}}));
    GameController& gc = *game.scene().game;
    winAStage(game);
    ASSERT_TRUE(flag(game, "FullWinBool"));
    goToTheMeter(game);
    game.advanceSeconds(3.0);
    // The level number has already advanced before the press; declining then builds that level.
    ASSERT_EQ(gc.Lvl, 2);
    pulses(game).clear();

    game.pressButton("UnlockNoThanksButton");

    ASSERT_FALSE(pulses(game).empty());
    EXPECT_EQ(pulses(game).front(), HapticPulse::Selection);
    for (const char* raised : {"StageWinBoolNoThanks", "FullWinBool", "FinalWinBool"})
        EXPECT_FALSE(flag(game, raised)) << raised;
    EXPECT_EQ(gc.StageName, "1/4 STAGE") << "the next level is built";
    game.advanceFrames(2);
    EXPECT_EQ(game.screen(), "Menu");
}

// Stored 1 becomes 2 with the win and 3 with the boost, so the boost climbs from 20 to 30 %.
// Stored 8 becomes 9, then wraps to 0, so it climbs from 90 to 100 % and raises FullUnlock.
struct Boost {
    int stored; // the meter before the stage win; the win and the boost are a step each
    const char* raised;
    const char* notRaised;
    const char* startText;
    const char* endText;
};

class BoostAnimation : public ::testing::TestWithParam<Boost> {};

TEST_P(BoostAnimation, ClimbsAtOnceAndRaisesItsOwnScreenFlag) {
    const Boost c = GetParam();
    GameFixture game(storedInts({{"UnlockerInt", c.stored}}));
    GameController& gc = *game.scene().game;
    winAStage(game);
    goToTheMeter(game);
    game.advanceSeconds(3.0); // the stage win's own climb
    // The win's own climb must not have raised the flag, or the check after the press would prove
    // nothing.
    ASSERT_FALSE(flag(game, c.raised));
    pulses(game).clear();
    const int flushes = game.store().flushCount();

    game.pressButton("BoostAdsButton");

    // The boost's step is stored and flushed at once, like a stage win's.
    EXPECT_EQ(game.store().getInt("UnlockerInt"), (c.stored + 2) % 10);
    EXPECT_GT(game.store().flushCount(), flushes);

    // No time has passed since the press: unlike the stage win's climb, the boost has no delay
    // before its flag and first pulse.
    EXPECT_TRUE(flag(game, c.raised));
    EXPECT_FALSE(flag(game, c.notRaised));
    EXPECT_EQ(pulses(game), (std::vector<HapticPulse>{HapticPulse::Selection, HapticPulse::Heavy}))
        << "the button's own pulse, then the meter's pulses start at once";
    EXPECT_EQ(game.text("SliderValueText"), c.startText) << "the first step's value, rounded";
    game.advanceSeconds(1.2);
    EXPECT_EQ(game.text("SliderValueText"), c.endText);
    EXPECT_EQ(pulses(game, HapticPulse::Selection), 1 + 9);
    EXPECT_EQ(pulses(game, HapticPulse::Heavy), 1);
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
    EXPECT_EQ(gc.UnlockerInt, (c.stored + 2) % 10);
}

INSTANTIATE_TEST_SUITE_P(Meter, BoostAnimation,
                         ::testing::Values(Boost{1, "UnlockBoolBoost", "FullUnlock", "20 %", "30 %"},
                                           Boost{8, "FullUnlock", "UnlockBoolBoost", "90 %", "100 %"}),
                         [](const ::testing::TestParamInfo<Boost>& info) {
                             // Cases are named by the meter the boost starts from, after the win:
                             // From2 and From9.
                             return "From" + std::to_string(info.param.stored + 1);
                         });

TEST(WinProgress, ABoostOnTheScreenThatOpenedTheLastCategoryReplaysTheAnimationFromNinety) {
    // The gloves are being earned with one step to go.
    GameSetup setup = storedInts({{"UnlockerIndex", 4}, {"UnlockerInt", 9}});
    openGroups(setup, {0, 1, 2, 3});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    winAStage(game);
    ASSERT_EQ(gc.UnlockerIndex, 5);
    // The index is already 5 here, yet the screen must still appear, because this win opened the
    // last category. An index of 5 alone is therefore no reason to skip it.
    goToTheMeter(game); // the last meter screen shown
    EXPECT_EQ(gc.bolshenepokaz, 1);
    game.advanceSeconds(3.0);
    ASSERT_EQ(game.text("SliderValueText"), "100 %");
    // Taken after the win has stored its step, so any difference later comes from the boost.
    const auto stored = game.store().values();
    const int flushes = game.store().flushCount();

    game.pressButton("BoostAdsButton");

    // With no category left the count stays at 0, so the replay cannot start from it and shows the
    // last step, 90 to 100 %, again.
    EXPECT_EQ(game.text("SliderValueText"), "90 %");
    EXPECT_TRUE(flag(game, "FullUnlock"));
    EXPECT_FALSE(flag(game, "UnlockBoolBoost"));
    game.advanceSeconds(1.2);
    EXPECT_EQ(game.text("SliderValueText"), "100 %");
    EXPECT_EQ(gc.UnlockerIndex, 5);
    EXPECT_EQ(gc.UnlockerInt, 0);
    EXPECT_EQ(game.store().values(), stored) << "the step itself stores nothing";
    // An ordinary boost flushes at once; this one has nothing to save and must not flush.
    EXPECT_EQ(game.store().flushCount(), flushes);
}

} // namespace
} // namespace shop_test
