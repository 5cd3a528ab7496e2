#pragma once
// The shop as a player reaches it in the real scene: progress stored before start-up, the shop opened with
// the menu's button, its tabs and item buttons pressed through the canvas, stages won to move the meter.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/support/FlowSteps.h"
#include "game/support/GameFixture.h"
#include "game/support/MenuSteps.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace shop_test {

using flow_test::storedInts;
using menustest::restartFrom;

inline std::string indexed(std::string_view name, int k) {
    return std::string(name) + "[" + std::to_string(k) + "]";
}

// The stored keys that own items of a category: prefix followed by each item number.
inline void own(GameSetup& setup, std::string_view prefix, std::initializer_list<int> items) {
    for (const int k : items)
        setup.ints.emplace_back(std::string(prefix) + std::to_string(k), 1);
}

// Garment groups opened by the meter, as a store after those stage wins holds them.
inline void openGroups(GameSetup& setup, std::initializer_list<int> groups) {
    for (const int g : groups)
        setup.ints.emplace_back("UnlockerCategoryGroup" + std::to_string(g), 1);
}

// Opens the shop from the menu and lets its screen come up.
inline void openShop(GameFixture& game) {
    game.pressButton("ShopButton");
    game.advanceFrames(2);
    ASSERT_EQ(game.screen(), "Shop");
}

// Tab 0 is the skin, tabs 1 to 5 the garments in the wardrobe's order.
inline void openTab(GameFixture& game, int tab) { game.pressButton(indexed("ShopCategoryButtonBox", tab)); }

inline platform::Button& button(GameFixture& game, std::string_view name) {
    return game.component<platform::Button>(name);
}

// The lock covers a draw marked: the ones that cannot be pressed.
inline std::vector<int> highlighted(GameFixture& game, std::string_view covers) {
    std::vector<int> marked;
    for (int k = 0; k < 9; ++k)
        if (!button(game, indexed(covers, k)).interactable()) marked.push_back(k);
    return marked;
}

inline std::vector<platform::HapticPulse>& pulses(GameFixture& game) { return game.haptics().pulses; }
inline long pulses(GameFixture& game, platform::HapticPulse kind) {
    return menustest::countPulses(game.haptics(), kind);
}

// Wins the three matches of a stage from the menu; the stage win takes one step of the meter.
inline void winAStage(GameFixture& game) { flow_test::playMatches(game, "WWW"); }

inline void expectAt(const platform::Transform* node, platform::Vec3 expected) {
    const platform::Vec3 p = node->position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

} // namespace shop_test
