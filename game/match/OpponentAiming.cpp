// The opponent holder's target: a home character drawn like a hand-off, faced, and thrown at half a
// second later.

#include "game/core/GameController.h"
#include "game/core/Routines.h"
#include "game/core/Slots.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "platform/core/World.h"

void BallController::AimingVoid() {
    if (!GCSC->WINBool && !GCSC->LoseBool) startRoutine(routines::ball::AimingIe);
}

platform::Routine BallController::AimingIe() {
    const std::optional<int> slot = slots::drawSlot(slots::presentHands(PlayersHands), world().random());
    if (!slot) co_return; // nobody left to throw at: the match is already over
    PlayersController& target = *PlayerAliveSCbox[static_cast<size_t>(*slot)];
    BallTarget = &target.transform();
    ECSC->Zone->lookAt(*target.ParentTransform);
    ECSC->transform().setLocalRotation(ECSC->Zone->localRotation());
    ECSC->ShootingBool = true;
    co_await platform::Wait(0.5f);
    ECSC->ThrowStart();
    stopRoutine(routines::ball::AimingIe);
}
