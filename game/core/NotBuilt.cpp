/*
 * Writes placeholder lines to the component's world log, on every call or just once per text.
 */
#include "game/core/NotBuilt.h"

#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

void logNotBuilt(const platform::Component& component, std::string_view what) {
    component.world().services().log->line(std::string(what) + " is not built yet");
}

void logNotBuiltOnce(const platform::Component& component, std::string_view what) {
    // Shared by all components, so a text one has reported stays silent for the others.
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(what)) return;
    reported.emplace(what);
    logNotBuilt(component, what);
}
