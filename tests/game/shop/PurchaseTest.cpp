// Buying items in the shop: the price test, the eleven-draw roulette with its slowing waits and its grant,
// the immediate grant of the last item, the draw's rule against repeats, the price colours, and flushes
// that never store a purchase half done.

#include "game/support/ShopSteps.h"

#include <iterator>

#include "platform/random/Random.h"

namespace shop_test {
namespace {

using platform::HapticPulse;

GameSetup withCoins(int coins) { return storedInts({{"NuDavaiDavaiVzlamivai", coins}}); }

// Short of the coins, the press takes nothing and is answered at the price: it refuses, for the front end to
// shake it and sound the refusal, beside the medium pulse.
TEST(Purchase, OneCoinShortRefusesAtThePriceWithAMediumPulse) {
    GameFixture game(withCoins(149));
    GameController& gc = *game.scene().game;
    openShop(game);
    const int flushes = game.store().flushCount();
    pulses(game).clear();

    game.pressButton("RandomUnlockButtonSkin1");

    EXPECT_EQ(pulses(game), std::vector<HapticPulse>{HapticPulse::Medium});
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 149);
    EXPECT_EQ(game.text("MoneyText"), "149");
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 149);
    EXPECT_EQ(game.store().flushCount(), flushes);
    EXPECT_EQ(gc.SkinUnlockBox, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game.text("SkinUnlocktText"), "150$");
    EXPECT_EQ(gc.SkinUnlocktText->gameObject().getComponent<platform::Widget>()->refusals(), 1);
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
    EXPECT_FALSE(gc.PurchaseInProgress());
    EXPECT_TRUE(game.isPressable("RandomUnlockButtonSkin1")) << "the player may try again";
}

TEST(Purchase, EqualCoinsAreEnoughAndTheCoinsAreTakenAtOnce) {
    GameFixture game(withCoins(150));
    GameController& gc = *game.scene().game;
    openShop(game);
    const int flushes = game.store().flushCount();

    game.pressButton("RandomUnlockButtonSkin1");

    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 0);
    EXPECT_EQ(game.text("MoneyText"), "0 $");
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 0);
    EXPECT_TRUE(game.shown("MainRandomazerBlocker"));
    EXPECT_TRUE(gc.PurchaseInProgress());
    EXPECT_EQ(game.store().flushCount(), flushes) << "the purchase itself does not flush";
}

TEST(Purchase, TheRouletteDrawsElevenTimesSlowingDownThenGrantsTheLastDrawAndRaisesThePrice) {
    GameFixture game(withCoins(270));
    GameController& gc = *game.scene().game;
    openShop(game);
    pulses(game).clear();
    game.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 6});
    game.pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(game.text("MoneyText"), "120 $");

    // Draws at 0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.25, 1.55, 1.9, 2.3 and 2.75 s; the grant at 3.25 s. Each one is
    // looked at midway before the next, a frame after the press.
    const double draws[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.25, 1.55, 1.9, 2.3, 2.75};
    const int expectedCover[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 6};
    double now = 0.0;
    for (int d = 0; d < 11; ++d) {
        const double midway = (d < 10 ? draws[d + 1] : 3.25) - 0.05;
        game.advanceSeconds(midway - now);
        now = midway;
        SCOPED_TRACE(d);
        EXPECT_EQ(pulses(game, HapticPulse::Selection), d + 1);
        EXPECT_EQ(highlighted(game, "SkinButtonBlocker1"), std::vector<int>{expectedCover[d]});
        EXPECT_EQ(gc.SkinUnlockBox[6], 0);
    }
    EXPECT_TRUE(game.shown("MainRandomazerBlocker"));
    EXPECT_FALSE(game.isPressable("RandomUnlockButtonSkin1")) << "the overlay keeps a second purchase out";
    EXPECT_FALSE(game.isPressable("ShopCloseButton"));
    const int flushes = game.store().flushCount();

    game.advanceSeconds(0.1);
    EXPECT_EQ(pulses(game, HapticPulse::Selection), 12);
    EXPECT_EQ(gc.SkinUnlockBox[6], 1);
    EXPECT_TRUE(game.shown("SkinButtonBox1[6]"));
    EXPECT_FALSE(game.shown("SkinButtonBlocker1[6]"));
    EXPECT_EQ(gc.SkinUnlockCost, 250);
    EXPECT_EQ(game.text("SkinUnlocktText"), "250$");
    EXPECT_EQ(game.component<platform::Text>("SkinUnlocktText").color(), gc.ColorRed->color())
        << "120 coins cannot pay 250";
    // The grant flushes the item together with the coins the purchase took.
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_EQ(game.store().getInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 120);
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
    EXPECT_FALSE(gc.PurchaseInProgress());
    // A roulette never completes a category: its buttons stay.
    EXPECT_TRUE(game.isPressable("RandomUnlockButtonSkin1"));
    EXPECT_TRUE(game.shown("ShopAdsSkinButtonz1"));
    EXPECT_FALSE(game.shown("ShopAdsSkinButtonZeroz1"));
    EXPECT_TRUE(game.isPressable("SkinButtonBox1[6]")) << "the new item can be worn at once";
}

