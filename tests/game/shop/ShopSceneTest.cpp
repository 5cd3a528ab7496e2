// The shop in the real scene, as a player uses it: opening it from the menu, buying through the roulette,
// wearing what was bought, switching tabs, closing, and the prices the next start rebuilds.

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/match/CamController.h"
#include "game/support/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace {

GameSetup withStored(std::vector<std::pair<std::string, int64_t>> ints) {
    GameSetup setup;
    for (auto& entry : ints)
        setup.ints.push_back(std::move(entry));
    return setup;
}

TEST(ShopScene, ABoughtSkinIsGrantedAfterTheRouletteAndCanBeWornAtOnce) {
    GameFixture game(withStored({{"NuDavaiDavaiVzlamivai", 270}}));
    GameController& gc = *game.scene().game;
    game.pressButton("ShopButton");
    EXPECT_TRUE(gc.MainMenuAnim->getBool("ShopBool"));
    game.advanceSeconds(1.0); // the shop screen comes up
    EXPECT_EQ(game.text("SkinUnlocktText"), "150$");

    game.random().scriptInts({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 6});
    game.pressButton("RandomUnlockButtonSkin1");
    EXPECT_EQ(game.text("MoneyText"), "120 $");
    EXPECT_FALSE(game.isPressable("ShopCloseButton")) << "the overlay covers the shop during the roulette";
    EXPECT_FALSE(game.shown("SkinButtonBox1[6]"));

    game.advanceSeconds(3.3);
    EXPECT_TRUE(game.shown("SkinButtonBox1[6]"));
    EXPECT_FALSE(game.shown("SkinButtonBlocker1[6]"));
    EXPECT_EQ(game.text("SkinUnlocktText"), "250$");
    EXPECT_EQ(game.store().getInt("SkinUnlockBox6"), 1);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 120);

    game.pressButton("SkinButtonBox1[6]");
    EXPECT_EQ(gc.PlayerColor, 6);
    EXPECT_NE(gc.EnemyColor, 6);
    EXPECT_FALSE(game.isPressable("SkinButtonBox1[6]"));
    EXPECT_TRUE(game.isPressable("SkinButtonBox1[0]"));

    game.pressButton("ShopCloseButton");
    EXPECT_FALSE(gc.MainMenuAnim->getBool("ShopBool"));
}

TEST(ShopScene, AnOpenGarmentTabDressesThePreviewAndTheCourtOnClosing) {
    GameFixture game(
        withStored({{"UnlockerCategoryGroup0", 1}, {"ShortsUnlockBox0", 1}, {"ShortsUnlockBox3", 1}}));
    GameController& gc = *game.scene().game;
    game.pressButton("ShopButton");
    game.advanceSeconds(1.0);
    game.pressButton("ShopCategoryButtonBox[1]");
    EXPECT_TRUE(game.shown("ShopCategoryPanelBox[1]"));
    EXPECT_FALSE(game.shown("ShopCategoryPanelBox[0]"));

    game.pressButton("SkinButtonBox2[3]");
    EXPECT_TRUE(gc.PlayerShorsts1BB[0]->enabled());
    EXPECT_FALSE(gc.PlayerShorsts1[0]->enabled());

    game.pressButton("ShopCloseButton");
    for (platform::MeshDisplay* mesh : gc.PlayerShorsts1) {
        EXPECT_TRUE(mesh->enabled());
        EXPECT_EQ(mesh->material(), gc.WearMaterialBox1[3]);
    }
    // The opened shorts are worn by the opponents too; the shirt is not open yet.
    EXPECT_TRUE(gc.EnemyShorsts1[0]->enabled());
    EXPECT_FALSE(gc.EnemyShirts1[0]->enabled());
}

TEST(ShopScene, PricesAreRebuiltAtLoadFromWhatIsOwned) {
    GameFixture game(
        withStored({{"SkinUnlockBox1", 1}, {"SkinUnlockBox4", 1}, {"NuDavaiDavaiVzlamivai", 349}}));
    EXPECT_EQ(game.scene().game->SkinUnlockCost, 350);
    EXPECT_EQ(game.text("SkinUnlocktText"), "350$");
    EXPECT_EQ(game.component<platform::Text>("SkinUnlocktText").color(),
              game.scene().game->ColorRed->color());
}

// Both showroom screens move the camera away from the court; leaving them must bring back the menu's own
// view, or the home team stands hidden behind the menu's buttons until the next match.
TEST(ShopScene, LeavingTheShopOrTheStatisticsBringsBackTheMenusView) {
    struct Screen {
        const char* open;
        const char* close;
    };
    for (const Screen screen :
         {Screen{"ShopButton", "ShopCloseButton"}, Screen{"StatsButton", "StatsCloseButton"}}) {
        SCOPED_TRACE(screen.open);
        GameFixture game;
        const CamController& camera = *game.scene().game->CMSC;
        game.advanceSeconds(1.0);
        const platform::Vec3 rig = camera.transform().position();
        const platform::Vec3 lookAt = camera.Centr->position();

        game.pressButton(screen.open);
        game.advanceSeconds(1.0);
        game.pressButton(screen.close);
        game.advanceSeconds(2.0);
        for (const auto& [now, before] :
             {std::pair{camera.transform().position(), rig}, std::pair{camera.Centr->position(), lookAt}}) {
            EXPECT_NEAR(now.x, before.x, 1e-3f);
            EXPECT_NEAR(now.y, before.y, 1e-3f);
            EXPECT_NEAR(now.z, before.z, 1e-3f);
        }
    }
}

} // namespace
