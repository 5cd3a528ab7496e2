/*
 * Looks up the current state's panels by name, the first match winning, and applies them without
 * remembering the previous state, so a managed panel switched elsewhere is set right on the next
 * pass.
 */
#include "scene/ScreenSwitcher.h"

#include <algorithm>

namespace scene {

const std::vector<platform::GameObject*>& ScreenSwitcher::panelsOf(const std::string& state) const {
    // Static because it is returned by reference and must outlive the call.
    static const std::vector<platform::GameObject*> none;
    for (const auto& [name, panels] : screens)
        if (name == state) return panels;
    return none;
}

void ScreenSwitcher::apply() {
    if (!controller) return;
    const std::vector<platform::GameObject*>& shown = panelsOf(controller->currentState());
    for (const auto& [name, panels] : screens)
        for (platform::GameObject* panel : panels)
            if (std::find(shown.begin(), shown.end(), panel) == shown.end()) panel->setActive(false);
    // Shown after the hiding pass: a panel may belong to several screens.
    for (platform::GameObject* panel : shown)
        panel->setActive(true);
    if (loadImage && loadImage->activeSelf() && !(consentMenu && consentMenu->activeSelf()))
        loadImage->setActive(false);
}

} // namespace scene
