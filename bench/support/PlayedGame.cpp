#include "bench/support/PlayedGame.h"

#include "app/headless/GameSession.h"
#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "platform/animation/Animator.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"

namespace bench {

const scene::SceneData& sceneData() { return scene::shippedSceneData(); }

PlayedGame::PlayedGame(uint64_t seed, std::unique_ptr<platform::KeyValueStore> store)
    : world_(scene::worldSettingsFor(sceneData(), seed)) {
    if (!store) {
        auto fresh = std::make_unique<platform::MemoryStore>();
        fresh->setInt("AgreementInt", 1);
        store = std::move(fresh);
    }
    world_.setStore(std::move(store));
    world_.services().log->toStandardError = false;
    stepTimer_.addFirstProbe(world_);
    scene_ = scene::buildScene(world_, sceneData());
    stepTimer_.addLastProbe(world_);
    world_.startUp();
    bot::BotSettings player;
    player.seed = headless::playerSeedFor(seed);
    player_ = std::make_unique<bot::AutoplayBot>(world_, player);
    results_ = std::make_unique<headless::ResultWatcher>(*scene_.game);
}

void PlayedGame::playerActs() { player_->beforeFrame(); }

headless::Finished PlayedGame::frame() {
    world_.frame(headless::kFrameSeconds);
    return results_->afterFrame();
}

bool PlayedGame::matchLive() const {
    const GameController& game = *scene_.game;
    const platform::Animator& menu = *game.MainMenuAnim;
    const bool playing = menu.getBool(menuflags::PlayBool) || menu.getBool(menuflags::PlayBool2);
    return playing && !game.WINBool && !game.LoseBool && !game.RestartBool && game.EnemyInt > 0 &&
           game.PlayerInt > 0;
}

bool PlayedGame::playUntilLiveMatch() {
    // Results, meter and next-level screens take the player a few seconds; a minute means it is stuck.
    constexpr int kPatienceFrames = 60 * 60;
    for (int i = 0; i < kPatienceFrames && !matchLive(); ++i)
        playFrame();
    return matchLive();
}

} // namespace bench
