#pragma once
// The vibration gate: every haptic pulse of the game passes through here and is dropped while the
// vibration setting is off.

#include "game/core/EngineKinds.h"

class Example : public platform::Component {
  public:
    Example();

    int Vibration = 1; // 1: vibration on; any other value: off
    std::string type;  // the pulse name TriggerNamedPulse gives (scene value)

    void HeavyVibration();
    void MediumVibration();
    void SelectionVibration();
    void TriggerNamedPulse();
};
