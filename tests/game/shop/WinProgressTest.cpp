// The win-progress meter: its step and what the tenth step opens, the two meter animations with their
// texts and pulses, and the cases where nothing is left to open.

#include "tests/game/shop/ShopTestWorld.h"

#include "platform/random/Random.h"

namespace shop_test {
namespace {

using platform::HapticPulse;

class WinProgress : public ShopTestWorld {
  protected:
    bool flag(const char* name) const { return gc->MainMenuAnim->getBool(name); }
};

TEST_F(WinProgress, AStepMovesTheMeterByOneAndIsFlushedAtOnce) {
    gc->UnlockerInt = 3;
    gc->UnlockerVoid();
    EXPECT_EQ(gc->UnlockerInt, 4);
    EXPECT_FLOAT_EQ(gc->UnlockSlider->value(), 30.0f) << "the slider shows the meter before the step";
    EXPECT_EQ(store->durableInt("UnlockerInt"), 4);
    EXPECT_EQ(gc->UnlockerIndex, 0);
    EXPECT_FALSE(store->hasKey("UnlockerIndex"));
}

TEST_F(WinProgress, TenStepsOpenTheFirstCategoryOfTheOrderList) {
    gc->UnlockerGroup = {"Shoes", "Shorts", "Shirt", "Hat", "Gloves"};
    for (int step = 0; step < 10; ++step)
        gc->UnlockerVoid();

    EXPECT_EQ(gc->UnlockerInt, 0);
    EXPECT_EQ(gc->UnlockerIndex, 1);
    EXPECT_EQ(gc->UnlockerCategoryGroup, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(gc->ShooseUnlockBox[0], 1);
    for (const char* key : {"UnlockerCategoryGroup2", "ShooseUnlockBox0", "UnlockerIndex"})
        EXPECT_EQ(store->durableInt(key), 1) << key;
    EXPECT_EQ(store->durableInt("UnlockerInt"), 0);
    EXPECT_FALSE(store->hasKey("ShortsUnlockBox0"));
    EXPECT_FALSE(gc->SkinButtonBlocker4[0]->gameObject().activeSelf());
    EXPECT_TRUE(gc->SkinButtonBox4[0]->gameObject().activeSelf());
    EXPECT_TRUE(gc->ShopAdsSkinButtonz4->gameObject().activeSelf());
    EXPECT_TRUE(gc->RandomUnlockButtonSkin4->gameObject().activeSelf());
    EXPECT_FALSE(gc->RandomUnlockButtonSkin2->gameObject().activeSelf());

    // Item 0 is owned within the same run: a purchase in the category skips it.
    gc->NuDavaiDavaiVzlamivai = 150;
    gc->RandomazerSkin4 = 5;
    world.random().scriptInts({0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 1, 0, 2, 0, 3, 0, 4});
    pressButton("RandomUnlockButtonSkin4");
    advanceSeconds(3.4);
    EXPECT_EQ(gc->ShooseUnlockBox, (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(WinProgress, AMeterNameOfNoCategoryMovesOnWithoutOpeningAnything) {
    gc->UnlockerGroup = {"Socks", "Shorts", "Shirt", "Hat", "Gloves"};
    gc->UnlockerInt = 9;
    gc->UnlockerVoid();
    EXPECT_EQ(gc->UnlockerIndex, 1);
    EXPECT_EQ(gc->UnlockerInt, 0);
    EXPECT_EQ(gc->UnlockerCategoryGroup, (std::vector<int>(5, 0)));
    for (const auto* flags : {&gc->ShortsUnlockBox, &gc->ShirtUnlockBox, &gc->ShooseUnlockBox,
                              &gc->HatUnlockBox, &gc->GlovesUnlockBox})
        EXPECT_EQ((*flags)[0], 0);
}

TEST_F(WinProgress, WithEveryCategoryOpenAStepChangesNothing) {
    gc->UnlockerIndex = 5;
    gc->UnlockerVoid();
    EXPECT_EQ(gc->UnlockerInt, 0);
    EXPECT_EQ(gc->UnlockerIndex, 5);
    EXPECT_TRUE(store->values().empty());
    EXPECT_EQ(store->flushCount(), 0);
}

TEST_F(WinProgress, AfterAWonStageTheMeterShowsItsOldValueThenClimbsTenPercentWithTenPulses) {
    gc->UnlockerInt = 3;
    gc->UnlockerVoid();
    gc->startRoutine("UnlockNachislenieIE");
    EXPECT_EQ(gc->SliderValueText->text(), "30 %");
    EXPECT_TRUE(gc->MainRandomazerBlocker->activeSelf());

    advanceSeconds(1.45);
    EXPECT_EQ(gc->SliderValueText->text(), "30 %");
    EXPECT_TRUE(allPulses().empty());

    advanceSeconds(0.1);
    EXPECT_EQ(allPulses(), std::vector<HapticPulse>{HapticPulse::Heavy});
    advanceSeconds(1.2);
    EXPECT_EQ(gc->SliderValueText->text(), "40 %");
    EXPECT_NEAR(gc->UnlockSlider->value(), 39.99f, 0.01f);
    EXPECT_EQ(pulses(HapticPulse::Heavy), 1);
    EXPECT_EQ(pulses(HapticPulse::Selection), 9);
    EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());
    EXPECT_FALSE(flag("FullUnlock"));
    EXPECT_FALSE(flag("UnlockBoolBoost"));
}

TEST_F(WinProgress, TheStepThatOpensACategoryClimbsFromNinetyToAHundredAndRaisesFullUnlock) {
    gc->UnlockerInt = 9;
    gc->UnlockerVoid();
    gc->startRoutine("UnlockNachislenieIE");
    EXPECT_EQ(gc->SliderValueText->text(), "90 %");
    advanceSeconds(1.4);
    EXPECT_FALSE(flag("FullUnlock"));
    advanceSeconds(1.4);
    EXPECT_TRUE(flag("FullUnlock"));
    EXPECT_EQ(gc->SliderValueText->text(), "100 %");
}

TEST_F(WinProgress, ABoostClimbsAtOnceAndRaisesItsOwnScreenFlag) {
    struct Case {
        int before;
        const char* raised;
        const char* notRaised;
        const char* startText;
        const char* endText;
    };
    const Case cases[] = {
        {2, "UnlockBoolBoost", "FullUnlock", "20 %", "30 %"},
        {9, "FullUnlock", "UnlockBoolBoost", "90 %", "100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        gc->MainMenuAnim->setBool("FullUnlock", false);
        gc->MainMenuAnim->setBool("UnlockBoolBoost", false);
        gc->UnlockerInt = c.before;
        allPulses().clear();

        gc->UnlockerVoid();
        gc->startRoutine("AdsUnlockNachislenieIE");

        EXPECT_TRUE(flag(c.raised));
        EXPECT_FALSE(flag(c.notRaised));
        EXPECT_EQ(allPulses(), std::vector<HapticPulse>{HapticPulse::Heavy}) << "the pulses start at once";
        EXPECT_EQ(gc->SliderValueText->text(), c.startText) << "the first step's value, rounded";
        advanceSeconds(1.2);
        EXPECT_EQ(gc->SliderValueText->text(), c.endText);
        EXPECT_EQ(pulses(HapticPulse::Selection), 9);
        EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());
    }
}

TEST_F(WinProgress, ABoostWithEverythingOpenReplaysTheAnimationFromNinety) {
    gc->UnlockerIndex = 5;
    gc->UnlockerVoid();
    gc->startRoutine("AdsUnlockNachislenieIE");
    EXPECT_EQ(gc->SliderValueText->text(), "90 %");
    EXPECT_TRUE(flag("FullUnlock"));
    advanceSeconds(1.2);
    EXPECT_EQ(gc->SliderValueText->text(), "100 %");
}

} // namespace
} // namespace shop_test
