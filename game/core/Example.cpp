#include "game/core/Example.h"

Example::Example() {
    registerEvent("TriggerNamedPulse", [this] { TriggerNamedPulse(); });
}
