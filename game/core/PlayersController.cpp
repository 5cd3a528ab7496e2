/*
 * Binds routine and animation event names to this object's methods, so that a lookup by name ends
 * in a member call.
 */
#include "game/core/PlayersController.h"
#include "game/core/Routines.h"

PlayersController::PlayersController() {
    // The callbacks capture this, so they are valid only while this object lives at the same
    // address.
    registerRoutine(routines::character::ChoosePositionIE, [this] { return ChoosePositionIE(); });

    // ThrowStartAnim is left out, being for EnemyController only.
    registerEvent(animevents::character::ThrowZamah, [this] { ThrowZamah(); });
    registerEvent(animevents::character::ThrowAnimVoid, [this] { ThrowAnimVoid(); });
    registerEvent(animevents::character::UklonAnimVoid, [this] { UklonAnimVoid(); });
    registerEvent(animevents::character::ThrowEnd, [this] { ThrowEnd(); });
    registerEvent(animevents::character::UklonText, [this] { UklonText(); });
    registerEvent(animevents::character::UklonKonec, [this] { UklonKonec(); });
    registerEvent(animevents::character::VibivanieEnd, [this] { VibivanieEnd(); });
    registerEvent(animevents::character::UhodAnim, [this] { UhodAnim(); });
    registerEvent(animevents::character::ResetPos, [this] { ResetPos(); });
}
