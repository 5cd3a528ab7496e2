// The vibration gate: the one place the game asks the haptics service for a pulse.

#include <array>
#include <string_view>
#include <utility>

#include "game/core/Routines.h"
#include "game/menus/Example.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// The routines and animation events it offers, by name.
Example::Example() {
    registerEvent(animevents::vibration::TriggerNamedPulse, [this] { TriggerNamedPulse(); });
}

namespace {

void give(const Example& gate, platform::HapticPulse pulse) { gate.world().services().haptics->pulse(pulse); }

// TriggerNamedPulse tries the names in this order and gives the first that matches.
constexpr std::array<std::pair<std::string_view, platform::HapticPulse>, 9> kNamedPulses{{
    {"warning", platform::HapticPulse::Warning},
    {"failure", platform::HapticPulse::Failure},
    {"success", platform::HapticPulse::Success},
    {"light", platform::HapticPulse::Light},
    {"medium", platform::HapticPulse::Medium},
    {"heavy", platform::HapticPulse::Heavy},
    {"default", platform::HapticPulse::Default},
    {"vibrate", platform::HapticPulse::Vibrate},
    {"selection", platform::HapticPulse::Selection},
}};

} // namespace

// Only exactly 1 lets a pulse through: a stored value that is neither 0 nor 1 keeps the device still.
void Example::HeavyVibration() {
    if (Vibration == 1) give(*this, platform::HapticPulse::Heavy);
}

void Example::MediumVibration() {
    if (Vibration == 1) give(*this, platform::HapticPulse::Medium);
}

void Example::SelectionVibration() {
    if (Vibration == 1) give(*this, platform::HapticPulse::Selection);
}

// A pulse the scene asks for by name; it is not a game event, so the setting does not hold it back.
void Example::TriggerNamedPulse() {
    for (const auto& [name, pulse] : kNamedPulses) {
        if (type == name) {
            give(*this, pulse);
            return;
        }
    }
}