TEST(Purchase, ThreeGrantsRaiseThePriceByThreeHundredAndTheNextStartCountsItAgain) {
    GameFixture game(withCoins(1000));
    GameController& gc = *game.scene().game;
    openShop(game);
    for (const int item : {3, 4, 5}) {
        game.random().scriptInts({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, item});
        game.pressButton("RandomUnlockButtonSkin1");
        game.advanceSeconds(3.4);
    }
    EXPECT_EQ(gc.SkinUnlockCost, 450);
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 1000 - 150 - 250 - 350);
    EXPECT_EQ(game.text("SkinUnlocktText"), "450$");

    // Prices are not stored: the next start counts the four owned skins.
    GameFixture next(restartFrom(game.store()));
    EXPECT_EQ(next.scene().game->SkinUnlockCost, 450);
    EXPECT_EQ(next.text("SkinUnlocktText"), "450$");
    EXPECT_EQ(next.text("MoneyText"), "250");
}

TEST(Purchase, TheDrawNeverRepeatsItsLastIndexButMayHighlightTheSameItemAfterAnOwnedOne) {
    GameFixture game(withCoins(150));
    GameController& gc = *game.scene().game;
    openShop(game);
    pulses(game).clear();
    // First draw, last draw 0 (creation): the scripted 0 is drawn again; 4 is locked and taken.
    // Second draw: 4 repeats the last index and is skipped; 0 is owned but still becomes the last draw, so
    // 4 may follow. The nine draws after those end on 2.
    game.random().scriptInts({0, 4, 4, 0, 4, 1, 2, 3, 5, 6, 7, 8, 1, 2});
    game.pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(highlighted(game, "SkinButtonBlocker1"), std::vector<int>{4});
    EXPECT_EQ(gc.RandomazerSkin1, 4);

    game.advanceSeconds(0.25);
    EXPECT_EQ(pulses(game, HapticPulse::Selection), 2);
    EXPECT_EQ(highlighted(game, "SkinButtonBlocker1"), std::vector<int>{4});
    EXPECT_EQ(gc.RandomazerSkin1, 4);

    game.advanceSeconds(3.1);
    EXPECT_TRUE(game.random().scriptEmpty()) << "every skipped value was drawn";
    EXPECT_EQ(gc.SkinUnlockBox, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(Purchase, EveryCategoryRunsItsOwnRouletteOnItsOwnItemsAndPrice) {
    struct Row {
        int tab;
        const char* routine;
        const char* flagPrefix;
        const char* priceText;
        int GameController::*cost;
        int GameController::*lastDraw;
        std::vector<int> GameController::*flags;
    };
    using G = GameController;
    const Row rows[] = {
        {0, "SkinUnlockerIE", "SkinUnlockBox", "SkinUnlocktText", &G::SkinUnlockCost, &G::RandomazerSkin1,
         &G::SkinUnlockBox},
        {1, "ShortsUnlockerIE", "ShortsUnlockBox", "ShortsUnlocktText", &G::ShortsUnlockCost,
         &G::RandomazerSkin2, &G::ShortsUnlockBox},
        {2, "ShirtnUnlockerIE", "ShirtUnlockBox", "ShirtsUnlocktText", &G::ShirtslockCost,
         &G::RandomazerSkin3, &G::ShirtUnlockBox},
        {3, "ShooseUnlockerIE", "ShooseUnlockBox", "ShooseUnlocktText", &G::ShooseUnlockCost,
         &G::RandomazerSkin4, &G::ShooseUnlockBox},
        {4, "HatUnlockerIE", "HatUnlockBox", "HatUnlocktText", &G::HatUnlockCost, &G::RandomazerSkin5,
         &G::HatUnlockBox},
        {5, "GlovesUnlockerIE", "GlovesUnlockBox", "GlovesUnlocktText", &G::GlovesUnlockCost,
         &G::RandomazerSkin6, &G::GlovesUnlockBox},
    };
    // Every garment category is open with only its first item owned: each costs 150.
    GameSetup setup = withCoins(6 * 150);
    openGroups(setup, {0, 1, 2, 3, 4});
    setup.ints.emplace_back("UnlockerIndex", 5);
    for (const Row& row : rows)
        own(setup, row.flagPrefix, {0});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);

    for (size_t done = 0; done < std::size(rows); ++done) {
        const Row& row = rows[done];
        SCOPED_TRACE(row.routine);
        const std::string n = std::to_string(row.tab + 1);
        if (row.tab != 0) openTab(game, row.tab);
        ASSERT_EQ(game.text(row.priceText), "150$");
        // Each category draws a different item, so a row wired to another category's fields shows up.
        const int item = row.tab + 2;
        game.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 8, item});

        game.pressButton("RandomUnlockButtonSkin" + n);
        EXPECT_TRUE(gc.isRoutineRunning(row.routine));
        EXPECT_EQ(highlighted(game, "SkinButtonBlocker" + n), std::vector<int>{1});
        game.advanceSeconds(3.4);

        EXPECT_FALSE(gc.isRoutineRunning(row.routine));
        EXPECT_TRUE(game.random().scriptEmpty());
        EXPECT_EQ(gc.*row.lastDraw, item);
        std::vector<int> owned(9, 0);
        owned[0] = owned[static_cast<size_t>(item)] = 1;
        EXPECT_EQ(gc.*row.flags, owned);
        EXPECT_EQ(game.store().getInt(row.flagPrefix + std::to_string(item)), 1);
        EXPECT_TRUE(game.shown(indexed("SkinButtonBox" + n, item)));
        EXPECT_FALSE(game.shown(indexed("SkinButtonBlocker" + n, item)));
        EXPECT_EQ(gc.*row.cost, 250);
        EXPECT_EQ(game.text(row.priceText), "250$");
        EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
        // The categories not bought yet keep their price.
        for (size_t later = done + 1; later < std::size(rows); ++later)
            EXPECT_EQ(game.text(rows[later].priceText), "150$") << rows[later].priceText;
    }
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 0);
}

