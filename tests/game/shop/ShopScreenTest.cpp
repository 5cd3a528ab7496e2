// The shop screen: the showroom replacing the court while it is open, the court garments the rules bring
// back on closing, and the category tabs.

#include "game/support/ShopSteps.h"

#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"

namespace shop_test {
namespace {

using platform::MeshDisplay;

// The placement expected while the shop is open: the first is where the camera stands, the second
// is the point held by Centr.
constexpr platform::Vec3 kShowroomCamera{12.8f, -57.3f, 15.6f};
constexpr platform::Vec3 kShowroomCentre{-14.7f, -7.7f, 18.5f};

// Checks the camera's transform together with CamPlayerPos, and Centr together with CentrTarget.
// Each pair must share one spot, so a change that moves a target and leaves the camera to travel
// there, or moves the camera and leaves an old target behind, fails here.
void expectCameraAt(GameFixture& game, platform::Vec3 camera, platform::Vec3 centre) {
    const CamController& cam = *game.scene().game->CMSC;
    expectAt(&cam.transform(), camera);
    expectAt(cam.CamPlayerPos, camera);
    expectAt(cam.CentrTarget, centre);
    expectAt(cam.Centr, centre);
}

// Asks whether the whole list is in one state, so passing false means that all are off, not merely
// that some are. An empty list passes with either value, because all_of finds no exception.
bool allEnabled(const std::vector<MeshDisplay*>& meshes, bool enabled) {
    return std::all_of(meshes.begin(), meshes.end(),
                       [enabled](const MeshDisplay* mesh) { return mesh->enabled() == enabled; });
}

// Checks the showroom after the button press, then the screen name two frames on. The stored state
// puts garments on the court and on the opponents first, so finding them off is a real change
// rather than the state the game began in.
TEST(ShopScreen, OpeningTurnsTheCourtIntoTheShowroom) {
    // The court wears shorts (and the opponents too, the shorts being open); the preview also wears a hat.
    GameSetup setup = storedInts({{"NuDavaiDavaiVzlamivai", 150}, {"UnlockerIndex", 4}});
    // The open groups and UnlockerIndex have to agree: groups 0 to 3 are done, so 4 is the next
    // one to earn.
    openGroups(setup, {0, 1, 2, 3});
    own(setup, "ShortsUnlockBox", {0, 2});
    own(setup, "HatUnlockBox", {0, 4});
    setup.ints.emplace_back("ShortsColor", 2);
    setup.ints.emplace_back("HatColor", 4);
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    ASSERT_TRUE(allEnabled(gc.PlayerShorsts1, true));
    ASSERT_TRUE(allEnabled(gc.EnemyShirts2, true));
    // Read before the press, since opening must leave this one speed as it was while it sets the
    // speeds of the other four previews.
    const float firstPreviewSpeed = gc.BBanim1->getFloat("Speed");
    // Any pulse from start-up would otherwise join the list and break the exact comparison with a
    // single Selection pulse below.
    pulses(game).clear();

    game.pressButton("ShopButton");

    EXPECT_TRUE(game.shown("StatsPlayersOn"));
    EXPECT_FALSE(gc.BallMesh->enabled());
    EXPECT_TRUE(allEnabled(gc.StatsPlayersOff, false));
    using G = GameController;
    // Hats and gloves have one mesh layer and the other three garments have two, so eight lists
    // cover five garments.
    for (auto court : {&G::PlayerShorsts1, &G::PlayerShorsts2, &G::PlayerShirts1, &G::PlayerShirts2,
                       &G::PlayerShoes1, &G::PlayerShoes2, &G::PlayerHat1s, &G::PlayerGloves1})
        EXPECT_TRUE(allEnabled(gc.*court, false));
    for (auto enemy : {&G::EnemyShorsts1, &G::EnemyShorsts2, &G::EnemyShirts1, &G::EnemyShirts2,
                       &G::EnemyShoes1, &G::EnemyShoes2, &G::EnemyHat1s, &G::EnemyGloves1})
        EXPECT_TRUE(allEnabled(gc.*enemy, false));
    EXPECT_TRUE(allEnabled(gc.PlayerHat1sBB, true)) << "the preview is left as it is";
    EXPECT_TRUE(allEnabled(gc.PlayerShorsts1BB, true));
    for (const platform::ParticleEffect* cloud : gc.CloudPS)
        EXPECT_TRUE(cloud->isPlaying());
    expectCameraAt(game, kShowroomCamera, kShowroomCentre);
    EXPECT_TRUE(gc.BBanim1->getBool("Razminka2"));
    EXPECT_FLOAT_EQ(gc.BBanim1->getFloat("Speed"), firstPreviewSpeed);
    EXPECT_TRUE(gc.BBanim2->getBool("Razminka1"));
    EXPECT_FLOAT_EQ(gc.BBanim2->getFloat("Speed"), -1.0f);
    EXPECT_TRUE(gc.BBanim3->getBool("Razminka3"));
    EXPECT_FLOAT_EQ(gc.BBanim3->getFloat("Speed"), 0.8f);
    EXPECT_TRUE(gc.BBanim4->getBool("Razminka1"));
    EXPECT_FLOAT_EQ(gc.BBanim4->getFloat("Speed"), 0.8f);
    EXPECT_TRUE(gc.BBanim5->getBool("Razminka3"));
    EXPECT_FLOAT_EQ(gc.BBanim5->getFloat("Speed"), -1.0f);
    // With 150 coins the first skin at 150$ is just affordable, so equality counts as enough and
    // the text is white. The shorts already owned put the next pair above 150, so that text is
    // red.
    EXPECT_EQ(game.component<platform::Text>("SkinUnlocktText").color(), gc.ColorWhite->color());
    EXPECT_EQ(game.component<platform::Text>("ShortsUnlocktText").color(), gc.ColorRed->color());
    EXPECT_TRUE(gc.MainMenuAnim->getBool("ShopBool"));
    EXPECT_EQ(pulses(game), std::vector<platform::HapticPulse>{platform::HapticPulse::Selection});
    // ShopBool is checked before any of these frames run; the screen name is read after them, once
    // the menu has had time to react to the flag.
    game.advanceFrames(2);
    EXPECT_EQ(game.screen(), "Shop");
}

TEST(ShopScreen, PriceColoursAreRefreshedEachTimeTheShopOpens) {
    GameFixture game(storedInts({{"NuDavaiDavaiVzlamivai", 100}}));
    GameController& gc = *game.scene().game;
    const auto priceColour = [&] { return game.component<platform::Text>("SkinUnlocktText").color(); };
    openShop(game);
    // 100 coins are short of the 150$ price.
    EXPECT_EQ(priceColour(), gc.ColorRed->color());
    game.pressButton("ShopCloseButton");
    game.advanceFrames(2);

    // Coins won since (a won stage pays 50) show as affordable at the next opening.
    winAStage(game);
    game.pressButton("StageNoThanksButton");
    game.advanceSeconds(3.0);
    game.pressButton("UnlockNoThanksButton");
    game.advanceFrames(2);
    // 100 stored plus 50 for the stage makes 150. This is an ASSERT because with another sum the
    // colour below would say nothing about refreshing.
    ASSERT_EQ(gc.NuDavaiDavaiVzlamivai, 150);
    openShop(game);
    EXPECT_EQ(priceColour(), gc.ColorWhite->color());
}

TEST(ShopScreen, ClosingShowsTheWornGarmentsAndTheOpponentGarmentsTheMeterAllows) {
    // Shorts and shirt are open; the shoes are being earned with the meter at 5, so the opponents wear them
    // too. The shorts are worn.
    GameSetup setup = storedInts({{"UnlockerIndex", 2}, {"UnlockerInt", 5}, {"ShortsColor", 2}});
    // Shorts and shirt are groups 0 and 1, which makes UnlockerIndex 2 the shoes. Tabs run one
    // higher because tab 0 holds the skins: shorts are tab 1 with SkinButtonBox2, the shirt is tab
    // 2 with SkinButtonBox3.
    openGroups(setup, {0, 1});
    own(setup, "ShortsUnlockBox", {0, 2});
    own(setup, "ShirtUnlockBox", {0, 4});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    // Shorts must be on before the shop opens, so that finding them off after closing can be put
    // down to the press on item 0.
    ASSERT_TRUE(allEnabled(gc.PlayerShorsts1, true));

    openShop(game);
    openTab(game, 1);
    game.pressButton("SkinButtonBox2[0]"); // shorts off
    openTab(game, 2);
    game.pressButton("SkinButtonBox3[4]"); // shirt on
    game.pressButton("ShopCloseButton");

    // One index walks all the lists, so they must be at least as long as PlayerShorsts1.
    for (size_t k = 0; k < gc.PlayerShorsts1.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(gc.PlayerShorsts1[k]->enabled());
        EXPECT_FALSE(gc.PlayerShorsts2[k]->enabled());
        EXPECT_TRUE(gc.PlayerShirts1[k]->enabled());
        // Item 4 selects index 4 in both material boxes, the first box for this layer and the
        // second for the other.
        EXPECT_EQ(gc.PlayerShirts1[k]->material(), gc.WearMaterialBox1[4]);
        EXPECT_TRUE(gc.PlayerShirts2[k]->enabled());
        EXPECT_EQ(gc.PlayerShirts2[k]->material(), gc.WearMaterialBox2[4]);
        EXPECT_FALSE(gc.PlayerShoes1[k]->enabled());
        EXPECT_FALSE(gc.PlayerHat1s[k]->enabled());
        // Opponents follow what has been opened, not what the player wears: their shorts stay on
        // though the player's have just come off. The meter at 5 adds the shoes, while hat and
        // gloves, groups 3 and 4, lie beyond UnlockerIndex 2.
        EXPECT_TRUE(gc.EnemyShorsts1[k]->enabled());
        EXPECT_TRUE(gc.EnemyShorsts2[k]->enabled());
        EXPECT_TRUE(gc.EnemyShirts1[k]->enabled());
        EXPECT_TRUE(gc.EnemyShirts2[k]->enabled());
        EXPECT_TRUE(gc.EnemyShoes1[k]->enabled());
        EXPECT_TRUE(gc.EnemyShoes2[k]->enabled());
        EXPECT_FALSE(gc.EnemyHat1s[k]->enabled());
        EXPECT_FALSE(gc.EnemyGloves1[k]->enabled());
    }
    EXPECT_FALSE(game.shown("StatsPlayersOn"));
    EXPECT_TRUE(gc.BallMesh->enabled());
    EXPECT_TRUE(allEnabled(gc.StatsPlayersOff, true));
    for (const platform::ParticleEffect* cloud : gc.CloudPS) {
        EXPECT_FALSE(cloud->isPlaying());
        // The count covers the whole visit, so opening and closing together may clear each cloud
        // just once.
        EXPECT_EQ(cloud->clearCount(), 1);
    }
    // Back at the court: the first home slot's anchors, where the menu's view comes from.
    expectCameraAt(game, gc.BCSC->CameraPosBox.at(0)->position(), gc.BCSC->CentrPosBox.at(0)->position());
    EXPECT_FALSE(gc.MainMenuAnim->getBool("ShopBool"));
    EXPECT_TRUE(gc.BBanim1->getBool("Razminka2")) << "the warm-ups are not reset";
    game.advanceFrames(2);
    EXPECT_EQ(game.screen(), "Menu");
}

class OpponentGarmentRule : public ::testing::TestWithParam<int> {};

// The store opens no group, so the shorts, group 0, are the category being earned. A meter of 4
// leaves them off the opponents and 5 puts them on.
TEST_P(OpponentGarmentRule, TheCategoryBeingEarnedIsWornByTheOpponentsFromHalfwayOn) {
    const int meter = GetParam();
    GameFixture game(storedInts({{"UnlockerInt", meter}}));
    GameController& gc = *game.scene().game;
    openShop(game);
    game.pressButton("ShopCloseButton");
    EXPECT_EQ(gc.EnemyShorsts1[0]->enabled(), meter >= 5);
    // Looks at the second layer on another opponent, so the rule is not tested on one mesh alone.
    EXPECT_EQ(gc.EnemyShorsts2[4]->enabled(), meter >= 5);
    EXPECT_FALSE(gc.EnemyShirts1[0]->enabled()) << "only the category being earned";
}

// These are the values on either side of the switch; moving the threshold by one in either
// direction fails one of them.
INSTANTIATE_TEST_SUITE_P(Meter, OpponentGarmentRule, ::testing::Values(4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stored" + std::to_string(info.param);
                         });

TEST(ShopScreen, TabsShowTheirPanelAndMarkTheSelectedTab) {
    GameSetup setup = storedInts({{"UnlockerIndex", 2}});
    openGroups(setup, {0, 1});
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    openShop(game);
    // Open shorts and shirt show the tabs up to the shoes, whose category is being earned.
    for (int tab = 0; tab < 7; ++tab)
        EXPECT_EQ(game.shown(indexed("ShopCategoryButtonBox", tab)), tab <= 3) << tab;
    pulses(game).clear();

    game.pressButton("ShopCategoryButtonBox[3]");
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(game.shown(indexed("ShopCategoryPanelBox", k)), k == 3);
        EXPECT_EQ(game.shown(indexed("Kostili", k)), k == 3);
        // Asks the button itself instead of isPressable, since tabs 4 and 5 are hidden here and
        // would count as not pressable for that reason alone.
        EXPECT_EQ(button(game, indexed("ShopCategoryButtonBox", k)).interactable(), k != 3);
    }
    EXPECT_FALSE(game.isPressable("ShopCategoryButtonBox[3]")) << "the selected tab cannot be pressed again";
    EXPECT_TRUE(game.shown("WinMoreText[2]")) << "the shoes panel says how to open them";

    // Asked for again by the game itself, the same panel stays the one shown.
    gc.ShopCategoryChangeVoid(3);
    // The direct call reaches the method although the selected tab's button is disabled. Selecting
    // the same tab twice must neither hide its panel nor enable its button.
    EXPECT_TRUE(game.shown("ShopCategoryPanelBox[3]"));
    EXPECT_FALSE(button(game, "ShopCategoryButtonBox[3]").interactable());
    // One pulse for the tab press and one for the direct call, counted from the clear above.
    EXPECT_EQ(pulses(game, platform::HapticPulse::Selection), 2);

    game.pressButton("ShopCategoryButtonBox[0]");
    EXPECT_TRUE(game.shown("ShopCategoryPanelBox[0]"));
    EXPECT_FALSE(game.shown("ShopCategoryPanelBox[3]"));
    EXPECT_TRUE(game.isPressable("ShopCategoryButtonBox[3]"));
}

} // namespace
} // namespace shop_test
