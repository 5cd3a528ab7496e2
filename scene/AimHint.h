#pragma once
// The hint a new player needs to throw at all: shown on the match display while the home holder may aim
// (or is aiming), during the first match of a career. A first match is told by the stored counts (no match
// won or lost yet), so the hint needs no stored key of its own.

#include "platform/core/Component.h"

class BallController;
class GameController;

namespace scene {

class AimHint : public platform::Component, public platform::EachFrame {
  public:
    GameController* game = nullptr;
    BallController* ball = nullptr;
    platform::GameObject* hint = nullptr;

    void onFrame(float) override;
};

} // namespace scene
