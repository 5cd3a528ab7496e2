/*
 * Puts a world, its scene and an optional player together, then moves them on frame by frame. A
 * frame passes from the player's turn through the hook and the world to the readout, which tells
 * what finished. The hook is borrowed, so it must stay alive while it is set.
 */
#include "app/headless/GameSession.h"

#include "app/replay/FrameHook.h"
#include "platform/store/KeyValueStore.h"

namespace headless {

uint64_t playerSeedFor(uint64_t runSeed) {
    // One splitmix64 step: neighbouring run seeds give unrelated players.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

GameSession::GameSession(const scene::SceneData& data, std::unique_ptr<platform::KeyValueStore> store,
                         uint64_t seed, std::optional<bot::BotSettings> player, const AroundScene& around)
    : world_(scene::worldSettingsFor(data, seed)) {
    // The store goes in before the scene starts up: the start-up reads the progress.
    world_.setStore(std::move(store));
    if (around.before) around.before(world_);
    scene_ = scene::buildScene(world_, data);
    if (around.after) around.after(world_);
    world_.startUp();
    if (player) {
        // Replaces any seed in the caller's settings: the run's seed alone decides the player's.
        player->seed = playerSeedFor(seed);
        player_ = std::make_unique<bot::AutoplayBot>(world_, *player);
    }
    readout_ = std::make_unique<scene::GameReadout>(world_, scene_);
}

void GameSession::playerTurn() {
    if (player_ && (!hook_ || !hook_->playing())) player_->beforeFrame();
}

Finished GameSession::frame() {
    playerTurn();
    return step(kFrameSeconds);
}

Finished GameSession::step(float dt) {
    // The hook may change the frame's length: the world advances by what it returns.
    world_.frame(hook_ ? hook_->beforeFrame(dt) : dt);
    if (hook_) hook_->afterFrame();
    readout_->afterFrame();
    return finishedIn(readout_->now());
}

} // namespace headless
