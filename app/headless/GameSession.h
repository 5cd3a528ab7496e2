#pragma once
// One running game, for every front end (headless, the window, the page) and the whole-game tests: the
// world with the whole scene over the progress store, started up, the autoplay player at the pointer when
// there is one, the frame hook of a recording or a replay, and the game's readout of each frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/bot/AutoplayBot.h"
#include "app/headless/ResultWatcher.h"
#include "platform/core/World.h"
#include "scene/GameReadout.h"
#include "scene/Scene.h"

namespace platform {
class KeyValueStore;
}

namespace replay {
class FrameHook;
}

namespace headless {

// Headless frames are all of one length, so a run repeats exactly whatever the machine's speed.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The player's own random numbers come from the run's seed, mixed so that they do not retrace the game's.
uint64_t playerSeedFor(uint64_t runSeed);

// A caller's own set-up of the world around the scene: `before` runs once the store is in, before the
// scene is built (services, components that must come first in every step), `after` once it is built and
// before it starts up (components that must come last). The benchmarks' timing probes go in this way.
struct AroundScene {
    std::function<void(platform::World&)> before;
    std::function<void(platform::World&)> after;
};

class GameSession {
  public:
    // Builds the scene over `store`, starts it up, and puts the autoplay player in front of it, if any.
    GameSession(const scene::SceneData& data, std::unique_ptr<platform::KeyValueStore> store, uint64_t seed,
                std::optional<bot::BotSettings> player, const AroundScene& around = {});
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One headless frame: the player's turn, then the frame.
    Finished frame();
    // The autoplay player's pointer events for the next frame (none while a replay gives the input). A
    // benchmark takes it on its own to time the world's frame alone.
    void playerTurn();
    // The frame itself, through the hook: what finished in it.
    Finished step(float dt);
    // A recording notes every frame; a replay gives every frame's input instead of the player.
    void setFrameHook(replay::FrameHook* hook) { hook_ = hook; }

    platform::World& world() { return world_; }
    const scene::Scene& scene() const { return scene_; }
    GameController& game() const { return *scene_.game; }
    platform::KeyValueStore& store() { return world_.store(); }
    const bot::AutoplayBot* player() const { return player_.get(); }
    const scene::Readout& readout() const { return readout_->now(); }

  private:
    platform::World world_;
    scene::Scene scene_;
    std::unique_ptr<bot::AutoplayBot> player_;
    std::unique_ptr<scene::GameReadout> readout_;
    replay::FrameHook* hook_ = nullptr;
};

} // namespace headless