struct LastItem {
    const char* prefix; // stored item keys
    int tab;            // the category's shop tab
    const char* priceText;
    int GameController::*cost;
    int openedGroups; // the meter opened the first this many garment groups before
    int row;          // the category's button row (RectButtonsUnlockBox), -1 for the skin
};

class LastItemPurchase : public ::testing::TestWithParam<LastItem> {};

TEST_P(LastItemPurchase, IsGrantedAtOnceAndCompletesTheCategory) {
    const LastItem c = GetParam();
    const std::string n = std::to_string(c.tab + 1);
    GameSetup setup = withCoins(900);
    own(setup, c.prefix, {0, 1, 2, 3, 4, 5, 6, 8});
    for (int g = 0; g < c.openedGroups; ++g)
        openGroups(setup, {g});
    setup.ints.emplace_back("UnlockerIndex", c.openedGroups);
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    if (c.tab != 0) openTab(game, c.tab);
    ASSERT_EQ(game.text(c.priceText), "850$");
    const int flushes = game.store().flushCount();
    pulses(game).clear();
    // Every draw but 7 lands on an owned item.
    game.random().scriptInts({3, 7});

    game.pressButton("RandomUnlockButtonSkin" + n);

    EXPECT_TRUE(game.shown(indexed("SkinButtonBox" + n, 7)));
    EXPECT_FALSE(game.shown(indexed("SkinButtonBlocker" + n, 7)));
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_EQ(game.store().getInt(std::string(c.prefix) + "7"), 1);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 50);
    EXPECT_EQ(game.text("MoneyText"), "50 $");
    EXPECT_EQ(gc.*c.cost, 850) << "the last item leaves the price as it was";
    EXPECT_EQ(game.text(c.priceText), "850$");
    EXPECT_FALSE(game.shown("RandomUnlockButtonSkin" + n));
    EXPECT_FALSE(game.shown("ShopAdsSkinButtonz" + n));
    EXPECT_TRUE(game.shown("ShopAdsSkinButtonZeroz" + n));
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));
    EXPECT_FALSE(gc.PurchaseInProgress());
    EXPECT_EQ(pulses(game), (std::vector<HapticPulse>{HapticPulse::Selection, HapticPulse::Heavy}));
    if (c.row >= 0) {
        const platform::Vec2 moved = gc.RectButtonsUnlockBox[static_cast<size_t>(c.row)]->localCenter();
        EXPECT_FLOAT_EQ(moved.x, 0.0f);
        EXPECT_FLOAT_EQ(moved.y, 63.57f);
    } else {
        // The skin has no button row of its own: the closed shorts keep theirs where their meter needs it.
        EXPECT_NE(gc.RectButtonsUnlockBox[0]->localCenter().y, 63.57f);
    }

    GameFixture next(restartFrom(game.store()));
    openShop(next);
    if (c.tab != 0) openTab(next, c.tab);
    EXPECT_FALSE(next.shown("RandomUnlockButtonSkin" + n)) << "a complete category stays complete";
    EXPECT_FALSE(next.shown("ShopAdsSkinButtonz" + n));
    EXPECT_TRUE(next.shown("ShopAdsSkinButtonZeroz" + n));
}

