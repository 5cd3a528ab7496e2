#pragma once
// Whole games in the test process: the real scene over a chosen store, played by the autoplay player.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/headless/GameSession.h"
#include "platform/store/MemoryStore.h"

namespace apptest {

const scene::SceneData& sceneData(); // loaded once for the whole test program

// A store holding these values already, as a save from an earlier run would.
std::unique_ptr<platform::MemoryStore>
storeWith(std::initializer_list<std::pair<std::string, int64_t>> values = {});

std::unique_ptr<headless::GameSession> startGame(std::unique_ptr<platform::KeyValueStore> store,
                                                 uint64_t seed, bot::BotSettings player = {});

struct Played {
    std::vector<headless::MatchEnd> matches;
    std::vector<headless::StageEnd> stages;
    bool finished = false; // `done` said so before the time ran out
};

// Plays until `done` holds after a frame, for at most `gameSeconds` of game time. `eachFrame` runs after
// every frame (checks of the game's state).
Played playUntil(headless::GameSession& session, const std::function<bool(const Played&)>& done,
                 double gameSeconds, const std::function<void()>& eachFrame = {});
Played playStages(headless::GameSession& session, int stages, double gameSeconds);

} // namespace apptest
