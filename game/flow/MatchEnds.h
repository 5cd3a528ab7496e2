#pragma once
// Steps that the ends of won and lost matches share.

#include <array>
#include <string_view>

class GameController;

namespace results {

// How far a stage's medals go: 0 none, 1 Medal1 and Palka1, 2 also Medal2 and Palka2, 3 all three.
void showMedals(GameController& game, int count);
// Appends the current tournament to the history with this placing, and counts it as finished.
void appendTournamentResult(GameController& game, int placing);
// The stage names in tournament order, with the position of `stageName` among them (-1: none).
int stageIndex(std::string_view stageName);
// value + amount (amount >= 0), held at the largest int: an edited store may hold a count at the top of its
// range, and one more win must not turn it negative.
int raisedBy(int value, int amount);
// Each slot's celebration pose 1..5 of one side, as the field reset drew them.
std::array<int, 5> homePoses(const GameController& game);
std::array<int, 5> enemyPoses(const GameController& game);

} // namespace results
