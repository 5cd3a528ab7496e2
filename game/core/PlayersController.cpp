#include "game/core/PlayersController.h"

PlayersController::PlayersController() {
    registerRoutine("ChoosePositionIE", [this] { return ChoosePositionIE(); });

    registerEvent("ThrowZamah", [this] { ThrowZamah(); });
    registerEvent("ThrowAnimVoid", [this] { ThrowAnimVoid(); });
    registerEvent("UklonAnimVoid", [this] { UklonAnimVoid(); });
    registerEvent("ThrowEnd", [this] { ThrowEnd(); });
    registerEvent("UklonText", [this] { UklonText(); });
    registerEvent("UklonKonec", [this] { UklonKonec(); });
    registerEvent("VibivanieEnd", [this] { VibivanieEnd(); });
    registerEvent("UhodAnim", [this] { UhodAnim(); });
    registerEvent("ResetPos", [this] { ResetPos(); });
}
