// The loader: brings every stored value into the fields and the interface, then builds the stage.

#include <array>

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/core/UI_Script.h"
#include "game/menus/Example.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

// Acts on the widget's whole object, not just on the one component passed in.
void show(const platform::Component* widget, bool shown) { widget->gameObject().setActive(shown); }

} // namespace

// Called by onSecondStart once consent is stored. The order matters: fields are read before the
// interface steps that use them, and the stage build comes last because it depends on many of
// them.
void GameController::LoadGameVoid() {
    platform::KeyValueStore& store = world().store();
    platform::Log& log = *world().services().log;

    // Comes before the first read, so that nothing it resets can overwrite a loaded value.
    Restart();
    Lvl = stored::readInt(store, log, stored::Lvl);

    // The worn item's button is not pressable: it cannot be chosen again.
    for (const WardrobeCategory& category : kWardrobe) {
        // The stored number is used at once as a button index; one outside the list throws in
        // at().
        this->*category.worn = stored::readInt(store, log, *category.wornKey);
        (this->*category.itemButtons).at(static_cast<size_t>(this->*category.worn))->setInteractable(false);
    }

    TeamPanelPlayer->setPicture(TeamPanelPlayerBox.at(static_cast<size_t>(PlayerColor)));
    for (platform::MeshDisplay* mesh : PlayerSkinMesh)
        mesh->setMaterial(MaterialBox.at(static_cast<size_t>(PlayerColor)));

    for (const WardrobeCategory& category : kWardrobe) {
        const int worn = this->*category.worn;
        if (!category.isGarment() || worn == 0) continue; // wearing nothing leaves the scene's meshes
        for (const GarmentMeshes& garment : category.garments()) {
            const platform::Material* material = (this->*garment.materials).at(static_cast<size_t>(worn));
            // The court and preview meshes get the same material, so the shop figure matches the
            // player on the field. Enabling is needed as well, since a material alone does not
            // show a disabled mesh.
            for (auto list : {garment.court, garment.preview})
                for (platform::MeshDisplay* mesh : this->*list) {
                    mesh->setMaterial(material);
                    mesh->setEnabled(true);
                }
        }
    }

    OlympicGamesInt = stored::readInt(store, log, stored::OlympicGamesInt);
    YearInt = stored::readInt(store, log, stored::YearInt);
    LoosePodryadInt = stored::readInt(store, log, stored::LoosePodryadInt);

    // Must be loaded before LevelBuildVoid, which compares opponent names with it.
    TeamPlayerName = stored::readText(store, log, stored::TeamPlayerName);
    IFtext->setText(TeamPlayerName);
    for (platform::Text* shown :
         {StatsTeamName, TeamNamePanelText, TeamNameSemiWinText, FinalWinTeamName, TeamNamePanelText2})
        shown->setText(TeamPlayerName);

    // The bare name, without a year; LevelBuildVoid sets this text again and adds the year from
    // level 33 on.
    TournamentNameText->setText(TournamentNameTextBox.at(static_cast<size_t>(Lvl)));

    UnlockerInt = stored::readInt(store, log, stored::UnlockerInt);
    UnlockerIndex = stored::readInt(store, log, stored::UnlockerIndex);
    if (UnlockerIndex == 5) bolshenepokaz = 1;

    // Each slot has its own key made from the shared name and k. A value of 1 is what the level
    // build and EnemyGarmentShown take as open.
    for (size_t k = 0; k < UnlockerCategoryGroup.size(); ++k)
        UnlockerCategoryGroup[k] =
            stored::readInt(store, log, stored::UnlockerCategoryGroup,
                            stored::key(stored::UnlockerCategoryGroup, static_cast<int>(k)));

    // Skin 0 is always owned; it reaches the disk with the next flush.
    store.setInt(stored::key(stored::SkinUnlockBox, 0), 1);

    // Counts owned items per category, in the same order as kWardrobe; the second loop relies on
    // that match.
    std::array<int, kWardrobeRowCount> ownedCount{};
    // The size of SkinUnlockBox sets the item range for every category, so the other flag, cover
    // and button lists must be at least as long, or at() throws.
    for (size_t i = 0; i < SkinUnlockBox.size(); ++i) {
        for (size_t c = 0; c < kWardrobe.size(); ++c) {
            const WardrobeCategory& category = kWardrobe[c];
            // A reference, so the value read lands in the category's own flag list and is then
            // tested in place.
            int& owned = (this->*category.unlockFlags).at(i);
            owned = stored::readInt(store, log, *category.unlockKey,
                                    stored::key(*category.unlockKey, static_cast<int>(i)));
            if (!shop::isOwned(owned)) continue;
            show((this->*category.lockCovers).at(i), false);
            show((this->*category.itemButtons).at(i), true);
            // One owned item is enough to show these two buttons. A complete category hides them
            // again below, so that loop must run after this one.
            show(this->*category.adsButton, true);
            show(this->*category.randomUnlockButton, true);
            ++ownedCount[c];
        }
    }

    for (size_t c = 0; c < kWardrobe.size(); ++c) {
        const WardrobeCategory& category = kWardrobe[c];
        // With everything owned there is nothing left to unlock, so the buttons give way to
        // adsTwin and no price is worked out.
        if (ownedCount[c] == kWardrobeItemCount) {
            show(this->*category.randomUnlockButton, false);
            show(this->*category.adsButton, false);
            show(this->*category.adsTwin, true);
        } else if (ownedCount[c] >= 1) {
            // The price depends on how many items are owned, not which. With none owned neither
            // branch runs, and cost and text keep their earlier values.
            this->*category.cost = shop::priceWithOwned(economy, ownedCount[c]);
            (this->*category.costText)->setText(shop::priceText(this->*category.cost));
        }
    }

    Zvuk = stored::readInt(store, log, stored::Zvuk);
    VibrSc->Vibration = stored::readInt(store, log, stored::Vibration);

    NuDavaiDavaiVzlamivai = stored::readInt(store, log, stored::NuDavaiDavaiVzlamivai);
    MoneyText->setText(std::to_string(NuDavaiDavaiVzlamivai));

    // Placed after both the prices and the money are loaded, so it does not run on old values.
    CostsColorChange();

    WinRateInt = stored::readInt(store, log, stored::WinRateInt);
    FailRateInt = stored::readInt(store, log, stored::FailRateInt);
    TournamentInt = stored::readInt(store, log, stored::TournamentInt);

    // Both loaders run only once Zvuk and Vibration hold their stored values.
    UISC->ZvukLoader();
    UISC->VibrationLoader();

    // History entries count from 1, so a missing first name means an empty history. Skipping the
    // call then keeps NoStatsText visible, as AppendHistoryRows hides it unconditionally.
    if (store.kindOf(stored::key(stored::PTname, 1)) == platform::StoredKind::Text) AppendHistoryRows();

    LevelBuildVoid();
}
