/*
 * Carries the steps that WinVoid and LooseVoid share when a match or stage ends. Both turn
 * StageName into a position with stageIndex, look up the medals for it in tables of their own, and
 * append a history entry when a final is won or a stage is lost. The functions keep no state
 * themselves: they work on the controller's fields and its store, and leave flushing to the
 * caller.
 */
#include "game/flow/MatchEnds.h"

#include <limits>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace results {

void showMedals(GameController& game, int count) {
    const std::array<platform::GameObject*, 3> medals{game.Medal1, game.Medal2, game.Medal3};
    const std::array<platform::GameObject*, 3> bars{game.Palka1, game.Palka2, game.Palka3};
    for (int i = 0; i < count && i < 3; ++i) {
        medals[static_cast<size_t>(i)]->setActive(true);
        bars[static_cast<size_t>(i)]->setActive(true);
    }
}

void appendTournamentResult(GameController& game, int placing) {
    platform::KeyValueStore& store = game.world().store();
    // Raised before the keys are built, so the first entry is number 1, the one LoadGameVoid looks
    // for.
    game.TournamentInt = raisedBy(game.TournamentInt, 1);
    store.setInt(stored::TournamentInt.key, game.TournamentInt);
    store.setString(stored::key(stored::PTname, game.TournamentInt), game.TournamentNameString);
    game.PTplace = placing;
    store.setInt(stored::key(stored::PTplace, game.TournamentInt), game.PTplace);
}

int stageIndex(std::string_view stageName) {
    constexpr std::array<std::string_view, 4> kStages{stages::Stage1_8, stages::Stage1_4, stages::Semifinal,
                                                      stages::Final};
    for (size_t i = 0; i < kStages.size(); ++i)
        if (kStages[i] == stageName) return static_cast<int>(i);
    return -1;
}

int raisedBy(int value, int amount) {
    // Comparing with max - amount avoids an overflowing sum: with amount 50, 2147483620 exceeds
    // 2147483597 and yields 2147483647.
    return value > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                            : value + amount;
}

std::array<int, 5> homePoses(const GameController& game) {
    return {game.RndFlexPlayer1, game.RndFlexPlayer2, game.RndFlexPlayer3, game.RndFlexPlayer4,
            game.RndFlexPlayer5};
}

std::array<int, 5> enemyPoses(const GameController& game) {
    return {game.RndFlexEnemy1, game.RndFlexEnemy2, game.RndFlexEnemy3, game.RndFlexEnemy4,
            game.RndFlexEnemy5};
}

} // namespace results
