/*
 * Builds a seeded session on the shipped scene and plays it frame by frame until a match is live.
 * The session takes over the store, while the step timer stays with the caller and is captured as
 * a bare pointer by the callbacks around scene building. Liveness is read afresh from the menu
 * flags and the game's fields, so nothing is remembered between calls.
 */
#include "bench/support/PlayedGame.h"

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/StoredProgress.h"
#include "platform/animation/Animator.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"

namespace bench {

std::unique_ptr<headless::GameSession>
startPlayedGame(uint64_t seed, std::unique_ptr<platform::KeyValueStore> store, StepTimer* stepTimer) {
    if (!store) {
        auto fresh = std::make_unique<platform::MemoryStore>();
        fresh->setInt(stored::AgreementInt.key, 1);
        store = std::move(fresh);
    }
    headless::AroundScene around;
    around.before = [stepTimer](platform::World& world) {
        world.services().log->toStandardError = false;
        if (stepTimer) stepTimer->addFirstProbe(world);
    };
    if (stepTimer) around.after = [stepTimer](platform::World& world) { stepTimer->addLastProbe(world); };
    return std::make_unique<headless::GameSession>(scene::shippedSceneData(), std::move(store), seed,
                                                   bot::BotSettings{}, around);
}

bool matchLive(const headless::GameSession& session) {
    const GameController& game = session.game();
    const platform::Animator& menu = *game.MainMenuAnim;
    const bool playing = menu.getBool(menuflags::PlayBool) || menu.getBool(menuflags::PlayBool2);
    // The result flags alone are not enough: a field reset also rules a match out, as does a side
    // with nobody left.
    return playing && !game.WINBool && !game.LoseBool && !game.RestartBool && game.EnemyInt > 0 &&
           game.PlayerInt > 0;
}

bool playUntilLiveMatch(headless::GameSession& session) {
    // Results, meter and next-level screens take the player a few seconds; a minute means it is stuck.
    constexpr int kPatienceFrames = 60 * 60;
    // The state is tested before each frame, so a match already live costs no frame; otherwise at
    // most 3600 are played.
    for (int i = 0; i < kPatienceFrames && !matchLive(session); ++i)
        session.frame();
    return matchLive(session);
}

} // namespace bench
