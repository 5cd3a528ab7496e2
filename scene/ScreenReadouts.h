#pragma once
// What the screens tell a player beside the rules' own texts, read from the game's state:
// - the throwing hint, while the home holder may aim (or is aiming) in the first match of a career. A first
//   match is told by the stored counts (no match won or lost yet), so the hint needs no stored key;
// - how many characters each side still has in play, shown on the team panels during a match;
// - on the result screens, the stage's score, and the stage's result with the coins it paid or the
//   placing it ended on, and after a lost stage the stage and tournament the career goes back to;
// - a "+N" by the coin display for a while whenever it shows more coins than when it was last seen.

#include <array>
#include <vector>

#include "platform/core/Component.h"

class BallController;
class GameController;

namespace platform {
class Text;
}

namespace scene {

class ScreenReadouts : public platform::Component, public platform::EachFrame {
  public:
    GameController* game = nullptr;
    BallController* ball = nullptr;
    platform::GameObject* hint = nullptr;
    std::array<platform::GameObject*, 2> playersLeft{}; // home, opponents
    std::array<platform::Text*, 2> playersLeftCount{};
    std::vector<platform::Text*> stageScores; // on the won and the lost match's screens
    platform::Text* stageWon = nullptr;       // on the stage-won and the final-won screens
    platform::Text* finalWon = nullptr;
    platform::Text* stageLost = nullptr;
    platform::Text* careerAfterLoss = nullptr; // on the stage-lost screen, under the final place
    platform::Text* coinGain = nullptr;
    static constexpr float kCoinGainSeconds = 2.0f;

    void onFrame(float dt) override;

  private:
    void showCoinGain(float dt);
    int coinsSeen_ = -1;
    float coinGainLeft_ = 0.0f;
};

} // namespace scene
