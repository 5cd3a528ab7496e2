#pragma once
// The real game as the benchmarks play it: the whole scene from data/, started up over a given store, with
// the autoplay player at the pointer. Unlike headless::GameSession it keeps the player's turn and the
// world's frame apart, so that a benchmark can time the frame alone.

#include <cstdint>
#include <memory>

#include "app/bot/AutoplayBot.h"
#include "app/headless/ResultWatcher.h"
#include "bench/support/StepTimer.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "scene/Scene.h"

namespace bench {

// The scene data, read and checked once per program.
const scene::SceneData& sceneData();

class PlayedGame {
  public:
    // An empty store (nullptr) means a fresh install with the consent already given.
    explicit PlayedGame(uint64_t seed, std::unique_ptr<platform::KeyValueStore> store = nullptr);
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    void playerActs();          // the player's pointer events for the next frame
    headless::Finished frame(); // one fixed-length frame of the world, then what finished in it
    void playFrame() { playerActs(), frame(); }

    // Both teams on the court, the clock running, nobody has won or lost yet.
    bool matchLive() const;
    // Plays on (player included) until matchLive(); false if that takes longer than any match start does.
    bool playUntilLiveMatch();

    platform::World& world() { return world_; }
    const scene::Scene& scene() const { return scene_; }
    StepTimer& stepTimer() { return stepTimer_; }

  private:
    StepTimer stepTimer_; // before the world: the world's probes hold on to it
    platform::World world_;
    scene::Scene scene_;
    std::unique_ptr<bot::AutoplayBot> player_;
    std::unique_ptr<headless::ResultWatcher> results_;
};

} // namespace bench
