#pragma once
// A placeholder's one log line, for operations whose subsystem is still being written.
// Entries disappear as the subsystems build their operations.

#include <string_view>

namespace platform {
class Component;
}

// Writes "<what> is not built yet" to the component's world log.
void logNotBuilt(const platform::Component& component, std::string_view what);
// The same, once per operation for the whole run: for hooks the engine calls every frame or step.
void logNotBuiltOnce(const platform::Component& component, std::string_view what);
