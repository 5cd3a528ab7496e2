/*
 * Shows or hides the throwing hint each frame from the match counts, the thrower's state and the
 * win and loss flags.
 */
#include "scene/AimHint.h"

#include "game/core/BallController.h"
#include "game/core/GameController.h"
#include "game/core/ThrowController.h"

namespace scene {

void AimHint::onFrame(float) {
    const ThrowController* input = ball->TCSC;
    // A blocked thrower still counts while TargetBool is set.
    const bool canAim = input && input->isActiveAndEnabled() && (!input->BlockedBool || input->TargetBool);
    const bool firstMatch = game->WinRateInt == 0 && game->FailRateInt == 0;
    hint->setActive(firstMatch && canAim && !game->WINBool && !game->LoseBool);
}

} // namespace scene
