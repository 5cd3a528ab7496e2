#pragma once
// The six wardrobe categories as one table. Every category behaves the same way on its own fields, so
// the wardrobe, the purchases, the meter and the shop screen are written once over these rows; the
// public per-category operations of GameController are one-line wrappers that name their row.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"

// One garment mesh set: the home court meshes, their preview twins (paired by index), the opponents'
// copies (paired by index too) and the material table they are painted from.
struct GarmentMeshes {
    std::vector<platform::MeshDisplay*> GameController::*court;
    std::vector<platform::MeshDisplay*> GameController::*preview;
    std::vector<platform::MeshDisplay*> GameController::*enemy;
    std::vector<const platform::Material*> GameController::*materials;
};

// One row per category; the scene builder makes the shop screen from the same rows, naming each object
// after the field it fills.
struct WardrobeCategory {
    const char* title; // the shop tab's caption

    // Outfit: the worn item, its stored key, the item buttons and what pressing one does.
    int GameController::*worn;
    const stored::IntKey* wornKey;
    std::vector<platform::Button*> GameController::*itemButtons;
    const char* itemButtonsName; // + item index
    void (GameController::*change)(int);
    // Garments only (the skin paints PlayerSkinMesh instead): one or two mesh sets, in handling order.
    std::array<GarmentMeshes, 2> meshSets{};
    int meshSetCount = 0;

    // Purchases.
    int GameController::*cost;
    platform::Text* GameController::*costText;
    const char* costTextName;
    void (GameController::*draw)();
    int GameController::*lastDraw;
    std::string_view roulette;          // the timed routine's name
    void (GameController::*purchase)(); // the random-unlock button's press
    std::vector<platform::Button*> GameController::*lockCovers;
    const char* lockCoversName; // + item index
    platform::Button* GameController::*randomUnlockButton;
    const char* randomUnlockButtonName;
    platform::Button* GameController::*adsButton;
    const char* adsButtonName;
    platform::Button* GameController::*adsTwin; // shown instead once the category is complete
    const char* adsTwinName;
    std::vector<int> GameController::*unlockFlags;
    const stored::IntKey* unlockKey; // prefix of the per-item ownership flags

    // Win-progress meter: the garment group (also the RectButtonsUnlockBox entry) and the meter name.
    int group; // kNoGroup for the skin, which is always open
    std::string_view meterName{};

    std::span<const GarmentMeshes> garments() const {
        return {meshSets.data(), static_cast<size_t>(meshSetCount)};
    }
    bool isGarment() const;
};

inline constexpr int kNoGroup = -1;
inline constexpr int kWardrobeItemCount = 9;

// Rows in the wardrobe order: skin, shorts, shirt, shoes, hat, gloves.
enum WardrobeRow { kSkinRow, kShortsRow, kShirtRow, kShoesRow, kHatRow, kGlovesRow, kWardrobeRowCount };

extern const std::array<WardrobeCategory, kWardrobeRowCount> kWardrobe;

inline bool WardrobeCategory::isGarment() const { return group != kNoGroup; }

namespace shop {

// The game writes only 1 to an ownership flag; any other stored value (an edited 2 or -1) means not owned,
// in the count, the draw and the grant alike, so that a purchase always grants an item not owned before.
inline bool isOwned(int flag) { return flag == 1; }

// The row of garment group 0..4 (shorts .. gloves).
inline const WardrobeCategory& garmentCategory(int group) {
    return kWardrobe.at(static_cast<size_t>(group + 1));
}

} // namespace shop

// Where a garment category's button row moves once it no longer needs room for its progress meter.
inline constexpr platform::Vec2 kButtonRowWithoutMeter{0.0f, 63.57f};
