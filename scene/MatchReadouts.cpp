/*
 * Recomputes the readouts from the game and the ball on each frame and keeps no state between
 * frames, so no event has to switch them.
 */
#include "scene/MatchReadouts.h"

#include <string>

#include "game/core/BallController.h"
#include "game/core/GameController.h"
#include "game/core/ThrowController.h"
#include "platform/ui/Ui.h"

namespace scene {

void MatchReadouts::onFrame(float) {
    // Either result flag keeps the counts up after the timer routine has stopped.
    const bool matchOn = game->isRoutineRunning("TimerIe") || game->WINBool || game->LoseBool;
    const int left[2] = {game->PlayerInt, game->EnemyInt};
    for (size_t side = 0; side < 2; ++side) {
        playersLeft[side]->setActive(matchOn);
        playersLeftCount[side]->setText(std::to_string(left[side]));
    }

    const ThrowController* input = ball->TCSC;
    // With BlockedBool set, TargetBool alone still keeps the hint up; a null TCSC hides it.
    const bool canAim = input && input->isActiveAndEnabled() && (!input->BlockedBool || input->TargetBool);
    const bool firstMatch = game->WinRateInt == 0 && game->FailRateInt == 0;
    hint->setActive(firstMatch && canAim && !game->WINBool && !game->LoseBool);
}

} // namespace scene
