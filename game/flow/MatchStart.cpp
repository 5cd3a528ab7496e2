// The start of a match from the warm-up, the match clock, and when a match is in play.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/UI_Script.h"
#include "game/flow/MatchClock.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"

namespace {

// Pads below ten: 7 gives "07", 12 stays "12".
std::string twoDigits(int value) {
    std::string digits = std::to_string(value);
    if (value < 10) digits.insert(digits.begin(), '0');
    return digits;
}

} // namespace

// 754 seconds gives 12 and 34, so "12:34". Hours are not split off; TimerIe keeps its count below
// 3600.
std::string flow::clockText(int seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

void GameController::PlayVoid() {
    VibrSc->SelectionVibration();
    ShowClock(0);
    // The flag serves one start only: it selects PlayBool2 and is cleared, so the next start uses
    // PlayBool unless it is set again.
    if (GameAutoPlayBool) {
        MainMenuAnim->setBool(menuflags::PlayBool2, true);
        GameAutoPlayBool = false;
    } else {
        MainMenuAnim->setBool(menuflags::PlayBool, true);
    }
    CMSC->SpeedKofValue = 0.0f;
    CMSC->ControllerTarget->setLocalPosition({0.0f, 0.0f, 0.0f});
    UISC->SettingClose();
    UISC->SettingActiveBool = false;
    // Both sides leave every warm-up pose before they start choosing positions. The lists are
    // walked by one index, so EnemySCbox must be at least as long as PCSCbox.
    for (size_t i = 0; i < PCSCbox.size(); ++i) {
        for (std::string_view flag : animparams::Razminka) {
            EnemySCbox[i]->BodyAnim->setBool(flag, false);
            PCSCbox[i]->BodyAnim->setBool(flag, false);
        }
        EnemySCbox[i]->StartChoosePosition();
        PCSCbox[i]->StartChoosePosition();
    }
    startRoutine(routines::game::PlayIE);
}

platform::Routine GameController::PlayIE() {
    // Every match gets a clock of its own, counted from zero; a clock left running would count twice.
    stopRoutine(routines::game::TimerIe);
    // The clock starts before the short wait, so throwing is unblocked 0.2 seconds into the match
    // time.
    startRoutine(routines::game::TimerIe);
    co_await platform::Wait(0.2f);
    BCSC->TCSC->BlockedBool = false;
    MainMenuAnim->setBool(menuflags::AllUnlock, false);
    // The routine ends itself by name, so this stays the last statement.
    stopRoutine(routines::game::PlayIE);
}

platform::Routine GameController::TimerIe() {
    // The clock goes round to 00:00 after 59:59.
    constexpr int kClockRound = 60 * 60;
    for (int seconds = 0;;) {
        // Counted up before the wait: PlayVoid has already shown 0, so the first text here is
        // 00:01 after one second. At 3599 the next value is 0.
        seconds = (seconds + 1) % kClockRound;
        co_await platform::Wait(1.0f);
        ShowClock(seconds);
    }
}

// Sets the number and the text together so that they cannot disagree.
void GameController::ShowClock(int seconds) {
    MatchClockSeconds = seconds;
    TimeText->setText(flow::clockText(seconds));
}

// A running clock alone is not enough, since a won or lost flag also ends play.
bool GameController::MatchInPlay() const {
    return isRoutineRunning(routines::game::TimerIe) && !WINBool && !LoseBool;
}
