#pragma once
// The save a study's careers start from: a fresh one, or the progress a career has when it first
// reaches a later level by the rules.

#include <memory>

namespace platform {
class MemoryStore;
}
namespace scene {
struct LevelTables;
}

namespace balance {

// Level 1 is a fresh save (the consent notice comes first). A later level L is first reached by winning
// every stage before it: consent given, the level L, the first year (2020) at the fourth year of the
// Olympic cycle (the cycle only moves at a year's end, and the first year reaches the Olympic games), and
// one won tournament in the history for every final before L, each under its level's tournament name
// (with the year from level 33 on, as the game shows it). Coins, the shop and the win-progress meter
// start as in a fresh save.
std::unique_ptr<platform::MemoryStore> startingSave(const scene::LevelTables& levels, int level);

} // namespace balance
