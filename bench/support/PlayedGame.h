#pragma once
// The real game as the benchmarks play it: the headless session itself (the whole scene from data/, the
// autoplay player at the pointer) over a given store, with a quiet log and, when a step timer is given,
// its probes around the scene.

#include <cstdint>
#include <memory>

#include "app/headless/GameSession.h"
#include "bench/support/StepTimer.h"
#include "platform/store/KeyValueStore.h"

namespace bench {

// An empty store (nullptr) means a fresh install with the consent already given. The step timer, if any,
// must outlive the game: its probes hold on to it.
std::unique_ptr<headless::GameSession>
startPlayedGame(uint64_t seed, std::unique_ptr<platform::KeyValueStore> store = nullptr,
                StepTimer* stepTimer = nullptr);

// Both teams on the court, the clock running, nobody has won or lost yet.
bool matchLive(const headless::GameSession& session);
// Plays on (player included) until matchLive(); false if that takes longer than any match start does.
bool playUntilLiveMatch(headless::GameSession& session);

} // namespace bench
