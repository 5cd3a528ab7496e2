// The shop screen: a showroom of five preview characters in place of the court, one panel per wardrobe
// category, and tabs to switch between them.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/menus/Example.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

// Writes the camera's transform and CamPlayerPos to one point, and CentrTarget and Centr to
// another, so after a call neither pair stands apart.
void placeCamera(const GameController& gc, platform::Vec3 camera, platform::Vec3 centre) {
    gc.CMSC->transform().setPosition(camera);
    gc.CMSC->CamPlayerPos->setPosition(camera);
    gc.CMSC->CentrTarget->setPosition(centre);
    gc.CMSC->Centr->setPosition(centre);
}

// Back at the court the camera takes the menu's view: the first home slot's anchors, where the scene
// frames the court (a copy of their places here would be left behind whenever the framing changes).
void placeCourtCamera(const GameController& gc) {
    placeCamera(gc, gc.BCSC->CameraPosBox.at(0)->position(), gc.BCSC->CentrPosBox.at(0)->position());
}

// Each preview character warms up differently, some of them played backwards, so they do not move in step.
void startPreviewWarmUps(const GameController& gc) {
    gc.BBanim1->setBool(animparams::Razminka2, true);
    // BBanim2 and BBanim4 share a warm-up, as do BBanim3 and BBanim5; only the Speed value, -1
    // against 0.8, tells each pair apart. Repeating these calls on a later opening just stores the
    // same values again.
    gc.BBanim2->setBool(animparams::Razminka1, true);
    gc.BBanim2->setFloat(animparams::Speed, -1.0f);
    gc.BBanim3->setBool(animparams::Razminka3, true);
    gc.BBanim3->setFloat(animparams::Speed, 0.8f);
    gc.BBanim4->setBool(animparams::Razminka1, true);
    gc.BBanim4->setFloat(animparams::Speed, 0.8f);
    gc.BBanim5->setBool(animparams::Razminka3, true);
    gc.BBanim5->setFloat(animparams::Speed, -1.0f);
}

// StatsPlayersOn takes the opposite of the court's state. Garment meshes are not touched here, so
// ShopActive and ShopClose switch them separately.
void setCourtShown(const GameController& gc, bool shown) {
    gc.StatsPlayersOn->setActive(!shown);
    gc.BallMesh->setEnabled(shown);
    for (platform::MeshDisplay* mesh : gc.StatsPlayersOff)
        mesh->setEnabled(shown);
}

} // namespace

void GameController::SwitchCourtGarmentsOff() {
    for (int group = 0; group < garments::kGroupCount; ++group) {
        for (const GarmentMeshes& set : shop::garmentCategory(group).garments()) {
            const auto& court = this->*set.court;
            const auto& enemy = this->*set.enemy;
            // The court list sets the count for both lists, and the enemy entries are read
            // unchecked, so each enemy list must be at least as long as its court list.
            for (size_t k = 0; k < court.size(); ++k) {
                court[k]->setEnabled(false);
                enemy[k]->setEnabled(false);
            }
        }
    }
}

// Only enables meshes and never disables one, so it relies on SwitchCourtGarmentsOff having run
// first. If a hat was worn on opening and item 0 was then chosen, worn is 0 here and the hat stays
// hidden from that earlier pass.
void GameController::SwitchCourtGarmentsOnByRules() {
    for (int group = 0; group < garments::kGroupCount; ++group) {
        const WardrobeCategory& category = shop::garmentCategory(group);
        // Item 0 means wearing nothing, so any other index shows the garment.
        const bool worn = this->*category.worn != 0;
        const bool enemyWears = EnemyGarmentShown(group);
        for (const GarmentMeshes& set : category.garments()) {
            const auto& court = this->*set.court;
            const auto& enemy = this->*set.enemy;
            for (size_t k = 0; k < court.size(); ++k) {
                if (worn) court[k]->setEnabled(true);
                if (enemyWears) enemy[k]->setEnabled(true);
            }
        }
    }
}

void GameController::ShowCourtCharacters(bool shown) { setCourtShown(*this, shown); }

void GameController::PlaceShowroomCamera(bool showroom) {
    if (showroom)
        placeCamera(*this, shop::kShowroomCamera, shop::kShowroomCentre);
    else
        placeCourtCamera(*this);
}

void GameController::StartPreviewWarmUps() { startPreviewWarmUps(*this); }

void GameController::ShopActive() {
    VibrSc->SelectionVibration();
    setCourtShown(*this, false);
    SwitchCourtGarmentsOff();
    for (platform::ParticleEffect* cloud : CloudPS)
        cloud->play();
    placeCamera(*this, shop::kShowroomCamera, shop::kShowroomCentre);
    startPreviewWarmUps(*this);
    CostsColorChange();
    // This only stores the flag; the menu's animator acts on it in a later advance, when the
    // showroom is already in place.
    MainMenuAnim->setBool(menuflags::ShopBool, true);
}

void GameController::ShopClose() {
    VibrSc->SelectionVibration();
    MainMenuAnim->setBool(menuflags::ShopBool, false);
    setCourtShown(*this, true);
    for (platform::ParticleEffect* cloud : CloudPS) {
        cloud->stop();
        cloud->clear();
    }
    // Choosing items in the shop changes only the material of the court meshes; this call makes
    // the new outfit visible, using the worn values as they stand now.
    SwitchCourtGarmentsOnByRules();
    placeCourtCamera(*this);
}

// Resets every tab before selecting one, so the previous tab need not be remembered. The index
// must lie within the panel list: a negative one turns into a huge size_t, and at() throws.
void GameController::ShopCategoryChangeVoid(int index) {
    VibrSc->SelectionVibration();
    for (size_t k = 0; k < ShopCategoryPanelBox.size(); ++k) {
        ShopCategoryPanelBox[k]->setActive(false);
        ShopCategoryButtonBox[k]->setInteractable(true);
        Kostili[k]->setActive(false);
    }
    const auto selected = static_cast<size_t>(index);
    ShopCategoryPanelBox.at(selected)->setActive(true);
    // The open tab's button cannot be pressed again until another tab is chosen and the loop above
    // re-enables it.
    ShopCategoryButtonBox.at(selected)->setInteractable(false);
    Kostili.at(selected)->setActive(true);
}
