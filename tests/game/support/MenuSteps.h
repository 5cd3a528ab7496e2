#pragma once
// Small helpers the menus tests share: carrying a store across a restart, and counting pulses.

#include <algorithm>
#include <variant>

#include "game/core/GameController.h"
#include "game/support/GameFixture.h"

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

// A progress with two tournaments in its history, placed 1 and 7.
inline GameSetup withHistory() {
    GameSetup setup;
    setup.ints.emplace_back("TournamentInt", 2);
    setup.texts.emplace_back("PTname1", "SPRING CUP");
    setup.ints.emplace_back("PTplace1", 1);
    setup.texts.emplace_back("PTname2", "SUMMER CUP");
    setup.ints.emplace_back("PTplace2", 7);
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

// Loses the running match. The last home knock-out calls LooseVoid; playing five knock-outs through the
// opponents' throws would take minutes of game time and depend on dodge rolls.
inline void loseTheMatch(GameFixture& game) {
    game.advanceSeconds(0.5);
    game.scene().game->LooseVoid();
    game.advanceFrames(2);
}

// Starts a match from the menu with the play button, and loses it.
inline void playAndLoseAMatch(GameFixture& game) {
    press(game, "PlayButton");
    loseTheMatch(game);
}

// Loses a whole stage from the menu, 0 to 3; the next match of the stage starts from the loss screen.
inline void playAndLoseAStage(GameFixture& game) {
    playAndLoseAMatch(game);
    for (int match = 1; match < 3; ++match) {
        press(game, "NextGameButtonLoose");
        loseTheMatch(game);
    }
}

// Wins the running match: the last opponent knock-out calls WinVoid (see loseTheMatch for why directly).
inline void winTheMatch(GameFixture& game) {
    game.advanceSeconds(0.5);
    game.scene().game->WinVoid();
    game.advanceFrames(2);
}

// Wins a stage 3 to 0 from the menu; ends on the stage-won screen.
inline void playAndWinAStage(GameFixture& game) {
    press(game, "PlayButton");
    winTheMatch(game);
    for (int match = 1; match < 3; ++match) {
        press(game, "NextGameButton");
        winTheMatch(game);
    }
}

inline long countPulses(const testsupport::RecordingHaptics& haptics, platform::HapticPulse kind) {
    return std::count(haptics.pulses.begin(), haptics.pulses.end(), kind);
}

} // namespace menustest
