#pragma once
// The exit zone: sends knocked-out characters on to their final exit point.

#include "game/core/EngineKinds.h"

class DisableZoneController : public platform::Component {
  public:
    DisableZoneController() = default;

    void onTriggerEnter(const platform::TriggerEntry& entry) override;
};
