// A home character. What it shares with the opponent lives in CharacterShared.h; this file holds what the
// human drives: the held wind-up, the forward dodge request, the failed roll that re-aims the incoming
// throw, and the knock-out that can lose the match.

#include "game/match/PlayersController.h"
#include "game/core/Routines.h"

#include "game/match/CharacterShared.h"
#include "game/match/ThrowController.h"
#include "platform/physics/Physics.h"

// The routines and animation events it offers, by name.
PlayersController::PlayersController() {
    registerRoutine(routines::character::ChoosePositionIE, [this] { return ChoosePositionIE(); });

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

void PlayersController::Randomazer() { character::Randomazer(*this); }

void PlayersController::StartChoosePosition() { character::StartChoosePosition(*this); }

void PlayersController::StopChoosePosition() { character::StopChoosePosition(*this); }

platform::Routine PlayersController::ChoosePositionIE() { return character::ChoosePositionIE(*this); }

void PlayersController::onPhysicsStep(float /*step*/) { character::MovementStep(*this); }

// ---- Throw -----------------------------------------------------------------------------------------------

void PlayersController::ThrowStart() {
    BodyCollider->setEnabled(false);
    character::stopForThrow(*this);
    BodyAnim->setFloat(animparams::ThrowSpeed, 1.25f);
}

void PlayersController::ThrowContinue() { BodyAnim->setFloat(animparams::ThrowSpeed, 1.25f); }

// While the finger stays down the clip holds here; a tap lifted before this frame plays straight through.
void PlayersController::ThrowZamah() {
    if (TargetBoolPS) BodyAnim->setFloat(animparams::ThrowSpeed, 0.0f);
    BodyAnim->setBool(animparams::ThrowBool, false);
}

void PlayersController::ThrowAnimVoid() {
    Ball->setTag(std::string(tags::Ball));
    BSSC->ThrowVoid();
}

// Whoever stands straight ahead is asked to dodge, once per throw; a fire shot cannot be dodged.
void PlayersController::UklonAnimVoid() {
    if (BSSC->FireShot) return;
    UklonRay = platform::Ray{transform().position(), transform().forward()};
    UklonHit = world().physics().raycast(UklonRay);
    if (!UklonHit || !UklonHit->object->compareTag(tags::Enemy) || RayHitBool) return;
    if (auto* opponent = UklonHit->object->getComponent<EnemyController>()) opponent->Uklon();
    RayHitBool = true;
}

// An early stop leaves the body volume off and the dodge request marked as sent.
void PlayersController::ThrowEnd() {
    if (GCSC->WINBool || GCSC->LoseBool || ShootingBool) return;
    BodyCollider->setEnabled(true);
    Speed = SpeedConst;
    StartChoosePosition();
    transform().setLocalRotation(platform::identityRotation());
    ParentTransform->setLocalRotation(platform::identityRotation());
    RayHitBool = false;
}

// ---- Dodge -----------------------------------------------------------------------------------------------

// A failed roll does not leave the character exposed: the incoming throw goes wide instead.
void PlayersController::Uklon() {
    if (!character::dodgeDrawWins(*this)) {
        BSSC->MissVoid();
        return;
    }
    character::dodgeMove(*this);
}

void PlayersController::UklonText() { character::UklonText(*this); }

void PlayersController::UklonKonec() {
    if (ShootingBool) return;
    Speed = SpeedConst;
    StartChoosePosition();
    transform().setLocalRotation(Zone->localRotation());
    PS_Evaded->stop();
    BodyCollider->setEnabled(true);
}

// ---- Knock-out and leaving the court ---------------------------------------------------------------------

void PlayersController::Popadanie() {
    if (!Ball->compareTag(tags::EnemyBall)) return;
    VibrSc->MediumVibration();
    BSSC->gameObject().setTag(std::string(tags::Untagged));
    if (!ActiveBool) return;

    ActiveBool = false;
    BSSC->HitBool = true;
    transform().lookAt(BSSC->ECSC->transform());
    character::hideBallAndBounceFake(*this);
    character::fallDown(*this);

    BSSC->PlayersHands[static_cast<size_t>(Index)] = nullptr;
    GCSC->PlayerInt -= 1;
    if (GCSC->PlayerInt == 0) {
        BSSC->TCSC->setEnabled(false);
        GCSC->LooseVoid();
        Speed = 0.0f;
        StopChoosePosition();
        BSSC->FireWin();
    }
    BSSC->FakeColIeVoid();
}

void PlayersController::VibivanieEnd() { character::VibivanieEnd(*this); }

void PlayersController::UhodAnim() { character::UhodAnim(*this); }

void PlayersController::DisableZone2Void() { character::DisableZone2Void(*this); }

void PlayersController::OgranichenieVoid() { character::OgranichenieVoid(*this); }

void PlayersController::ResetPos() {
    transform().setLocalRotation(platform::identityRotation());
    Zone->lookAt(*BSSC->Player0Target[static_cast<size_t>(Index)]);
    Speed = SpeedConst;
    BodyAnim->setBool(animparams::Vibivanie, false);
    BodyAnim->setBool(animparams::Reset, false);
}
