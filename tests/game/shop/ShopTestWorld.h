#pragma once
// A small world holding the GameController with every object the wardrobe, the purchases, the meter
// and the shop screen touch, wired the way the scene wires them: item buttons bound to the change
// operations with their index, random-unlock buttons to the purchases, tabs to the category switch.
// Presses go through pressButton, which refuses hidden, covered or unpressable buttons as a player's
// finger would be refused.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CamController.h"
#include "game/core/EnemyController.h"
#include "game/core/Example.h"
#include "game/core/GameController.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"

namespace shop_test {

// Remembers what every flush made durable, so a test can tell what a crash right after it would keep.
class SnapshotStore : public platform::MemoryStore {
  public:
    bool flush() override {
        durable = values();
        return platform::MemoryStore::flush();
    }
    int64_t durableInt(const std::string& key) const {
        const auto found = durable.find(key);
        return found == durable.end() ? 0 : std::get<int64_t>(found->second);
    }
    bool durableHas(const std::string& key) const { return durable.contains(key); }
    std::map<std::string, Value, std::less<>> durable;
};

class ShopTestWorld : public ::testing::Test {
  protected:
    ShopTestWorld();

    // A press on a button as the player makes it: the button must be shown, pressable and not under the
    // blocking overlay.
    void pressButton(platform::Button* button);
    void pressButton(const std::string& objectName);
    bool canPress(const platform::Button* button) const;
    void advanceSeconds(double seconds);
    void advanceFrames(int frames);

    int pulses(platform::HapticPulse kind);
    std::vector<platform::HapticPulse>& allPulses() { return world.services().haptics->pulses; }
    platform::Button* object(const std::string& name) const;
    bool shown(const platform::Component* component) const {
        return component->gameObject().activeInHierarchy();
    }

    // Item k of a category as the loader leaves an owned item: its button shown, its lock cover hidden.
    void own(std::vector<int>& flags, std::vector<platform::Button*>& items,
             std::vector<platform::Button*>& covers, int k);

    platform::World world;
    SnapshotStore* store = nullptr;
    GameController* gc = nullptr;
    Example* gate = nullptr;
    CamController* cam = nullptr;
    std::array<platform::Material, 9> bodyMaterials;
    std::array<platform::Material, 9> wearMaterials1;
    std::array<platform::Material, 9> wearMaterials2;
    std::array<platform::Picture, 9> playerPanels;
    std::array<platform::Picture, 9> enemyPanels;
    std::array<platform::Picture, 6> unblockPictures;
    std::shared_ptr<platform::AnimatorDefinition> menuDefinition;
    std::shared_ptr<platform::AnimatorDefinition> previewDefinition;
    static constexpr int kCharacters = 5;
};

} // namespace shop_test