// The shoes are open, so the level build has already moved their row. Gloves owned while the meter still
// earns them do not come about in play, but only there does the row still wait above the meter, so the
// grant's own move can be seen.
INSTANTIATE_TEST_SUITE_P(
    Categories, LastItemPurchase,
    ::testing::Values(
        LastItem{"SkinUnlockBox", 0, "SkinUnlocktText", &GameController::SkinUnlockCost, 0, -1},
        LastItem{"ShooseUnlockBox", 3, "ShooseUnlocktText", &GameController::ShooseUnlockCost, 3, 2},
        LastItem{"GlovesUnlockBox", 5, "GlovesUnlocktText", &GameController::GlovesUnlockCost, 4, 4}),
    [](const ::testing::TestParamInfo<LastItem>& info) { return std::string(info.param.prefix); });

TEST(Purchase, AnEditedOwnershipFlagMeansNotOwnedSoAPurchaseAlwaysGrantsANewItem) {
    for (const int edited : {2, -1}) {
        SCOPED_TRACE(edited);
        // Eight skins owned and the ninth flagged with a value the game never writes: one item left.
        GameSetup last = withCoins(900);
        own(last, "SkinUnlockBox", {0, 1, 2, 3, 4, 5, 6, 7});
        last.ints.emplace_back("SkinUnlockBox8", edited);
        GameFixture game(last);
        GameController& gc = *game.scene().game;
        openShop(game);
        EXPECT_EQ(game.text("SkinUnlocktText"), "850$");
        game.pressButton("RandomUnlockButtonSkin1");
        EXPECT_EQ(game.store().getInt("SkinUnlockBox8"), 1) << "the one item not owned is granted";
        EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 50);
        EXPECT_FALSE(game.shown("RandomUnlockButtonSkin1")) << "and the category is complete";

        // Among several: the roulette lands on one of the items not owned, whatever their flags hold.
        GameSetup several = withCoins(150);
        several.ints.emplace_back("SkinUnlockBox3", edited);
        several.ints.emplace_back("SkinUnlockBox5", edited);
        GameFixture roulette(several);
        openShop(roulette);
        roulette.pressButton("RandomUnlockButtonSkin1");
        roulette.advanceSeconds(3.4);
        const std::vector<int>& flags = roulette.scene().game->SkinUnlockBox;
        EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 2) << "skin 0 and exactly one new item";
        EXPECT_EQ(roulette.scene().game->NuDavaiDavaiVzlamivai, 0);
        EXPECT_EQ(roulette.text("SkinUnlocktText"), "250$");
    }
}

