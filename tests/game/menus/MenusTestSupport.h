#pragma once
// Small helpers the menus tests share: carrying a store across a restart, and counting pulses.

#include <algorithm>
#include <variant>

#include "tests/game/support/GameFixture.h"

namespace menustest {

// The setup of the next start of the game: everything the last run stored, as a quit would flush it.
inline GameSetup restartFrom(const platform::MemoryStore& store) {
    GameSetup setup = GameSetup::freshInstall();
    for (const auto& [key, value] : store.values()) {
        if (const int64_t* number = std::get_if<int64_t>(&value))
            setup.ints.emplace_back(key, *number);
        else
            setup.texts.emplace_back(key, std::get<std::string>(value));
    }
    return setup;
}

// Presses a button and lets the screens follow the menu's animation.
inline void press(GameFixture& game, std::string_view button) {
    game.pressButton(button);
    game.advanceFrames(2);
}

// Opens the settings panel with its button and lets the panel's animation show it.
inline void openSettings(GameFixture& game) {
    game.pressButton("SettingsButton");
    game.advanceFrames(2);
}

inline long countPulses(const platform::Haptics& haptics, platform::HapticPulse kind) {
    return std::count(haptics.pulses.begin(), haptics.pulses.end(), kind);
}

} // namespace menustest
