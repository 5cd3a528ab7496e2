// A won match, a won stage with its pay and level step, and the ways on from the result screens.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/StoredProgress.h"
#include "game/flow/MatchEnds.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

// Degrees, handed to the camera as Yzn. CamController turns its rig only while the yaw is growing,
// so the swing shows when the camera's current yaw is below 180.
constexpr float kWinCameraYaw = 180.0f;
constexpr float kWinLookHeight = 2.45f;

// Medals shown for a won stage, by stage position 1/8, 1/4, semifinal, final.
constexpr std::array<int, 4> kWinMedals{0, 1, 2, 0};

} // namespace

// Freezes the field, poses the home side, points the camera at the thrower, then counts the win.
// The score decides the rest: a completed stage pays and moves Lvl, otherwise only GameInt
// advances. Both outcomes end in a flush, which covers the store writes made on the way.
void GameController::WinVoid() {
    platform::KeyValueStore& store = world().store();

    // BallController::HitCheck reads this flag when its one-second wait ends; once it is set, the
    // ball is neither returned to the thrower nor handed to the other side.
    WINBool = true;
    MainMenuAnim->setBool(menuflags::PlayBool, false);
    MainMenuAnim->setBool(menuflags::PlayBool2, false);
    // Both texts must be built before the counters move on below, so they name the game and stage
    // just won. The at() call throws if Lvl has no stage name.
    GameNumberText->setText("Game " + std::to_string(GameInt) + " completed");
    WinOrLooseText->setText("Winner " + StageNameTextBox.at(static_cast<size_t>(Lvl)));
    stopRoutine(routines::game::TimerIe);

    for (PlayersController* player : PCSCbox) {
        if (!player->ActiveBool) continue;
        // Stopping the routine ends the drawing of new run spots, but movement continues toward
        // the last one until Speed is 0, so both are needed.
        player->StopChoosePosition();
        player->Speed = 0.0f;
        player->transform().setLocalRotation(platform::identityRotation());
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right})
            player->BodyAnim->setBool(flag, false);
    }

    const std::array<int, 5> poses = results::homePoses(*this);
    for (size_t i = 0; i < PCSCbox.size() && i < poses.size(); ++i)
        PCSCbox[i]->BodyAnim->setBool(animparams::flexBool(poses[i]), true);

    // A zero ease factor makes the glide to the new targets start slowly instead of jumping.
    CMSC->SpeedKofValue = 0.0f;
    CMSC->Yzn = kWinCameraYaw;
    CMSC->ControllerTarget->setPosition(WinTarget->position());
    const platform::Vec3 thrower = BCSC->TCSC->Body->transform().position();
    // The look-at point takes x and z from the thrower but a fixed height, so the thrower's own
    // height does not tilt the view.
    CMSC->CentrTarget->setPosition({thrower.x, kWinLookHeight, thrower.z});
    CMSC->CamPlayerPos->setPosition(thrower);

    for (platform::ParticleEffect* salut : {Salut1, Salut2, Salut3, Salut4, Salut5}) {
        salut->transform().setPosition(BCSC->TCSC->transform().position());
        salut->play();
    }

    WinRateInt = results::raisedBy(WinRateInt, 1);
    store.setInt(stored::WinRateInt.key, WinRateInt);

    // Unlike the loop above, this one also covers inactive home characters. Opponents are indexed
    // by the home list's length, so EnemySCbox needs at least as many entries.
    for (size_t i = 0; i < PCSCbox.size(); ++i) {
        PCSCbox[i]->Speed = 0.0f;
        EnemySCbox[i]->Speed = 0.0f;
    }

    // The score before the increment is the marker's index: the first win, at score 0, lights
    // entry 0.
    if (PlayerScore < BoInt && static_cast<size_t>(PlayerScore) < PlayerCnobeY.size())
        PlayerCnobeY[static_cast<size_t>(PlayerScore)]->setActive(true);
    ++PlayerScore;
    PlayerScoreText->setText(std::to_string(PlayerScore));

    // With BoInt at 2, the first win gives 1 and takes the else branch; the second gives 2 and
    // completes the stage.
    if (PlayerScore == BoInt) {
        NuDavaiDavaiVzlamivai = results::raisedBy(NuDavaiDavaiVzlamivai, economy.stagePay);
        store.setInt(stored::NuDavaiDavaiVzlamivai.key, NuDavaiDavaiVzlamivai);

        // A negative index raises no result screen here, yet the pay and the level step still
        // apply.
        const int stage = results::stageIndex(StageName);
        if (stage == 3) {
            LoosePodryadInt = 0;
            MainMenuAnim->setBool(menuflags::FinalWinBool, true);
            results::appendTournamentResult(*this, 1);
        } else if (stage >= 0) {
            results::showMedals(*this, kWinMedals[static_cast<size_t>(stage)]);
            MainMenuAnim->setBool(menuflags::FullWinBool, true);
        }

        // Levels 29 to 36 repeat each year. With OlympicGamesInt at 1, winning 36 returns to 29
        // and makes it 2; two more years make it 4, and the next win at 36 goes on to 37. Winning
        // 40 then returns to 29, resets the count to 1 and raises the year. Lvl therefore never
        // steps past 40.
        if (Lvl == 40) {
            Lvl = 29;
            OlympicGamesInt = 1;
            YearInt = results::raisedBy(YearInt, 1);
            store.setInt(stored::OlympicGamesInt.key, OlympicGamesInt);
            store.setInt(stored::YearInt.key, YearInt);
        } else if (Lvl == 36 && OlympicGamesInt == 4) {
            Lvl = 37; // the Olympic tournament closes this year
        } else if (Lvl == 36) {
            Lvl = 29;
            YearInt = results::raisedBy(YearInt, 1);
            OlympicGamesInt = results::raisedBy(OlympicGamesInt, 1);
            store.setInt(stored::YearInt.key, YearInt);
            store.setInt(stored::OlympicGamesInt.key, OlympicGamesInt);
        } else {
            ++Lvl;
        }

        store.setInt(stored::LoosePodryadInt.key, LoosePodryadInt);
        store.setInt(stored::Lvl.key, Lvl);
        UnlockerVoid();
        // The meter's step saves the stage with its own, but once every category is open it takes none: a
        // won stage is saved here whatever the meter did, so a crash in the next match keeps it.
        store.flush();
    } else {
        ++GameInt;
        MainMenuAnim->setBool(menuflags::SemiWinBool, true);
        store.flush();
    }
}

