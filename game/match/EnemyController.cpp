// An opponent character. What it shares with the home character lives in CharacterShared.h; this file
// holds its own throw, dodge guards, knock-out and get-up.

#include "game/match/EnemyController.h"
#include "game/core/Routines.h"

#include "game/match/CharacterShared.h"
#include "game/match/ThrowController.h"

// The routines and animation events it offers, by name.
EnemyController::EnemyController() {
    registerRoutine(routines::character::ChoosePositionIE, [this] { return ChoosePositionIE(); });

    registerEvent(animevents::character::ThrowStartAnim, [this] { ThrowStartAnim(); });
    registerEvent(animevents::character::ThrowZamah, [this] { ThrowZamah(); });
    registerEvent(animevents::character::UklonAnimVoid, [this] { UklonAnimVoid(); });
    registerEvent(animevents::character::ThrowAnimVoid, [this] { ThrowAnimVoid(); });
    registerEvent(animevents::character::ThrowEnd, [this] { ThrowEnd(); });
    registerEvent(animevents::character::UklonText, [this] { UklonText(); });
    registerEvent(animevents::character::UklonKonec, [this] { UklonKonec(); });
    registerEvent(animevents::character::VibivanieEnd, [this] { VibivanieEnd(); });
    registerEvent(animevents::character::UhodAnim, [this] { UhodAnim(); });
    registerEvent(animevents::character::ResetPos, [this] { ResetPos(); });
}

void EnemyController::Randomazer() { character::Randomazer(*this); }

void EnemyController::StartChoosePosition() { character::StartChoosePosition(*this); }

void EnemyController::StopChoosePosition() { character::StopChoosePosition(*this); }

platform::Routine EnemyController::ChoosePositionIE() { return character::ChoosePositionIE(*this); }

void EnemyController::onPhysicsStep(float /*step*/) { character::MovementStep(*this); }

// ---- Throw -----------------------------------------------------------------------------------------------

void EnemyController::ThrowStart() { character::stopForThrow(*this); }

void EnemyController::ThrowStartAnim() {
    transform().lookAt(*BSSC->BallTarget);
    BodyAnim->setFloat(animparams::Speed, 1.0f);
    BodyCollider->setEnabled(false);
}

void EnemyController::ThrowZamah() { BodyAnim->setBool(animparams::ThrowBool, false); }

// The target's roll comes before the release, so a failed roll can still move the pending target.
void EnemyController::UklonAnimVoid() {
    if (auto* target = BSSC->BallTarget->gameObject().getComponent<PlayersController>()) target->Uklon();
}

void EnemyController::ThrowAnimVoid() {
    Ball->setTag(std::string(tags::EnemyBall));
    BSSC->ThrowVoid();
}

// Until the resolution has run, the thrower stands where it threw (its volume back on).
void EnemyController::ThrowEnd() {
    BodyCollider->setEnabled(true);
    if (GCSC->WINBool || GCSC->LoseBool || ShootingBool) return;
    Speed = SpeedZn;
    StartChoosePosition();
    transform().setLocalRotation(Zone->localRotation());
}

// ---- Dodge -----------------------------------------------------------------------------------------------

// The team dodges at most twice between two of its knock-outs.
void EnemyController::Uklon() {
    if (!ActiveBool || GCSC->EnemyUklonInt > 1) return;
    if (!character::dodgeDrawWins(*this)) return;
    character::dodgeMove(*this);
    GCSC->EnemyUklonInt += 1;
}

void EnemyController::UklonText() { character::UklonText(*this); }

// A dodger that was handed the ball meanwhile keeps still; its own throw ends the dodge.
void EnemyController::UklonKonec() {
    if (ShootingBool) return;
    Speed = SpeedZn;
    transform().setLocalRotation(Zone->localRotation());
    StartChoosePosition();
    BodyCollider->setEnabled(true);
}

// ---- Knock-out and leaving the court ---------------------------------------------------------------------

void EnemyController::Popadanie() {
    if (!Ball->compareTag(tags::Ball)) return;
    VibrSc->MediumVibration();
    BSSC->gameObject().setTag(std::string(tags::Untagged));
    if (!ActiveBool) return;

    ActiveBool = false;
    transform().lookAt(BSSC->TCSC->transform());
    character::hideBallAndBounceFake(*this);
    BSSC->FireOff();
    character::fallDown(*this);

    BSSC->EnemyHands[static_cast<size_t>(Index)] = nullptr;
    GCSC->EnemyInt -= 1;
    BSSC->HitBool = true;
    if (GCSC->EnemyInt == 0) {
        BSSC->TCSC->setEnabled(false);
        GCSC->WinVoid();
        Speed = 0.0f;
        StopChoosePosition();
        BSSC->FireWin();
    }
    GCSC->EnemyUklonInt = 0;
    BSSC->FakeColIeVoid();
}

void EnemyController::VibivanieEnd() { character::VibivanieEnd(*this); }

void EnemyController::UhodAnim() { character::UhodAnim(*this); }

void EnemyController::DisableZone2Void() { character::DisableZone2Void(*this); }

void EnemyController::OgranichenieVoid() { character::OgranichenieVoid(*this); }

// Back on its feet for the next game, facing the home team's first character.
void EnemyController::ResetPos() {
    const platform::Transform& homeFirst = GCSC->PCSCbox[0]->transform();
    Zone->lookAt(homeFirst);
    transform().lookAt(homeFirst);
    Speed = SpeedZn;
    BodyAnim->setBool(animparams::Vibivanie, false);
    BodyAnim->setBool(animparams::Reset, false);
}
