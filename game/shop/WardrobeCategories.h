#pragma once
// The six wardrobe categories as one table. Every category behaves the same way on its own fields, so
// the wardrobe, the purchases, the meter and the shop screen are written once over these rows; the
// public per-category operations of GameController are one-line wrappers that name their row.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/GameController.h"

// One garment mesh set: the home court meshes, their preview twins (paired by index), the opponents'
// copies (paired by index too) and the material table they are painted from.
struct GarmentMeshes {
    std::vector<platform::MeshDisplay*> GameController::*court;
    std::vector<platform::MeshDisplay*> GameController::*preview;
    std::vector<platform::MeshDisplay*> GameController::*enemy;
    std::vector<const platform::Material*> GameController::*materials;
};

struct WardrobeCategory {
    // Outfit: the worn item, its stored key and the item buttons.
    int GameController::*worn;
    std::string_view wornKey;
    std::vector<platform::Button*> GameController::*itemButtons;
    // Garments only (the skin paints PlayerSkinMesh instead): one or two mesh sets, in handling order.
    std::array<GarmentMeshes, 2> meshSets;
    int meshSetCount;

    // Purchases.
    int GameController::*cost;
    platform::Text* GameController::*costText;
    void (GameController::*draw)();
    int GameController::*lastDraw;
    std::string_view roulette; // the timed routine's name
    std::vector<platform::Button*> GameController::*lockCovers;
    platform::Button* GameController::*randomUnlockButton;
    platform::Button* GameController::*adsButton;
    platform::Button* GameController::*adsTwin; // shown instead once the category is complete
    std::vector<int> GameController::*unlockFlags;
    std::string_view unlockKeyPrefix;

    // Win-progress meter: the garment group (also the RectButtonsUnlockBox entry) and the meter name.
    int group; // kNoGroup for the skin, which is always open
    std::string_view meterName;

    std::span<const GarmentMeshes> garments() const {
        return {meshSets.data(), static_cast<size_t>(meshSetCount)};
    }
    bool isGarment() const;
};

inline constexpr int kNoGroup = -1;
inline constexpr int kWardrobeItemCount = 9;

// The game writes only 1 to an ownership flag; any other stored value (an edited 2 or -1) means not owned,
// in the count, the draw and the grant alike, so that a purchase always grants an item not owned before.
inline bool isOwned(int flag) { return flag == 1; }

// Rows in the wardrobe order: skin, shorts, shirt, shoes, hat, gloves.
enum WardrobeRow { kSkinRow, kShortsRow, kShirtRow, kShoesRow, kHatRow, kGlovesRow, kWardrobeRowCount };

extern const std::array<WardrobeCategory, kWardrobeRowCount> kWardrobe;

inline bool WardrobeCategory::isGarment() const { return group != kNoGroup; }

// The row of garment group 0..4 (shorts .. gloves).
inline const WardrobeCategory& garmentCategory(int group) {
    return kWardrobe.at(static_cast<size_t>(group + 1));
}

// Where a garment category's button row moves once it no longer needs room for its progress meter.
inline constexpr platform::Vec2 kButtonRowWithoutMeter{0.0f, 63.57f};
