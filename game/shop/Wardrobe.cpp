// Putting items on: the skin, the five garments on the preview characters (the court follows when the
// showroom closes), and the opponents' recolouring that keeps them out of the player's team colour.

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/match/EnemyController.h"
#include "game/menus/Example.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/random/Random.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

void setAllPressable(const std::vector<platform::Button*>& buttons) {
    for (platform::Button* button : buttons)
        button->setInteractable(true);
}

// The preview twins of one mesh set show the item; the court meshes only take its material, since the
// court is hidden while the shop is open and the court garment rule shows them when it closes.
void putOnPreview(GameController& gc, const GarmentMeshes& set, int index) {
    const auto& court = gc.*set.court;
    const auto& preview = gc.*set.preview;
    const platform::Material* material = (gc.*set.materials).at(static_cast<size_t>(index));
    for (size_t k = 0; k < court.size(); ++k) {
        preview[k]->setEnabled(true);
        preview[k]->setMaterial(material);
        court[k]->setMaterial(material);
    }
}

void takeOffPreview(GameController& gc, const GarmentMeshes& set) {
    const auto& preview = gc.*set.preview;
    for (size_t k = 0; k < (gc.*set.court).size(); ++k)
        preview[k]->setEnabled(false);
}

void wearGarment(GameController& gc, const WardrobeCategory& category, int index) {
    gc.VibrSc->SelectionVibration();

    // The first mesh set comes before the button pass, the second after it.
    const auto sets = category.garments();
    for (size_t s = 0; s < sets.size(); ++s) {
        if (s == 1) setAllPressable(gc.*category.itemButtons);
        if (index != 0)
            putOnPreview(gc, sets[s], index);
        else
            takeOffPreview(gc, sets[s]);
    }
    if (sets.size() == 1) setAllPressable(gc.*category.itemButtons);

    gc.*category.worn = index;
    shop::store(gc).setInt(category.wornKey->key, index);
    (gc.*category.itemButtons).at(static_cast<size_t>(index))->setInteractable(false);
}

} // namespace

void GameController::SkinChangeVoid(int index) {
    VibrSc->SelectionVibration();

    // Only the buttons below the number of skin meshes are made pressable again. The mesh list also holds
    // the showroom bodies, so it can be longer than the nine buttons: those past the last button only paint.
    const platform::Material* material = MaterialBox.at(static_cast<size_t>(index));
    for (size_t k = 0; k < PlayerSkinMesh.size(); ++k) {
        PlayerSkinMesh[k]->setMaterial(material);
        if (k < SkinButtonBox1.size()) SkinButtonBox1[k]->setInteractable(true);
    }

    PlayerColor = index;
    shop::store(*this).setInt(stored::PlayerColor.key, index);
    TeamPanelPlayer->setPicture(TeamPanelPlayerBox.at(static_cast<size_t>(PlayerColor)));
    SkinButtonBox1.at(static_cast<size_t>(index))->setInteractable(false);
    PlayerScoreText->setColor(ScoreTextColorBox.at(static_cast<size_t>(PlayerColor))->color());

    PerepokraskaEnemy();
}

void GameController::ShortshangeVoid(int index) { wearGarment(*this, kWardrobe[kShortsRow], index); }
void GameController::ShirtshangeVoid(int index) { wearGarment(*this, kWardrobe[kShirtRow], index); }
void GameController::ShooseChangeVoid(int index) { wearGarment(*this, kWardrobe[kShoesRow], index); }
void GameController::HatChangeVoid(int index) { wearGarment(*this, kWardrobe[kHatRow], index); }
void GameController::GlovesChangeVoid(int index) { wearGarment(*this, kWardrobe[kGlovesRow], index); }

void GameController::PerepokraskaEnemy() {
    platform::Random& random = world().random();
    while (EnemyColor == PlayerColor)
        EnemyColor = random.range(0, 9);

    TeamPanelEnemy->setPicture(TeamPanelEnemyBox.at(static_cast<size_t>(EnemyColor)));
    const platform::Material* body = MaterialBox.at(static_cast<size_t>(EnemyColor));
    for (EnemyController* enemy : EnemySCbox)
        enemy->MeshRendererEnemy->setMaterial(body);
    EnemyScoreText->setColor(ScoreTextColorBox.at(static_cast<size_t>(EnemyColor))->color());

    const int excluded = ExcludedWearColor(EnemyColor);
    if (excluded != 0)
        while (EnemyWearColor == excluded)
            EnemyWearColor = random.range(1, 9);

    // The opponents' garments are painted shirt first; all of them share one garment colour.
    for (const WardrobeRow row : {kShirtRow, kShortsRow, kShoesRow, kHatRow, kGlovesRow}) {
        for (const GarmentMeshes& set : kWardrobe[row].garments()) {
            const platform::Material* material =
                (this->*set.materials).at(static_cast<size_t>(EnemyWearColor));
            for (platform::MeshDisplay* mesh : this->*set.enemy)
                mesh->setMaterial(material);
        }
    }
}
