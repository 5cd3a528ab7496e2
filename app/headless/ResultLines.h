#pragma once
// The lines a game playing itself reports: one per finished match and stage, then a summary. The headless
// run prints them on standard output, the browser page into its text and console.

#include <cstdint>
#include <iosfwd>

#include "app/headless/ResultWatcher.h"

class GameController;

namespace headless {

struct Tally {
    int stagesWon = 0, stagesLost = 0, matchesWon = 0, matchesLost = 0;
    int stages() const { return stagesWon + stagesLost; }
    int matches() const { return matchesWon + matchesLost; }
    void count(const Finished& finished);
};

// Each line is flushed as it is printed, so that whoever watches the run, through a pipe too, sees every
// result as it comes.
void printMatch(std::ostream& out, const MatchEnd& match);
void printStage(std::ostream& out, const StageEnd& stage);
void printSummary(std::ostream& out, const Tally& tally, const GameController& game, uint64_t seed);

} // namespace headless
