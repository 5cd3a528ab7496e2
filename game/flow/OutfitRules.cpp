// Outfit rules that the level build shares with the wardrobe, the shop and the statistics screen.

#include <array>

#include "game/core/GameController.h"
#include "game/core/Names.h"

int GameController::ExcludedWearColor(int enemyColor) {
    // Per opponent team colour 0..8, the garment colour that would clash with it (0: none does).
    static constexpr std::array<int, 9> kExcluded{4, 1, 2, 3, 0, 5, 6, 7, 0};
    if (enemyColor < 0 || enemyColor >= static_cast<int>(kExcluded.size())) return 0;
    return kExcluded[static_cast<size_t>(enemyColor)];
}

bool GameController::EnemyGarmentShown(int group) const {
    const auto g = static_cast<size_t>(group);
    if (g < UnlockerCategoryGroup.size() && UnlockerCategoryGroup[g] == 1) return true;
    const auto index = static_cast<size_t>(UnlockerIndex);
    // The category being earned is worn by the opponents once its meter is half full.
    return index < UnlockerGroup.size() && g < garments::MeterNames.size() &&
           UnlockerGroup[index] == garments::MeterNames[g] && UnlockerInt >= 5;
}
