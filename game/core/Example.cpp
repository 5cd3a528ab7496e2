/*
 * Binds one named event to a method of this object.
 */
#include "game/core/Example.h"
#include "game/core/Routines.h"

Example::Example() {
    registerEvent(animevents::vibration::TriggerNamedPulse, [this] { TriggerNamedPulse(); });
}
