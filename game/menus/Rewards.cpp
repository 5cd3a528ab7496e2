// Rewarded advertising: the four reward offers, and the reward granted once the advertisement has been
// watched.

#include <string>
#include <string_view>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/StoredProgress.h"
#include "game/flow/MatchEnds.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

// From this level on a lost stage ends the in-game year, which the replay has to take back as well.
constexpr int kFirstLevelOfYearEnd = 33;

// Records the kind of reward wanted and shows the advertisement whose completion grants it. While one
// is still running, a second offer is ignored, so the pending reward keeps the kind it was asked for.
void requestReward(GameController& gc, std::string_view kind) {
    gc.VibrSc->SelectionVibration();
    platform::Advertising& advertising = *gc.world().services().advertising;
    if (advertising.busy()) return;
    gc.AdType = kind;
    advertising.showRewarded([&gc] { gc.AdsReward(); });
}

// There is a lost match to take back only between that loss and the next field reset, which also ends
// after a replay: so a replay undoes each loss at most once, and never a won match.
bool lostMatchToUndo(const GameController& gc) { return gc.LoseBool && !gc.WINBool && gc.EnemyScore > 0; }

void replayLostGame(GameController& gc) {
    platform::KeyValueStore& store = gc.world().store();

    --gc.EnemyScore;
    if (static_cast<size_t>(gc.EnemyScore) < gc.EnemyCnobeY.size())
        gc.EnemyCnobeY[static_cast<size_t>(gc.EnemyScore)]->setActive(false);
    gc.EnemyScoreText->setText(std::to_string(gc.EnemyScore));

    --gc.FailRateInt;
    store.setInt(stored::FailRateInt.key, gc.FailRateInt);

    const bool lossEndedStage = gc.EnemyScore == gc.BoInt - 1;
    if (lossEndedStage) {
        gc.Lvl = gc.LvlBil;
        gc.LoosePodryadInt = gc.LvlPbil;
        // A stage whose name is none of the four wrote no history entry; the one before it must stay.
        if (results::stageIndex(gc.StageName) >= 0) {
            store.deleteKey(stored::key(stored::PTname, gc.TournamentInt));
            store.deleteKey(stored::key(stored::PTplace, gc.TournamentInt));
            --gc.TournamentInt;
            store.setInt(stored::TournamentInt.key, gc.TournamentInt);
        }
        if (gc.Lvl >= kFirstLevelOfYearEnd) {
            --gc.YearInt;
            store.setInt(stored::YearInt.key, gc.YearInt);
            gc.OlympicGamesInt = gc.OlgameIntbil;
            store.setInt(stored::OlympicGamesInt.key, gc.OlympicGamesInt);
        }
        store.setInt(stored::Lvl.key, gc.Lvl);
        store.setInt(stored::LoosePodryadInt.key, gc.LoosePodryadInt);
    } else {
        --gc.GameInt;
    }

    store.flush();
    gc.GameAutoPlayBool = true;
    gc.MainMenuAnim->setBool(menuflags::FullLooseBool, false);
    gc.MainMenuAnim->setBool(menuflags::SemiLooseBool, false);
    gc.Restart();
    const std::string gameNumber = "Game " + std::to_string(gc.GameInt);
    gc.GameNumberTextSemiWin->setText(gameNumber);
    gc.GameNumberText->setText(gameNumber);
}

} // namespace

void GameController::AdsForGetCoinsPlayMode() { requestReward(*this, adtypes::AdsForGetCoinsPlayMode); }

void GameController::AdsForGetCoinsShop() { requestReward(*this, adtypes::AdsForGetCoinsShop); }

void GameController::AdsForBoostUnlocking() { requestReward(*this, adtypes::AdsForBoostUnlocking); }

void GameController::AdsForReplayGame() { requestReward(*this, adtypes::AdsForReplayGame); }

void GameController::AdsReward() {
    platform::KeyValueStore& store = world().store();
    if (AdType == adtypes::AdsForGetCoinsPlayMode) {
        // The coin display catches up when the next level starts.
        NuDavaiDavaiVzlamivai = results::raisedBy(NuDavaiDavaiVzlamivai, economy.advertisementReward);
        store.setInt(stored::NuDavaiDavaiVzlamivai.key, NuDavaiDavaiVzlamivai);
        MainMenuAnim->setBool(menuflags::FullWinBool, false);
        MainMenuAnim->setBool(menuflags::FinalWinBool, false);
        store.flush();
    } else if (AdType == adtypes::AdsForGetCoinsShop) {
        NuDavaiDavaiVzlamivai = results::raisedBy(NuDavaiDavaiVzlamivai, economy.advertisementReward);
        MoneyText->setText(std::to_string(NuDavaiDavaiVzlamivai));
        store.setInt(stored::NuDavaiDavaiVzlamivai.key, NuDavaiDavaiVzlamivai);
        CostsColorChange();
        store.flush();
    } else if (AdType == adtypes::AdsForBoostUnlocking) {
        UnlockerVoid();
        if (UnlockerIndex == garments::kGroupCount) bolshenepokaz = 1;
        startRoutine(routines::game::AdsUnlockNachislenieIE);
    } else if (AdType == adtypes::AdsForReplayGame) {
        if (lostMatchToUndo(*this)) replayLostGame(*this);
    }
}
