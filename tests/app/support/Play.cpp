/*
 * Builds headless games over a chosen store and steps them frame by frame, collecting the matches
 * and stages that end on the way. startGame makes the session, then playUntil or playStages drives
 * it, and can be called again on the same session to play on. The limit is in game time, so it
 * does not depend on how fast the machine runs.
 */
#include "app/support/Play.h"

#include "platform/services/Services.h"
#include "scene/SceneData.h"

namespace apptest {

const scene::SceneData& sceneData() { return scene::shippedSceneData(); }

std::unique_ptr<platform::MemoryStore>
storeWith(std::initializer_list<std::pair<std::string, int64_t>> values) {
    auto store = std::make_unique<platform::MemoryStore>();
    for (const auto& [key, value] : values)
        store->setInt(key, value);
    return store;
}

std::unique_ptr<headless::GameSession> startGame(std::unique_ptr<platform::KeyValueStore> store,
                                                 uint64_t seed, bot::BotSettings player) {
    auto session = std::make_unique<headless::GameSession>(sceneData(), std::move(store), seed, player);
    // The log belongs to the session's world, so it can be silenced only once the session exists.
    session->world().services().log->toStandardError = false;
    return session;
}

Played playUntil(headless::GameSession& session, const std::function<bool(const Played&)>& done,
                 double gameSeconds, const std::function<void()>& eachFrame) {
    Played played;
    const double until = session.world().time() + gameSeconds;
    while (session.world().time() < until) {
        const headless::Finished finished = session.frame();
        if (finished.match) played.matches.push_back(*finished.match);
        if (finished.stage) played.stages.push_back(*finished.stage);
        if (eachFrame) eachFrame();
        // Asked only after a frame, so at least one frame is played when gameSeconds is above
        // zero, even if the condition would hold at once.
        if (done(played)) {
            played.finished = true;
            break;
        }
    }
    return played;
}

Played playStages(headless::GameSession& session, int stages, double gameSeconds) {
    // Counts the stages that end during this call; those of earlier calls on the same session do
    // not count.
    return playUntil(
        session, [stages](const Played& p) { return static_cast<int>(p.stages.size()) >= stages; },
        gameSeconds);
}

} // namespace apptest
