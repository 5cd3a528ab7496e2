/*
 * Ties the routine identifiers of the game to the member functions that produce them, and passes
 * match events to the front ends' log under the current frame number.
 */
#include "game/core/GameController.h"
#include "game/core/Routines.h"
#include "platform/core/World.h"

// Each lambda captures this, so none may be called once the controller is destroyed or moved to
// another address.
GameController::GameController() {
    registerRoutine(routines::game::PlayIE, [this] { return PlayIE(); });
    registerRoutine(routines::game::TimerIe, [this] { return TimerIe(); });
    registerRoutine(routines::game::SkinUnlockerIE, [this] { return SkinUnlockerIE(); });
    registerRoutine(routines::game::ShortsUnlockerIE, [this] { return ShortsUnlockerIE(); });
    registerRoutine(routines::game::ShirtnUnlockerIE, [this] { return ShirtnUnlockerIE(); });
    registerRoutine(routines::game::ShooseUnlockerIE, [this] { return ShooseUnlockerIE(); });
    registerRoutine(routines::game::HatUnlockerIE, [this] { return HatUnlockerIE(); });
    registerRoutine(routines::game::GlovesUnlockerIE, [this] { return GlovesUnlockerIE(); });
    registerRoutine(routines::game::UnlockNachislenieIE, [this] { return UnlockNachislenieIE(); });
    registerRoutine(routines::game::AdsUnlockNachislenieIE, [this] { return AdsUnlockNachislenieIE(); });
    registerRoutine(routines::game::UnlockVibroIE, [this] { return UnlockVibroIE(); });
    registerRoutine(routines::game::AgreementBoolIE, [this] { return AgreementBoolIE(); });
}

void GameController::Note(match::Happening what, match::Side side, const platform::Transform& where) {
    // The event receives the address of the transform, not a copy of its position, so a temporary
    // must not be passed as where.
    Happened.note(world().frameCount(), {what, side, &where});
}
