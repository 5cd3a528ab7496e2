/*
 * Builds an in-memory save for a career that begins at a given level: an empty store up to level
 * 1, otherwise the progress keys and a history of won tournaments numbered from 1.
 */
#include "app/balance/StartingSave.h"

#include "game/core/StoredProgress.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace balance {

namespace {
constexpr int kStagesPerTournament = 4;
constexpr int kFirstLevelWithYearInName = 33;
} // namespace

std::unique_ptr<platform::MemoryStore> startingSave(const scene::LevelTables& levels, int level) {
    auto store = std::make_unique<platform::MemoryStore>();
    if (level <= 1) return store;
    store->setInt(stored::AgreementInt.key, 1);
    store->setInt(stored::Lvl.key, level);
    store->setInt(stored::YearInt.key, stored::YearInt.absent);
    store->setInt(stored::OlympicGamesInt.key, stored::OlympicGamesInt.absent);
    // Integer division counts only finished tournaments: level 6 gives 1, and level 33 gives 8
    // with finals at 4 to 32. The first final named with a year is thus 36.
    const int tournaments = (level - 1) / kStagesPerTournament;
    for (int t = 1; t <= tournaments; ++t) {
        const int final = t * kStagesPerTournament;
        std::string name = levels.TournamentNameTextBox.at(static_cast<size_t>(final));
        if (final >= kFirstLevelWithYearInName)
            name.append(" ").append(std::to_string(stored::YearInt.absent));
        store->setString(stored::key(stored::PTname, t), name);
        store->setInt(stored::key(stored::PTplace, t), 1);
    }
    store->setInt(stored::TournamentInt.key, tournaments);
    return store;
}

} // namespace balance
