/*
 * Counts finished matches and stages and writes them as text lines. Each Finished must be counted
 * once, since a repeat is not recognised. The summary takes its totals from the tally, but coins
 * and level from the game as it stands then.
 */
#include "app/headless/ResultLines.h"

#include <ostream>

#include "game/core/GameController.h"
#include "game/flow/MatchClock.h"

namespace headless {

namespace {

const char* resultWord(bool won) { return won ? "won" : "lost"; }

} // namespace

void Tally::count(const Finished& finished) {
    // The choice yields the counter itself, so one of the two goes up; without a match neither
    // does.
    if (finished.match) (finished.match->won ? matchesWon : matchesLost) += 1;
    if (finished.stage) (finished.stage->won ? stagesWon : stagesLost) += 1;
}

void printMatch(std::ostream& out, const MatchEnd& match) {
    out << "match: " << match.stage << ", game " << match.game << ", " << resultWord(match.won) << ", "
        << flow::clockText(match.clockSeconds) << ", " << match.homeScore << "-" << match.awayScore
        << std::endl;
}

void printStage(std::ostream& out, const StageEnd& stage) {
    out << "stage: " << stage.stage << " " << resultWord(stage.won) << ", coins " << stage.coins
        << ", next level " << stage.nextLevel << std::endl;
}

// Unlike the result lines, this one is not flushed here; that is left to the caller.
void printSummary(std::ostream& out, const Tally& tally, const GameController& game, uint64_t seed) {
    out << "summary: " << tally.stages() << " stages (" << tally.stagesWon << " won, " << tally.stagesLost
        << " lost), " << tally.matches() << " matches (" << tally.matchesWon << " won, " << tally.matchesLost
        << " lost), coins " << game.NuDavaiDavaiVzlamivai << ", level " << game.Lvl << ", seed " << seed
        << "\n";
}

} // namespace headless