// Serves the screens after both a won and a lost game, hence both flags are cleared. GameInt was
// already raised by WinVoid, so it is only displayed here.
void GameController::NextGameVoid() {
    VibrSc->SelectionVibration();
    GameAutoPlayBool = true;
    Restart();
    MainMenuAnim->setBool(menuflags::SemiWinBool, false);
    MainMenuAnim->setBool(menuflags::SemiLooseBool, false);
    GameNumberTextSemiWin->setText("Game " + std::to_string(GameInt));
    GameNumberText->setText("Game " + std::to_string(GameInt));
}

void GameController::StageNoThanksVoid() {
    VibrSc->SelectionVibration();
    // NextLvlVoid does not clear the two win flags, so this shortcut drops them itself before
    // moving on.
    if (bolshenepokaz != 0) {
        MainMenuAnim->setBool(menuflags::AllUnlock, true);
        MainMenuAnim->setBool(menuflags::FullWinBool, false);
        MainMenuAnim->setBool(menuflags::FinalWinBool, false);
        NextLvlVoid();
        return;
    }
    MainMenuAnim->setBool(menuflags::StageWinBoolNoThanks, true);
    startRoutine(routines::game::UnlockNachislenieIE);
    // Set only after the routine has started: the first press with every category open still plays
    // it, and later presses take the shortcut above.
    if (UnlockerIndex == 5) bolshenepokaz = 1;
}

// Lvl was already advanced and saved by WinVoid, so the level is rebuilt without changing it here.
void GameController::NextLvlVoid() {
    VibrSc->SelectionVibration();
    for (std::string_view flag : {menuflags::FullLooseBool, menuflags::UnlockBoolBoost, menuflags::FullUnlock,
                                  menuflags::StageWinBoolNoThanks})
        MainMenuAnim->setBool(flag, false);
    MoneyText->setText(std::to_string(NuDavaiDavaiVzlamivai));
    Restart();
    LevelBuildVoid();
    for (std::string_view routine : {routines::game::UnlockNachislenieIE,
                                     routines::game::AdsUnlockNachislenieIE, routines::game::UnlockVibroIE})
        stopRoutine(routine);
}
