#pragma once
// Shows the panels of a menu controller's current state and hides every other panel it manages, once per
// frame. The controller's states are the screens; the game only raises and lowers its bool flags.
// The main menu's switcher also hides the loading picture once the menu is up: when no consent notice
// covers it (the loader has run by then, or it has nothing to wait for).

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace scene {

class ScreenSwitcher : public platform::Component, public platform::EachFrame {
  public:
    platform::Animator* controller = nullptr;
    std::vector<std::pair<std::string, std::vector<platform::GameObject*>>> screens; // state -> its panels
    platform::GameObject* loadImage = nullptr;   // hidden once the menu is up (main menu only)
    platform::GameObject* consentMenu = nullptr; // while shown, the loading picture stays

    void onSecondStart() override { apply(); } // the first frame already shows the right screen
    void onFrame(float) override { apply(); }

    // The panels of a state (empty for a state without panels of its own).
    const std::vector<platform::GameObject*>& panelsOf(const std::string& state) const;

  private:
    void apply();
};

} // namespace scene
