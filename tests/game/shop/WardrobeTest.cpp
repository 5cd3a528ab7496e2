// Wearing items: garments on the preview at once and on the court only through the rules, the skin,
// the pressable item buttons, and the opponents recoloured away from the player's team colour.

#include "tests/game/shop/ShopTestWorld.h"

#include "platform/random/Random.h"

namespace shop_test {
namespace {

using Wardrobe = ShopTestWorld;

TEST_F(Wardrobe, AGarmentGoesOnThePreviewAtOnceAndOnlyTakesItsMaterialOnTheCourt) {
    own(gc->ShortsUnlockBox, gc->SkinButtonBox2, gc->SkinButtonBlocker2, 0);
    own(gc->ShortsUnlockBox, gc->SkinButtonBox2, gc->SkinButtonBlocker2, 3);

    pressButton("SkinButtonBox2[3]");

    for (int k = 0; k < kCharacters; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(gc->PlayerShorsts1BB[k]->enabled());
        EXPECT_EQ(gc->PlayerShorsts1BB[k]->material(), &wearMaterials1[3]);
        EXPECT_TRUE(gc->PlayerShorsts2BB[k]->enabled());
        EXPECT_EQ(gc->PlayerShorsts2BB[k]->material(), &wearMaterials2[3]);
        EXPECT_EQ(gc->PlayerShorsts1[k]->material(), &wearMaterials1[3]);
        EXPECT_EQ(gc->PlayerShorsts2[k]->material(), &wearMaterials2[3]);
        EXPECT_FALSE(gc->PlayerShorsts1[k]->enabled()) << "the court shows it when the shop closes";
        EXPECT_FALSE(gc->PlayerShorsts2[k]->enabled());
    }
    EXPECT_EQ(gc->ShortsColor, 3);
    EXPECT_EQ(store->getInt("ShortsColor"), 3);
    EXPECT_EQ(pulses(platform::HapticPulse::Selection), 1);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(gc->SkinButtonBox2[k]->interactable(), k != 3) << k;

    // Taking it off hides only the preview; the court keeps its material until the rules run.
    pressButton("SkinButtonBox2[0]");
    for (int k = 0; k < kCharacters; ++k) {
        EXPECT_FALSE(gc->PlayerShorsts1BB[k]->enabled());
        EXPECT_FALSE(gc->PlayerShorsts2BB[k]->enabled());
        EXPECT_EQ(gc->PlayerShorsts1[k]->material(), &wearMaterials1[3]);
    }
    EXPECT_EQ(gc->ShortsColor, 0);
    EXPECT_EQ(store->getInt("ShortsColor"), 0);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(gc->SkinButtonBox2[k]->interactable(), k != 0) << k;
    EXPECT_EQ(store->flushCount(), 0) << "a worn choice waits for the next flush";
}

TEST_F(Wardrobe, EachGarmentCategoryDressesItsOwnMeshesAndStoresItsOwnKey) {
    struct Case {
        void (GameController::*change)(int);
        std::vector<platform::MeshDisplay*> GameController::*preview1;
        std::vector<platform::MeshDisplay*> GameController::*preview2; // null: a one-mesh garment
        std::vector<platform::Button*> GameController::*buttons;
        int GameController::*worn;
        const char* key;
    };
    using G = GameController;
    const Case cases[] = {
        {&G::ShortshangeVoid, &G::PlayerShorsts1BB, &G::PlayerShorsts2BB, &G::SkinButtonBox2, &G::ShortsColor,
         "ShortsColor"},
        {&G::ShirtshangeVoid, &G::PlayerShirts1BB, &G::PlayerShirts2BB, &G::SkinButtonBox3, &G::ShirtsColor,
         "ShirtsColor"},
        {&G::ShooseChangeVoid, &G::PlayerShoes1BB, &G::PlayerShoes2BB, &G::SkinButtonBox4, &G::ShooseColor,
         "ShooseColor"},
        {&G::HatChangeVoid, &G::PlayerHat1sBB, nullptr, &G::SkinButtonBox5, &G::HatColor, "HatColor"},
        {&G::GlovesChangeVoid, &G::PlayerGloves1BB, nullptr, &G::SkinButtonBox6, &G::GlovesColor,
         "GlovesColor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (gc->*c.change)(5);
        EXPECT_EQ(gc->*c.worn, 5);
        EXPECT_EQ(store->getInt(c.key), 5);
        EXPECT_EQ((gc->*c.preview1)[0]->material(), &wearMaterials1[5]);
        EXPECT_TRUE((gc->*c.preview1)[4]->enabled());
        if (c.preview2) {
            EXPECT_EQ((gc->*c.preview2)[0]->material(), &wearMaterials2[5]);
        }
        EXPECT_FALSE((gc->*c.buttons)[5]->interactable());
        EXPECT_TRUE((gc->*c.buttons)[0]->interactable());
    }
    // Nothing else changed: the skin and the other categories' previews are untouched by a garment.
    EXPECT_EQ(gc->PlayerColor, 0);
    EXPECT_EQ(gc->PlayerSkinMesh[0]->material(), &wearMaterials1[0]);
}

TEST_F(Wardrobe, SkinChangePaintsTheTeamAndReenablesOnlyButtonsBelowTheSkinMeshCount) {
    gc->EnemyColor = 2;
    gc->EnemyWearColor = 1;
    gc->SkinChangeVoid(7);

    for (platform::MeshDisplay* body : gc->PlayerSkinMesh)
        EXPECT_EQ(body->material(), &bodyMaterials[7]);
    EXPECT_EQ(gc->PlayerColor, 7);
    EXPECT_EQ(store->getInt("PlayerColor"), 7);
    EXPECT_EQ(gc->TeamPanelPlayer->picture(), &playerPanels[7]);
    EXPECT_EQ(gc->PlayerScoreText->color(), gc->ScoreTextColorBox[7]->color());
    EXPECT_FALSE(gc->SkinButtonBox1[7]->interactable());

    // Five skin meshes: buttons 5..8 are not made pressable again, so the old skin's button 7 stays off.
    gc->SkinChangeVoid(2);
    EXPECT_FALSE(gc->SkinButtonBox1[2]->interactable());
    EXPECT_FALSE(gc->SkinButtonBox1[7]->interactable());
    for (int k = 0; k < kCharacters; ++k)
        if (k != 2) {
            EXPECT_TRUE(gc->SkinButtonBox1[k]->interactable()) << k;
        }
}

TEST_F(Wardrobe, ChoosingTheOpponentsColourRecoloursThemAndKeepsTheirGarmentsOutOfTheClash) {
    gc->PlayerColor = 5;
    gc->EnemyColor = 3;
    gc->EnemyWearColor = 4;
    // Team colour: 3 is now the player's, so it is drawn again; 3 again, then 0. Garment colour: 4 is the
    // one colour team 0 never wears, so it is drawn again: 4, then 6.
    world.random().scriptInts({3, 0, 4, 6});

    gc->SkinChangeVoid(3);

    EXPECT_EQ(gc->EnemyColor, 0);
    EXPECT_EQ(gc->EnemyWearColor, 6);
    EXPECT_TRUE(world.random().scriptEmpty());
    EXPECT_EQ(gc->TeamPanelEnemy->picture(), &enemyPanels[0]);
    EXPECT_EQ(gc->EnemyScoreText->color(), gc->ScoreTextColorBox[0]->color());
    for (EnemyController* enemy : gc->EnemySCbox)
        EXPECT_EQ(enemy->MeshRendererEnemy->material(), &bodyMaterials[0]);
    using G = GameController;
    for (auto list : {&G::EnemyShorsts1, &G::EnemyShirts1, &G::EnemyShoes1, &G::EnemyHat1s, &G::EnemyGloves1})
        for (platform::MeshDisplay* mesh : gc->*list)
            EXPECT_EQ(mesh->material(), &wearMaterials1[6]);
    for (auto list : {&G::EnemyShorsts2, &G::EnemyShirts2, &G::EnemyShoes2})
        for (platform::MeshDisplay* mesh : gc->*list)
            EXPECT_EQ(mesh->material(), &wearMaterials2[6]);
    // Recolouring never shows or hides a garment.
    EXPECT_FALSE(gc->EnemyShorsts1[0]->enabled());
}

TEST_F(Wardrobe, TheWearClashTableRedrawsOnlyTheExcludedGarmentColour) {
    // Per opponent team colour, the garment colour it excludes (0: none).
    const int excluded[9] = {4, 1, 2, 3, 0, 5, 6, 7, 0};
    for (int enemyColor = 0; enemyColor < 9; ++enemyColor) {
        SCOPED_TRACE(enemyColor);
        gc->PlayerColor = enemyColor == 0 ? 1 : 0;
        gc->EnemyColor = enemyColor;
        gc->EnemyWearColor = excluded[enemyColor] == 0 ? 8 : excluded[enemyColor];
        const int before = gc->EnemyWearColor;
        world.random().scriptInts({excluded[enemyColor] == 1 ? 2 : 1});

        gc->PerepokraskaEnemy();

        EXPECT_EQ(gc->EnemyColor, enemyColor) << "no clash with the player: the team colour stays";
        if (excluded[enemyColor] != 0) {
            EXPECT_NE(gc->EnemyWearColor, before);
            EXPECT_TRUE(world.random().scriptEmpty());
        } else {
            EXPECT_EQ(gc->EnemyWearColor, before) << "colours 4 and 8 allow every garment colour";
            EXPECT_FALSE(world.random().scriptEmpty());
            world.random().range(0, 9); // drop the unused value
        }
    }
}

} // namespace
} // namespace shop_test