struct PriceColours {
    int coins;
    bool shortsAffordable; // the shorts cost 250
};

class PriceColour : public ::testing::TestWithParam<PriceColours> {};

TEST_P(PriceColour, ShowsTheAffordableColourFromEqualCoinsOn) {
    const PriceColours c = GetParam();
    GameSetup setup = withCoins(c.coins);
    openGroups(setup, {0, 1, 2});
    setup.ints.emplace_back("UnlockerIndex", 3);
    own(setup, "ShortsUnlockBox", {0, 1});   // 250
    own(setup, "ShirtUnlockBox", {0, 1, 2}); // 350
    own(setup, "ShooseUnlockBox", {0});      // 150
    GameFixture game(setup);                 // the skin and the closed hat and gloves: 150
    GameController& gc = *game.scene().game;
    const platform::Color white = gc.ColorWhite->color();
    const platform::Color red = gc.ColorRed->color();
    const auto colour = [&](const char* price) { return game.component<platform::Text>(price).color(); };
    EXPECT_EQ(game.text("ShortsUnlocktText"), "250$");
    EXPECT_EQ(colour("SkinUnlocktText"), white);
    EXPECT_EQ(colour("ShortsUnlocktText"), c.shortsAffordable ? white : red);
    EXPECT_EQ(colour("ShirtsUnlocktText"), red);
    EXPECT_EQ(colour("ShooseUnlocktText"), white);
    EXPECT_EQ(colour("HatUnlocktText"), white);
    EXPECT_EQ(colour("GlovesUnlocktText"), white);
}

INSTANTIATE_TEST_SUITE_P(Coins, PriceColour,
                         ::testing::Values(PriceColours{249, false}, PriceColours{250, true}),
                         [](const ::testing::TestParamInfo<PriceColours>& info) {
                             return std::to_string(info.param.coins);
                         });

TEST(Purchase, QuittingMidRouletteGrantsTheHighlightedItemBeforeTheFlush) {
    GameFixture game(withCoins(400));
    GameController& gc = *game.scene().game;
    openShop(game);
    game.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3});
    game.pressButton("RandomUnlockButtonSkin1");
    game.advanceSeconds(1.1); // six draws made: the last lit cover is 6
    const int flushes = game.store().flushCount();

    gc.FlushForQuit(); // as the front end does when the game quits

    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_EQ(gc.SkinUnlockBox[6], 1);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 250);
    EXPECT_EQ(game.store().getInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(gc.SkinUnlockCost, 250);
    EXPECT_FALSE(gc.PurchaseInProgress());
    EXPECT_FALSE(game.shown("MainRandomazerBlocker"));

    // What the quit flushed is what the next start finds.
    GameFixture next(restartFrom(game.store()));
    EXPECT_EQ(next.scene().game->SkinUnlockBox[6], 1);
    EXPECT_EQ(next.text("MoneyText"), "250");
    EXPECT_EQ(next.text("SkinUnlocktText"), "250$");

    // The stopped roulette never comes back for a second grant.
    game.advanceSeconds(3.0);
    EXPECT_EQ(gc.SkinUnlockCost, 250);
    EXPECT_EQ(gc.SkinUnlockBox, (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST(Purchase, LosingFocusMidRouletteHoldsTheFlushUntilTheGrant) {
    GameFixture game(withCoins(400));
    GameController& gc = *game.scene().game;
    openShop(game);
    game.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3});
    game.pressButton("RandomUnlockButtonSkin1");
    game.advanceSeconds(1.0);
    const int flushes = game.store().flushCount();

    gc.FlushForFocusLoss(); // as the desktop front end does when the window loses focus
    EXPECT_EQ(game.store().flushCount(), flushes) << "coins and item are flushed together or not at all";

    game.advanceSeconds(2.4);
    EXPECT_EQ(game.store().flushCount(), flushes + 1) << "the grant's own flush";
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 250);
    EXPECT_EQ(game.store().getInt("SkinUnlockBox3"), 1);

    gc.FlushForFocusLoss();
    EXPECT_EQ(game.store().flushCount(), flushes + 2) << "with no purchase running it flushes";
}

} // namespace
} // namespace shop_test
