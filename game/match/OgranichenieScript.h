#pragma once
// The court boundary: turns characters back to their home spot and spends a stray ball.

#include "game/core/EngineKinds.h"

class BallController;

class OgranichenieScript : public platform::Component {
  public:
    OgranichenieScript() = default;

    BallController* BCSC = nullptr; // read for its FireShot flag

    void onTriggerEnter(const platform::TriggerEntry& entry) override;
};
