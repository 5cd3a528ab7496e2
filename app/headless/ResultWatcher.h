#pragma once
// Finished matches and stages, as the result screens show them: a result screen comes up when its menu
// flag rises, and what it says is read from the texts on it.

#include <optional>
#include <string>

class GameController;

namespace headless {

struct MatchEnd {
    std::string stage; // the stage's name as the match display shows it
    int game = 0;      // the match's number within the stage
    bool won = false;
    std::string clock; // the clock as the match ended
    int homeScore = 0; // matches won and lost in the stage, this one included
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

class ResultWatcher {
  public:
    explicit ResultWatcher(const GameController& game);
    // Call after every frame.
    Finished afterFrame();

  private:
    struct Screens {
        bool matchWon = false, matchLost = false, stageWon = false, stageLost = false;
    };
    Screens look() const;
    MatchEnd readMatch(bool won) const;

    const GameController& game_;
    Screens before_;
};

} // namespace headless
