// Wearing items in the shop: garments on the preview at once and on the court only through the rules, the
// skin, the pressable item buttons, and the opponents recoloured away from the player's team colour.

#include "game/support/ShopSteps.h"

#include "game/match/EnemyController.h"
#include "platform/random/Random.h"

namespace shop_test {
namespace {

using platform::MeshDisplay;

TEST(Wardrobe, AGarmentGoesOnThePreviewAtOnceAndOnlyTakesItsMaterialOnTheCourt) {
    GameSetup setup;
    openGroups(setup, {0});
    setup.ints.emplace_back("UnlockerIndex", 1);
    own(setup, "ShortsUnlockBox", {0, 3});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    openTab(game, 1);
    const int flushes = game.store().flushCount();
    pulses(game).clear();

    game.pressButton("SkinButtonBox2[3]");

    ASSERT_EQ(gc.PlayerShorsts1.size(), 5u);
    for (size_t k = 0; k < gc.PlayerShorsts1.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(gc.PlayerShorsts1BB[k]->enabled());
        EXPECT_EQ(gc.PlayerShorsts1BB[k]->material(), gc.WearMaterialBox1[3]);
        EXPECT_TRUE(gc.PlayerShorsts2BB[k]->enabled());
        EXPECT_EQ(gc.PlayerShorsts2BB[k]->material(), gc.WearMaterialBox2[3]);
        EXPECT_EQ(gc.PlayerShorsts1[k]->material(), gc.WearMaterialBox1[3]);
        EXPECT_EQ(gc.PlayerShorsts2[k]->material(), gc.WearMaterialBox2[3]);
        EXPECT_FALSE(gc.PlayerShorsts1[k]->enabled()) << "the court shows it when the shop closes";
        EXPECT_FALSE(gc.PlayerShorsts2[k]->enabled());
    }
    EXPECT_EQ(gc.ShortsColor, 3);
    EXPECT_EQ(game.store().getInt("ShortsColor"), 3);
    EXPECT_EQ(pulses(game), std::vector<platform::HapticPulse>{platform::HapticPulse::Selection});
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(button(game, indexed("SkinButtonBox2", k)).interactable(), k != 3) << k;
    EXPECT_FALSE(game.isPressable("SkinButtonBox2[3]"));

    // Taking it off hides only the preview; the court keeps its material until the rules run.
    game.pressButton("SkinButtonBox2[0]");
    for (size_t k = 0; k < gc.PlayerShorsts1.size(); ++k) {
        EXPECT_FALSE(gc.PlayerShorsts1BB[k]->enabled());
        EXPECT_FALSE(gc.PlayerShorsts2BB[k]->enabled());
        EXPECT_EQ(gc.PlayerShorsts1[k]->material(), gc.WearMaterialBox1[3]);
    }
    EXPECT_EQ(gc.ShortsColor, 0);
    EXPECT_EQ(game.store().getInt("ShortsColor"), 0);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(button(game, indexed("SkinButtonBox2", k)).interactable(), k != 0) << k;
    EXPECT_TRUE(game.isPressable("SkinButtonBox2[3]"));
    EXPECT_EQ(game.store().flushCount(), flushes) << "a worn choice waits for the next flush";
}

TEST(Wardrobe, EachGarmentCategoryDressesItsOwnMeshesAndStoresItsOwnKey) {
    struct Case {
        int tab;
        std::vector<MeshDisplay*> GameController::*preview1;
        std::vector<MeshDisplay*> GameController::*preview2; // null: a one-mesh garment
        int GameController::*worn;
        const char* key;
        const char* ownedPrefix;
    };
    using G = GameController;
    const Case cases[] = {
        {1, &G::PlayerShorsts1BB, &G::PlayerShorsts2BB, &G::ShortsColor, "ShortsColor", "ShortsUnlockBox"},
        {2, &G::PlayerShirts1BB, &G::PlayerShirts2BB, &G::ShirtsColor, "ShirtsColor", "ShirtUnlockBox"},
        {3, &G::PlayerShoes1BB, &G::PlayerShoes2BB, &G::ShooseColor, "ShooseColor", "ShooseUnlockBox"},
        {4, &G::PlayerHat1sBB, nullptr, &G::HatColor, "HatColor", "HatUnlockBox"},
        {5, &G::PlayerGloves1BB, nullptr, &G::GlovesColor, "GlovesColor", "GlovesUnlockBox"},
    };
    GameSetup setup;
    openGroups(setup, {0, 1, 2, 3, 4});
    setup.ints.emplace_back("UnlockerIndex", 5);
    for (const Case& c : cases)
        own(setup, c.ownedPrefix, {0, 5});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string buttons = "SkinButtonBox" + std::to_string(c.tab + 1);
        openTab(game, c.tab);
        game.pressButton(indexed(buttons, 5));
        EXPECT_EQ(gc.*c.worn, 5);
        EXPECT_EQ(game.store().getInt(c.key), 5);
        EXPECT_EQ((gc.*c.preview1)[0]->material(), gc.WearMaterialBox1[5]);
        EXPECT_TRUE((gc.*c.preview1)[4]->enabled());
        if (c.preview2) {
            EXPECT_EQ((gc.*c.preview2)[0]->material(), gc.WearMaterialBox2[5]);
        }
        EXPECT_FALSE(button(game, indexed(buttons, 5)).interactable());
        EXPECT_TRUE(game.isPressable(indexed(buttons, 0)));
    }
    // Every category kept its own choice, and the skin was not touched by a garment.
    for (const Case& c : cases)
        EXPECT_EQ(gc.*c.worn, 5) << c.key;
    EXPECT_EQ(gc.PlayerColor, 0);
    EXPECT_EQ(gc.PlayerSkinMesh[0]->material(), gc.MaterialBox[0]);
}

TEST(Wardrobe, SkinChangePaintsTheTeamAndLeavesOnlyTheWornSkinUnpressable) {
    GameSetup setup;
    own(setup, "SkinUnlockBox", {2, 7});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    EXPECT_FALSE(button(game, "SkinButtonBox1[0]").interactable()) << "the worn skin, restored at load";

    game.pressButton("SkinButtonBox1[7]");

    // The preview bodies are in the skin list too.
    EXPECT_EQ(gc.PlayerSkinMesh.size(), 10u);
    for (const MeshDisplay* body : gc.PlayerSkinMesh)
        EXPECT_EQ(body->material(), gc.MaterialBox[7]);
    EXPECT_EQ(gc.PlayerColor, 7);
    EXPECT_EQ(game.store().getInt("PlayerColor"), 7);
    EXPECT_EQ(game.component<platform::Image>("TeamPanelPlayer").picture(), gc.TeamPanelPlayerBox[7]);
    EXPECT_EQ(game.component<platform::Text>("PlayerScoreText").color(), gc.ScoreTextColorBox[7]->color());

    // With a skin mesh for every button, each change leaves exactly the new skin's button unpressable.
    game.pressButton("SkinButtonBox1[2]");
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(button(game, indexed("SkinButtonBox1", k)).interactable(), k != 2) << k;
    EXPECT_TRUE(game.isPressable("SkinButtonBox1[7]"));
    EXPECT_TRUE(game.isPressable("SkinButtonBox1[0]"));

    // The next start wears it again.
    GameFixture next(restartFrom(game.store()));
    EXPECT_EQ(next.scene().game->PlayerColor, 2);
    EXPECT_EQ(next.scene().game->PlayerSkinMesh[0]->material(), next.scene().game->MaterialBox[2]);
    EXPECT_FALSE(button(next, "SkinButtonBox1[2]").interactable());
}

// The garment colour an opponent team colour never wears; 0: none.
constexpr int kExcluded[9] = {4, 1, 2, 3, 0, 5, 6, 7, 0};

void expectOpponentsPainted(GameFixture& game, int teamColour, int wearColour) {
    GameController& gc = *game.scene().game;
    EXPECT_EQ(game.component<platform::Image>("TeamPanelEnemy").picture(),
              gc.TeamPanelEnemyBox[static_cast<size_t>(teamColour)]);
    EXPECT_EQ(game.component<platform::Text>("EnemyScoreText").color(),
              gc.ScoreTextColorBox[static_cast<size_t>(teamColour)]->color());
    for (const EnemyController* enemy : gc.EnemySCbox)
        EXPECT_EQ(enemy->MeshRendererEnemy->material(), gc.MaterialBox[static_cast<size_t>(teamColour)]);
    using G = GameController;
    for (auto list : {&G::EnemyShorsts1, &G::EnemyShirts1, &G::EnemyShoes1, &G::EnemyHat1s, &G::EnemyGloves1})
        for (const MeshDisplay* mesh : gc.*list)
            EXPECT_EQ(mesh->material(), gc.WearMaterialBox1[static_cast<size_t>(wearColour)]);
    for (auto list : {&G::EnemyShorsts2, &G::EnemyShirts2, &G::EnemyShoes2})
        for (const MeshDisplay* mesh : gc.*list)
            EXPECT_EQ(mesh->material(), gc.WearMaterialBox2[static_cast<size_t>(wearColour)]);
}

std::vector<bool> opponentGarmentsShown(const GameController& gc) {
    std::vector<bool> shown;
    using G = GameController;
    for (auto list : {&G::EnemyShorsts1, &G::EnemyShorsts2, &G::EnemyShirts1, &G::EnemyShirts2,
                      &G::EnemyShoes1, &G::EnemyShoes2, &G::EnemyHat1s, &G::EnemyGloves1})
        for (const MeshDisplay* mesh : gc.*list)
            shown.push_back(mesh->enabled());
    return shown;
}

TEST(Wardrobe, ChoosingTheOpponentsColourRecoloursThemAndKeepsTheirGarmentsOutOfTheClash) {
    GameSetup setup;
    own(setup, "SkinUnlockBox", {1, 2, 3, 4, 5, 6, 7, 8});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    // The first level's opponents play in colour 1; their garment colour was drawn by the level build.
    ASSERT_EQ(gc.EnemyColor, 1);
    const int wear = gc.EnemyWearColor;
    ASSERT_NE(wear, 8) << "no team colour excludes 8: pick a seed whose first level draws another";
    const int team = wear == 4 ? 0 : wear; // the team colour that excludes the garment colour worn now
    const int redrawn = wear == 5 ? 6 : 5;
    const std::vector<bool> shownBefore = opponentGarmentsShown(gc);
    // Team colour 1 is now the player's, so it is drawn again: 1 again, then the clashing one. The garment
    // colour is then excluded and drawn again: the same value once more, then another.
    game.random().scriptInts({1, team, wear, redrawn});

    game.pressButton("SkinButtonBox1[1]");

    EXPECT_TRUE(game.random().scriptEmpty());
    EXPECT_EQ(gc.EnemyColor, team);
    EXPECT_EQ(gc.EnemyWearColor, redrawn);
    expectOpponentsPainted(game, team, redrawn);
    EXPECT_EQ(opponentGarmentsShown(gc), shownBefore) << "recolouring never shows or hides a garment";
}

TEST(Wardrobe, ASkinTheOpponentsDoNotWearDrawsNothingAndRepaintsTheirCurrentColours) {
    GameSetup setup;
    own(setup, "SkinUnlockBox", {2});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    ASSERT_EQ(gc.EnemyColor, 1);
    const int wear = gc.EnemyWearColor;
    // Paint left wrong on purpose, so that the repaint can be seen.
    for (EnemyController* enemy : gc.EnemySCbox)
        enemy->MeshRendererEnemy->setMaterial(nullptr);
    for (MeshDisplay* mesh : gc.EnemyShirts2)
        mesh->setMaterial(nullptr);
    game.random().scriptInts({3});

    game.pressButton("SkinButtonBox1[2]");

    EXPECT_FALSE(game.random().scriptEmpty()) << "no colour is drawn again";
    EXPECT_EQ(gc.EnemyColor, 1);
    EXPECT_EQ(gc.EnemyWearColor, wear);
    expectOpponentsPainted(game, 1, wear);
}

TEST(Wardrobe, TheWearClashTableRedrawsOnlyTheExcludedGarmentColour) {
    GameSetup setup;
    own(setup, "SkinUnlockBox", {1, 2, 3, 4, 5, 6, 7, 8});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    ASSERT_EQ(gc.EnemyColor, 1);
    ASSERT_NE(gc.EnemyWearColor, 8)
        << "no team colour excludes 8: pick a seed whose first level draws another";

    // Each step wears the opponents' colour, so they are drawn a new one: the next team colour of the
    // walk. A team colour with an excluded garment colour meets exactly that one and redraws it, to the
    // value the step after next will meet; colours 4 and 8 keep whatever they meet.
    std::vector<int> walk = {gc.EnemyWearColor == 4 ? 0 : gc.EnemyWearColor};
    for (int colour = 0; colour < 9; ++colour)
        if (colour != walk.front()) walk.push_back(colour);
    const auto nextExcluded = [&](size_t step) {
        for (size_t later = step + 1; later < walk.size(); ++later)
            if (kExcluded[walk[later]] != 0) return kExcluded[walk[later]];
        return 8;
    };
    for (size_t step = 0; step < walk.size(); ++step) {
        const int team = walk[step];
        SCOPED_TRACE(team);
        const int before = gc.EnemyWearColor;
        if (kExcluded[team] != 0) {
            ASSERT_EQ(before, kExcluded[team]) << "the walk meets the excluded colour";
            game.random().scriptInts({team, nextExcluded(step)});
        } else {
            game.random().scriptInts({team});
        }

        game.pressButton(indexed("SkinButtonBox1", gc.EnemyColor));

        EXPECT_EQ(gc.EnemyColor, team);
        EXPECT_TRUE(game.random().scriptEmpty());
        if (kExcluded[team] != 0) {
            EXPECT_EQ(gc.EnemyWearColor, nextExcluded(step));
        } else {
            EXPECT_EQ(gc.EnemyWearColor, before) << "colours 4 and 8 allow every garment colour";
        }
        EXPECT_NE(gc.EnemyWearColor, kExcluded[team]);
        expectOpponentsPainted(game, team, gc.EnemyWearColor);
    }
}

} // namespace
} // namespace shop_test
