/*
 * Ties one routine and a set of events to this object's methods by name. The names are plain
 * strings, so renaming a method does not rename its registration, and whoever uses the name must
 * spell it exactly the same.
 */
#include "game/core/EnemyController.h"

EnemyController::EnemyController() {
    registerRoutine("ChoosePositionIE", [this] { return ChoosePositionIE(); });

    registerEvent("ThrowStartAnim", [this] { ThrowStartAnim(); });
    registerEvent("ThrowZamah", [this] { ThrowZamah(); });
    registerEvent("UklonAnimVoid", [this] { UklonAnimVoid(); });
    registerEvent("ThrowAnimVoid", [this] { ThrowAnimVoid(); });
    registerEvent("ThrowEnd", [this] { ThrowEnd(); });
    registerEvent("UklonText", [this] { UklonText(); });
    registerEvent("UklonKonec", [this] { UklonKonec(); });
    registerEvent("VibivanieEnd", [this] { VibivanieEnd(); });
    registerEvent("UhodAnim", [this] { UhodAnim(); });
    registerEvent("ResetPos", [this] { ResetPos(); });
}
