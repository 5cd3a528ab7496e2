#pragma once
// What the game tells its front ends and tools, read once after each frame and changing nothing: whether a
// match is in play, its clock, the stage's score, the match's number, the results as their screens come
// up, what happened in the frame (a release, a knock-out, a dodge, a miss), the roulette's lit cover, the
// fire shot's charge, and the callouts over the court. Named here once, so that no front end or tool works
// it out again from a text on the screen, an effect's play count or the ball's parent.

#include <optional>
#include <string>
#include <vector>

#include "game/core/MatchEvents.h"
#include "platform/core/Math.h"
#include "platform/render/Render.h"

class GameController;
class UI_Script;

namespace platform {
class Animator;
class Button;
class Image;
class World;
} // namespace platform

namespace scene {

struct Scene;

// A short word over the court where something happened.
struct Callout {
    const char* words;
    platform::Vec3 at;
    platform::Color colour;
};

struct Readout {
    bool matchInPlay = false; // its clock runs and it is neither won nor lost
    bool matchWon = false;    // the game's result of the match, as soon as it is decided
    bool matchLost = false;
    int clockSeconds = 0; // what the match clock shows
    int homeScore = 0;    // matches won and lost in the stage, the one just decided included
    int awayScore = 0;
    int gameNumber = 0;    // the match in play, or the one just decided
    std::string stageName; // as the match display shows it
    int coins = 0;         // the balance, a stage's pay included as soon as it is paid
    int level = 0;         // the level the next stage is played at, once a stage is decided
    // In this frame a match's result screen came up (won or not), and the stage's when that match decided it.
    std::optional<bool> matchEnded;
    std::optional<bool> stageEnded;
    std::vector<match::Event> happened; // in this frame, in order
    std::vector<Callout> callouts;      // that this frame begins
    const platform::Button* litCover = nullptr;
    const platform::Image* fireBar = nullptr;
    bool fireShotReady = false; // the fire shot's bar shows it charged
};

class GameReadout {
  public:
    GameReadout(const platform::World& world, const Scene& scene);
    // Reads the frame just played.
    void afterFrame();
    const Readout& now() const { return now_; }

  private:
    struct Screens {
        bool matchWon = false, matchLost = false, stageWon = false, stageLost = false;
    };
    Screens look() const;

    const platform::World& world_;
    const GameController& game_;
    const UI_Script& ui_;
    Screens before_;
    Readout now_;
};

} // namespace scene
