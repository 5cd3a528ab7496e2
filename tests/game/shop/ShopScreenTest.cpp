// The shop screen: the showroom replacing the court while it is open, the court garments the rules bring
// back on closing, and the category tabs.

#include "tests/game/shop/ShopTestWorld.h"

namespace shop_test {
namespace {

using ShopScreen = ShopTestWorld;

void expectAt(const platform::Transform* node, platform::Vec3 expected) {
    const platform::Vec3 p = node->position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

TEST_F(ShopScreen, OpeningTurnsTheCourtIntoTheShowroom) {
    // The court shows worn shorts and the opponents' shirts; the preview wears a hat.
    for (platform::MeshDisplay* mesh : gc->PlayerShorsts1)
        mesh->setEnabled(true);
    for (platform::MeshDisplay* mesh : gc->EnemyShirts2)
        mesh->setEnabled(true);
    gc->PlayerHat1sBB[2]->setEnabled(true);
    gc->NuDavaiDavaiVzlamivai = 150;
    gc->ShortsUnlockCost = 250;

    gc->ShopActive();

    EXPECT_TRUE(gc->StatsPlayersOn->activeSelf());
    EXPECT_FALSE(gc->BallMesh->enabled());
    for (platform::MeshDisplay* mesh : gc->StatsPlayersOff)
        EXPECT_FALSE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc->PlayerShorsts1)
        EXPECT_FALSE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc->EnemyShirts2)
        EXPECT_FALSE(mesh->enabled());
    EXPECT_TRUE(gc->PlayerHat1sBB[2]->enabled()) << "the preview is left as it is";
    for (platform::ParticleEffect* cloud : gc->CloudPS)
        EXPECT_TRUE(cloud->isPlaying());
    expectAt(&cam->transform(), {12.8f, -57.3f, 15.6f});
    expectAt(cam->CamPlayerPos, {12.8f, -57.3f, 15.6f});
    expectAt(cam->CentrTarget, {-14.7f, -7.7f, 18.5f});
    expectAt(cam->Centr, {-14.7f, -7.7f, 18.5f});
    EXPECT_TRUE(gc->BBanim1->getBool("Razminka2"));
    EXPECT_FLOAT_EQ(gc->BBanim1->getFloat("Speed"), 0.0f);
    EXPECT_TRUE(gc->BBanim2->getBool("Razminka1"));
    EXPECT_FLOAT_EQ(gc->BBanim2->getFloat("Speed"), -1.0f);
    EXPECT_TRUE(gc->BBanim3->getBool("Razminka3"));
    EXPECT_FLOAT_EQ(gc->BBanim3->getFloat("Speed"), 0.8f);
    EXPECT_TRUE(gc->BBanim4->getBool("Razminka1"));
    EXPECT_FLOAT_EQ(gc->BBanim4->getFloat("Speed"), 0.8f);
    EXPECT_TRUE(gc->BBanim5->getBool("Razminka3"));
    EXPECT_FLOAT_EQ(gc->BBanim5->getFloat("Speed"), -1.0f);
    EXPECT_EQ(gc->SkinUnlocktText->color(), gc->ColorWhite->color()) << "prices coloured on every opening";
    EXPECT_EQ(gc->ShortsUnlocktText->color(), gc->ColorRed->color());
    EXPECT_TRUE(gc->MainMenuAnim->getBool("ShopBool"));
    EXPECT_EQ(pulses(platform::HapticPulse::Selection), 1);
}

TEST_F(ShopScreen, ClosingShowsTheWornGarmentsAndTheOpponentGarmentsTheMeterAllows) {
    own(gc->ShortsUnlockBox, gc->SkinButtonBox2, gc->SkinButtonBlocker2, 0);
    own(gc->ShortsUnlockBox, gc->SkinButtonBox2, gc->SkinButtonBlocker2, 2);
    own(gc->HatUnlockBox, gc->SkinButtonBox5, gc->SkinButtonBlocker5, 4);
    gc->ShortsColor = 2;
    for (platform::MeshDisplay* mesh : gc->PlayerShorsts1)
        mesh->setEnabled(true);
    // Shirts are open; shorts are being earned with the meter at 5, so the opponents wear them too.
    gc->UnlockerCategoryGroup = {0, 1, 0, 0, 0};
    gc->UnlockerGroup = {"Shorts", "Shoes", "Shirt", "Hat", "Gloves"};
    gc->UnlockerInt = 5;

    gc->ShopActive();
    pressButton("SkinButtonBox2[0]"); // shorts off
    pressButton("SkinButtonBox5[4]"); // hat on
    gc->ShopClose();

    for (int k = 0; k < kCharacters; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(gc->PlayerShorsts1[k]->enabled());
        EXPECT_FALSE(gc->PlayerShorsts2[k]->enabled());
        EXPECT_TRUE(gc->PlayerHat1s[k]->enabled());
        EXPECT_EQ(gc->PlayerHat1s[k]->material(), &wearMaterials1[4]);
        EXPECT_FALSE(gc->PlayerShirts1[k]->enabled());
        EXPECT_TRUE(gc->EnemyShirts1[k]->enabled());
        EXPECT_TRUE(gc->EnemyShirts2[k]->enabled());
        EXPECT_TRUE(gc->EnemyShorsts1[k]->enabled());
        EXPECT_TRUE(gc->EnemyShorsts2[k]->enabled());
        EXPECT_FALSE(gc->EnemyShoes1[k]->enabled());
        EXPECT_FALSE(gc->EnemyHat1s[k]->enabled());
        EXPECT_FALSE(gc->EnemyGloves1[k]->enabled());
    }
    EXPECT_FALSE(gc->StatsPlayersOn->activeSelf());
    EXPECT_TRUE(gc->BallMesh->enabled());
    for (platform::MeshDisplay* mesh : gc->StatsPlayersOff)
        EXPECT_TRUE(mesh->enabled());
    for (platform::ParticleEffect* cloud : gc->CloudPS) {
        EXPECT_FALSE(cloud->isPlaying());
        EXPECT_EQ(cloud->clearCount(), 1);
    }
    expectAt(&cam->transform(), {0.0f, 1.3f, -9.46f});
    expectAt(cam->CamPlayerPos, {0.0f, 1.3f, -9.46f});
    expectAt(cam->CentrTarget, {0.0f, 10.4f, -10.5f});
    expectAt(cam->Centr, {0.0f, 10.4f, -10.5f});
    EXPECT_FALSE(gc->MainMenuAnim->getBool("ShopBool"));
    EXPECT_TRUE(gc->BBanim1->getBool("Razminka2")) << "the warm-ups are not reset";
}

TEST_F(ShopScreen, TheCategoryBeingEarnedIsNotWornByTheOpponentsBelowHalfway) {
    gc->UnlockerGroup = {"Shorts", "Shirt", "Shoes", "Hat", "Gloves"};
    gc->UnlockerInt = 4;
    gc->ShopActive();
    gc->ShopClose();
    EXPECT_FALSE(gc->EnemyShorsts1[0]->enabled());

    gc->UnlockerInt = 5;
    gc->ShopActive();
    gc->ShopClose();
    EXPECT_TRUE(gc->EnemyShorsts1[0]->enabled());
    EXPECT_FALSE(gc->EnemyShirts1[0]->enabled());
}

TEST_F(ShopScreen, TabsShowTheirPanelAndMarkTheSelectedTab) {
    pressButton("ShopCategoryButtonBox[3]");
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gc->ShopCategoryPanelBox[k]->activeSelf(), k == 3);
        EXPECT_EQ(gc->Kostili[k]->activeSelf(), k == 3);
        EXPECT_EQ(gc->ShopCategoryButtonBox[k]->interactable(), k != 3);
    }
    EXPECT_FALSE(canPress(gc->ShopCategoryButtonBox[3])) << "the selected tab cannot be pressed again";

    // Asked for again anyway, the same panel stays the one shown.
    gc->ShopCategoryChangeVoid(3);
    EXPECT_TRUE(gc->ShopCategoryPanelBox[3]->activeSelf());
    EXPECT_FALSE(gc->ShopCategoryButtonBox[3]->interactable());
    EXPECT_EQ(pulses(platform::HapticPulse::Selection), 2);
}

} // namespace
} // namespace shop_test
