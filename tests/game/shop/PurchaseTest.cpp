// Buying items: the price test, the eleven-draw roulette with its slowing waits and its grant, the
// immediate grant of the last item, the draw's rule against repeats, the price colours, and flushes
// that never store a purchase half done.

#include "tests/game/shop/ShopTestWorld.h"

#include "platform/random/Random.h"

namespace shop_test {
namespace {

using platform::HapticPulse;

class Purchase : public ShopTestWorld {
  protected:
    Purchase() { own(gc->SkinUnlockBox, gc->SkinButtonBox1, gc->SkinButtonBlocker1, 0); }

    void ownSkins(std::initializer_list<int> items) {
        for (int k : items)
            own(gc->SkinUnlockBox, gc->SkinButtonBox1, gc->SkinButtonBlocker1, k);
    }
    std::vector<int> highlighted() const {
        std::vector<int> covers;
        for (int k = 0; k < 9; ++k)
            if (!gc->SkinButtonBlocker1[k]->interactable()) covers.push_back(k);
        return covers;
    }
};

TEST_F(Purchase, EqualCoinsAreEnoughAndOneCoinShortOnlyGivesAMediumPulse) {
    gc->NuDavaiDavaiVzlamivai = 149;
    pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(allPulses(), std::vector<HapticPulse>{HapticPulse::Medium});
    EXPECT_EQ(gc->NuDavaiDavaiVzlamivai, 149);
    EXPECT_EQ(gc->MoneyText->text(), "0");
    EXPECT_FALSE(store->hasKey("NuDavaiDavaiVzlamivai"));
    EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());
    EXPECT_FALSE(gc->PurchaseInProgress());

    gc->NuDavaiDavaiVzlamivai = 150;
    pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(gc->NuDavaiDavaiVzlamivai, 0);
    EXPECT_EQ(gc->MoneyText->text(), "0 $");
    EXPECT_EQ(store->getInt("NuDavaiDavaiVzlamivai"), 0);
    EXPECT_TRUE(store->hasKey("NuDavaiDavaiVzlamivai"));
    EXPECT_TRUE(gc->MainRandomazerBlocker->activeSelf());
    EXPECT_TRUE(gc->PurchaseInProgress());
    EXPECT_EQ(store->flushCount(), 0) << "the purchase itself does not flush";
}

TEST_F(Purchase, TheRouletteDrawsElevenTimesSlowingDownThenGrantsTheLastDrawAndRaisesThePrice) {
    gc->NuDavaiDavaiVzlamivai = 270;
    world.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 6});
    pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(gc->MoneyText->text(), "120 $");

    // Draws at 0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.25, 1.55, 1.9, 2.3 and 2.75 s; the grant at 3.25 s.
    const double draws[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.25, 1.55, 1.9, 2.3, 2.75};
    const int expectedCover[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 6};
    double now = 0.0;
    for (int d = 0; d < 11; ++d) {
        const double midway = (d < 10 ? draws[d + 1] : 3.25) - 0.05;
        advanceSeconds(midway - now);
        now = midway;
        SCOPED_TRACE(d);
        EXPECT_EQ(pulses(HapticPulse::Selection), d + 1);
        EXPECT_EQ(highlighted(), std::vector<int>{expectedCover[d]});
        EXPECT_EQ(gc->SkinUnlockBox[6], 0);
    }
    EXPECT_TRUE(gc->MainRandomazerBlocker->activeSelf());
    EXPECT_FALSE(canPress(gc->RandomUnlockButtonSkin1)) << "the overlay keeps a second purchase out";

    advanceSeconds(0.1);
    EXPECT_EQ(pulses(HapticPulse::Selection), 12);
    EXPECT_EQ(gc->SkinUnlockBox[6], 1);
    EXPECT_TRUE(gc->SkinButtonBox1[6]->gameObject().activeSelf());
    EXPECT_FALSE(gc->SkinButtonBlocker1[6]->gameObject().activeSelf());
    EXPECT_EQ(gc->SkinUnlockCost, 250);
    EXPECT_EQ(gc->SkinUnlocktText->text(), "250$");
    EXPECT_EQ(gc->SkinUnlocktText->color(), gc->ColorRed->color()) << "120 coins cannot pay 250";
    EXPECT_EQ(store->getInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(store->durableInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 120);
    EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());
    EXPECT_FALSE(gc->PurchaseInProgress());
    // A roulette never completes a category: its buttons stay.
    EXPECT_TRUE(gc->RandomUnlockButtonSkin1->gameObject().activeSelf());
    EXPECT_FALSE(gc->ShopAdsSkinButtonZeroz1->gameObject().activeSelf());
}

