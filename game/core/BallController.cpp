/*
 * Binds each routine name to a lambda that calls the method on this very object, so the component
 * must stay at its address while registered.
 */
#include "game/core/BallController.h"
#include "game/core/Routines.h"

BallController::BallController() {
    registerRoutine(routines::ball::HitCheck, [this] { return HitCheck(); });
    registerRoutine(routines::ball::FakeColIe, [this] { return FakeColIe(); });
    registerRoutine(routines::ball::SmenaCameriIE, [this] { return SmenaCameriIE(); });
    registerRoutine(routines::ball::AimingIe, [this] { return AimingIe(); });
    registerRoutine(routines::ball::FireZaryadIe, [this] { return FireZaryadIe(); });
}
