#include "game/core/GameController.h"

GameController::GameController() {
    registerRoutine("PlayIE", [this] { return PlayIE(); });
    registerRoutine("TimerIe", [this] { return TimerIe(); });
    registerRoutine("SkinUnlockerIE", [this] { return SkinUnlockerIE(); });
    registerRoutine("ShortsUnlockerIE", [this] { return ShortsUnlockerIE(); });
    registerRoutine("ShirtnUnlockerIE", [this] { return ShirtnUnlockerIE(); });
    registerRoutine("ShooseUnlockerIE", [this] { return ShooseUnlockerIE(); });
    registerRoutine("HatUnlockerIE", [this] { return HatUnlockerIE(); });
    registerRoutine("GlovesUnlockerIE", [this] { return GlovesUnlockerIE(); });
    registerRoutine("UnlockNachislenieIE", [this] { return UnlockNachislenieIE(); });
    registerRoutine("AdsUnlockNachislenieIE", [this] { return AdsUnlockNachislenieIE(); });
    registerRoutine("UnlockVibroIE", [this] { return UnlockVibroIE(); });
    registerRoutine("AgreementBoolIE", [this] { return AgreementBoolIE(); });
}