TEST_F(Purchase, ThreeGrantsRaiseThePriceByThreeHundred) {
    gc->NuDavaiDavaiVzlamivai = 1000;
    for (int item : {3, 4, 5}) {
        world.random().scriptInts({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, item});
        pressButton("RandomUnlockButtonSkin1");
        advanceSeconds(3.4);
    }
    EXPECT_EQ(gc->SkinUnlockCost, 450);
    EXPECT_EQ(gc->NuDavaiDavaiVzlamivai, 1000 - 150 - 250 - 350);
    EXPECT_EQ(gc->SkinUnlocktText->text(), "450$");
}

TEST_F(Purchase, TheDrawNeverRepeatsItsLastIndexButMayHighlightTheSameItemAfterAnOwnedOne) {
    // Last draw 0 (creation): a scripted 0 is drawn again; 4 is locked and taken.
    world.random().scriptInts({0, 4});
    gc->RandomazerSkin();
    EXPECT_EQ(gc->RandomazerSkin1, 4);
    EXPECT_EQ(highlighted(), std::vector<int>{4});
    EXPECT_TRUE(world.random().scriptEmpty());

    // 4 repeats the last index and is skipped; 0 is owned but still becomes the last draw, so 4 may follow.
    world.random().scriptInts({4, 0, 4});
    gc->RandomazerSkin();
    EXPECT_EQ(gc->RandomazerSkin1, 4);
    EXPECT_EQ(highlighted(), std::vector<int>{4});
    EXPECT_TRUE(world.random().scriptEmpty());
    EXPECT_EQ(pulses(HapticPulse::Selection), 2);
}

TEST_F(Purchase, TheLastLockedItemIsGrantedAtOnceAndCompletesTheCategory) {
    struct Case {
        const char* button;
        std::vector<int> GameController::*flags;
        std::vector<platform::Button*> GameController::*items;
        std::vector<platform::Button*> GameController::*covers;
        int GameController::*cost;
        platform::Button* GameController::*randomUnlock;
        platform::Button* GameController::*ads;
        platform::Button* GameController::*twin;
        const char* key;
        int row; // RectButtonsUnlockBox entry, -1 for none
    };
    using G = GameController;
    const Case cases[] = {
        {"RandomUnlockButtonSkin1", &G::SkinUnlockBox, &G::SkinButtonBox1, &G::SkinButtonBlocker1,
         &G::SkinUnlockCost, &G::RandomUnlockButtonSkin1, &G::ShopAdsSkinButtonz1,
         &G::ShopAdsSkinButtonZeroz1, "SkinUnlockBox7", -1},
        {"RandomUnlockButtonSkin4", &G::ShooseUnlockBox, &G::SkinButtonBox4, &G::SkinButtonBlocker4,
         &G::ShooseUnlockCost, &G::RandomUnlockButtonSkin4, &G::ShopAdsSkinButtonz4,
         &G::ShopAdsSkinButtonZeroz4, "ShooseUnlockBox7", 2},
        {"RandomUnlockButtonSkin6", &G::GlovesUnlockBox, &G::SkinButtonBox6, &G::SkinButtonBlocker6,
         &G::GlovesUnlockCost, &G::RandomUnlockButtonSkin6, &G::ShopAdsSkinButtonz6,
         &G::ShopAdsSkinButtonZeroz6, "GlovesUnlockBox7", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (int k = 0; k < 9; ++k)
            if (k != 7) own(gc->*c.flags, gc->*c.items, gc->*c.covers, k);
        (gc->*c.randomUnlock)->gameObject().setActive(true);
        (gc->*c.ads)->gameObject().setActive(true);
        gc->*c.cost = 850;
        gc->NuDavaiDavaiVzlamivai = 900;
        allPulses().clear();
        // Every draw except 7 lands on an owned item.
        world.random().scriptInts({3, 7});

        pressButton(c.button);

        EXPECT_EQ((gc->*c.flags)[7], 1);
        EXPECT_TRUE((gc->*c.items)[7]->gameObject().activeSelf());
        EXPECT_FALSE((gc->*c.covers)[7]->gameObject().activeSelf());
        EXPECT_EQ(store->durableInt(c.key), 1);
        EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 50);
        EXPECT_EQ(gc->*c.cost, 850) << "the last item leaves the price as it was";
        EXPECT_FALSE((gc->*c.randomUnlock)->gameObject().activeSelf());
        EXPECT_FALSE((gc->*c.ads)->gameObject().activeSelf());
        EXPECT_TRUE((gc->*c.twin)->gameObject().activeSelf());
        EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());
        EXPECT_FALSE(gc->PurchaseInProgress());
        EXPECT_EQ(allPulses(), (std::vector<HapticPulse>{HapticPulse::Selection, HapticPulse::Heavy}));
        if (c.row >= 0) {
            const platform::Vec2 moved = gc->RectButtonsUnlockBox[c.row]->localCenter();
            EXPECT_FLOAT_EQ(moved.x, 0.0f);
            EXPECT_FLOAT_EQ(moved.y, 63.57f);
        }
    }
    // The skin has no button row of its own to move: the other rows stayed.
    EXPECT_FLOAT_EQ(gc->RectButtonsUnlockBox[0]->localCenter().y, 0.0f);
}

