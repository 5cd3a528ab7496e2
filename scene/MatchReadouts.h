#pragma once
// What the match display tells a player beside the rules' own texts, read from the game's state:
// - the throwing hint, while the home holder may aim (or is aiming) in the first match of a career. A first
//   match is told by the stored counts (no match won or lost yet), so the hint needs no stored key;
// - how many characters each side still has in play, shown on the team panels during a match.

#include <array>

#include "platform/core/Component.h"

class BallController;
class GameController;

namespace platform {
class Text;
}

namespace scene {

class MatchReadouts : public platform::Component, public platform::EachFrame {
  public:
    GameController* game = nullptr;
    BallController* ball = nullptr;
    platform::GameObject* hint = nullptr;
    std::array<platform::GameObject*, 2> playersLeft{}; // home, opponents
    std::array<platform::Text*, 2> playersLeftCount{};

    void onFrame(float) override;
};

} // namespace scene
