#pragma once
// Finished matches and stages, as the game's readout tells them the frame their result screens come up.

#include <optional>
#include <string>

namespace scene {
struct Readout;
}

namespace headless {

struct MatchEnd {
    std::string stage; // the stage's name as the match display shows it
    int game = 0;      // the match's number within the stage
    bool won = false;
    int clockSeconds = 0; // the clock as the match ended
    int homeScore = 0;    // matches won and lost in the stage, this one included
    int awayScore = 0;
};

struct StageEnd {
    std::string stage;
    bool won = false;
    int coins = 0;     // the balance after the stage's pay
    int nextLevel = 0; // the level the next stage is played at
};

struct Finished {
    std::optional<MatchEnd> match;
    std::optional<StageEnd> stage; // set together with the match that decided it
};

// What finished in the frame the readout was read after.
Finished finishedIn(const scene::Readout& frame);

} // namespace headless