TEST_F(Purchase, PricesShowTheAffordableColourFromEqualCoinsOn) {
    gc->SkinUnlockCost = 150;
    gc->ShortsUnlockCost = 250;
    gc->ShirtslockCost = 251;
    gc->ShooseUnlockCost = 1000;
    gc->HatUnlockCost = 0;
    gc->GlovesUnlockCost = 249;
    gc->NuDavaiDavaiVzlamivai = 250;
    gc->CostsColorChange();
    const platform::Color white = gc->ColorWhite->color();
    const platform::Color red = gc->ColorRed->color();
    EXPECT_EQ(gc->SkinUnlocktText->color(), white);
    EXPECT_EQ(gc->ShortsUnlocktText->color(), white);
    EXPECT_EQ(gc->ShirtsUnlocktText->color(), red);
    EXPECT_EQ(gc->ShooseUnlocktText->color(), red);
    EXPECT_EQ(gc->HatUnlocktText->color(), white);
    EXPECT_EQ(gc->GlovesUnlocktText->color(), white);
}

TEST_F(Purchase, QuittingMidRouletteGrantsTheHighlightedItemBeforeTheFlush) {
    gc->NuDavaiDavaiVzlamivai = 400;
    store->flush();
    world.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3});
    pressButton("RandomUnlockButtonSkin1");
    advanceSeconds(1.1); // six draws made: the last lit cover is 6

    gc->FlushForQuit();

    EXPECT_EQ(gc->SkinUnlockBox[6], 1);
    EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 250);
    EXPECT_EQ(store->durableInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(gc->SkinUnlockCost, 250);
    EXPECT_FALSE(gc->PurchaseInProgress());
    EXPECT_FALSE(gc->MainRandomazerBlocker->activeSelf());

    // The stopped roulette never comes back for a second grant.
    advanceSeconds(3.0);
    EXPECT_EQ(gc->SkinUnlockCost, 250);
    EXPECT_EQ(gc->SkinUnlockBox[7], 0);
}

TEST_F(Purchase, LosingFocusMidRouletteHoldsTheFlushUntilTheGrant) {
    gc->NuDavaiDavaiVzlamivai = 400;
    store->setInt("NuDavaiDavaiVzlamivai", 400);
    store->flush();
    const int flushesBefore = store->flushCount();
    world.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3});
    pressButton("RandomUnlockButtonSkin1");
    advanceSeconds(1.0);

    gc->FlushForFocusLoss();
    EXPECT_EQ(store->flushCount(), flushesBefore);
    EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 400) << "coins and item stay together";

    advanceSeconds(2.4);
    EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 250);
    EXPECT_EQ(store->durableInt("SkinUnlockBox3"), 1);

    gc->NuDavaiDavaiVzlamivai = 300;
    store->setInt("NuDavaiDavaiVzlamivai", 300);
    gc->FlushForFocusLoss();
    EXPECT_EQ(store->durableInt("NuDavaiDavaiVzlamivai"), 300) << "with no purchase running it flushes";
}

} // namespace
} // namespace shop_test
