#include "game/core/BallController.h"

BallController::BallController() {
    registerRoutine("HitCheck", [this] { return HitCheck(); });
    registerRoutine("FakeColIe", [this] { return FakeColIe(); });
    registerRoutine("SmenaCameriIE", [this] { return SmenaCameriIE(); });
    registerRoutine("AimingIe", [this] { return AimingIe(); });
    registerRoutine("FireZaryadIe", [this] { return FireZaryadIe(); });
}
