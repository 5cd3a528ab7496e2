// Operations of this subsystem that are still to be written. Each logs that it is missing, so a run
// shows what a player would have met; entries leave this file as they are built.

#include "game/core/BallController.h"
#include "game/core/CamController.h"
#include "game/core/DisableZoneController.h"
#include "game/core/EnemyController.h"
#include "game/core/NotBuilt.h"
#include "game/core/OgranichenieScript.h"
#include "game/core/PlayersController.h"
#include "game/core/ThrowController.h"
#include "game/core/UI_Script.h"

// ---- Ball possession and flight --------------------------------------------------------------------------

void BallController::ThrowVoid() { logNotBuilt(*this, "BallController::ThrowVoid"); }

void BallController::HitCheckStart() { logNotBuilt(*this, "BallController::HitCheckStart"); }

// Nothing is awaited here, so co_return is what makes the body a coroutine. Without it this would
// be a plain function running off its end with no platform::Routine to return, which is undefined
// behaviour.
platform::Routine BallController::HitCheck() {
    logNotBuilt(*this, "BallController::HitCheck");
    co_return;
}

void BallController::ChooseHand() { logNotBuilt(*this, "BallController::ChooseHand"); }

// PlayersController::Uklon calls this after a lost dodge draw and then returns. With only a log
// line here, BallTarget stays as it was and the incoming throw is not sent wide.
void BallController::MissVoid() { logNotBuilt(*this, "BallController::MissVoid"); }

// PlayersController::Popadanie calls this last, after the slot is cleared and a lost match is
// handled. This body starts no FakeColIe routine.
void BallController::FakeColIeVoid() { logNotBuilt(*this, "BallController::FakeColIeVoid"); }

platform::Routine BallController::FakeColIe() {
    logNotBuilt(*this, "BallController::FakeColIe");
    co_return;
}

platform::Routine BallController::SmenaCameriIE() {
    logNotBuilt(*this, "BallController::SmenaCameriIE");
    co_return;
}

// Contacts can begin many times in a match, hence the Once form of the log call. The commented-out
// parameter name keeps the signature without an unused-parameter warning.
void BallController::onContactBegin(const platform::Contact& /*contact*/) {
    logNotBuiltOnce(*this, "BallController::onContactBegin");
}

// ---- Aiming and the opponent's target choice -------------------------------------------------------------

void ThrowController::onFrame(float /*dt*/) { logNotBuiltOnce(*this, "ThrowController::onFrame"); }

// TargetBool, BlockedBool and the character's ShootingBool are left alone, so a press or release
// handled here changes no aiming state and starts no throw.
void ThrowController::ChoiceTarget() { logNotBuilt(*this, "ThrowController::ChoiceTarget"); }

void ThrowController::LineDrawer() { logNotBuilt(*this, "ThrowController::LineDrawer"); }

// Starts no routine, so a call here does not lead on to AimingIe, the step that draws a target and
// calls ECSC->ThrowStart() half a second later.
void BallController::AimingVoid() { logNotBuilt(*this, "BallController::AimingVoid"); }

platform::Routine BallController::AimingIe() {
    logNotBuilt(*this, "BallController::AimingIe");
    co_return;
}

// ---- Fire shot -------------------------------------------------------------------------------------------

void BallController::FireOn() { logNotBuilt(*this, "BallController::FireOn"); }

// fire::ChargeStep starts this by name while the counter is 1 to 4; from 5 on it calls FireOn
// instead. This body ends without a wait and leaves ZaryadBool untouched.
platform::Routine BallController::FireZaryadIe() {
    logNotBuilt(*this, "BallController::FireZaryadIe");
    co_return;
}

void BallController::FireOff() { logNotBuilt(*this, "BallController::FireOff"); }

void BallController::FireMissOff() { logNotBuilt(*this, "BallController::FireMissOff"); }

// A counter of -1 stays -1 here. The next fire::ChargeStep then raises it to 0 and returns before
// it touches the bar.
void BallController::FireWin() { logNotBuilt(*this, "BallController::FireWin"); }

// Leaves FireIndicatorZn where it is. At 0.2 a step, five charge steps would take that target from
// 0 to about 1.0.
void UI_Script::FireZaryad() { logNotBuilt(*this, "UI_Script::FireZaryad"); }

void UI_Script::FireZaryadReset() { logNotBuilt(*this, "UI_Script::FireZaryadReset"); }

void UI_Script::onFrame(float /*dt*/) { logNotBuiltOnce(*this, "UI_Script::onFrame"); }

// ---- Opponent character ----------------------------------------------------------------------------------

void EnemyController::Randomazer() { logNotBuilt(*this, "EnemyController::Randomazer"); }

void EnemyController::StartChoosePosition() { logNotBuilt(*this, "EnemyController::StartChoosePosition"); }

void EnemyController::StopChoosePosition() { logNotBuilt(*this, "EnemyController::StopChoosePosition"); }

// BallController::AimingIe sets ShootingBool just before this call, and nothing in this body
// clears it again.
void EnemyController::ThrowStart() { logNotBuilt(*this, "EnemyController::ThrowStart"); }

// PlayersController::UklonAnimVoid sets RayHitBool right after this call whatever happens here, so
// the request counts as sent for that throw.
void EnemyController::Uklon() { logNotBuilt(*this, "EnemyController::Uklon"); }

void EnemyController::Popadanie() { logNotBuilt(*this, "EnemyController::Popadanie"); }

void EnemyController::OgranichenieVoid() { logNotBuilt(*this, "EnemyController::OgranichenieVoid"); }

void EnemyController::DisableZone2Void() { logNotBuilt(*this, "EnemyController::DisableZone2Void"); }

void EnemyController::ThrowStartAnim() { logNotBuilt(*this, "EnemyController::ThrowStartAnim"); }

void EnemyController::ThrowZamah() { logNotBuilt(*this, "EnemyController::ThrowZamah"); }

void EnemyController::UklonAnimVoid() { logNotBuilt(*this, "EnemyController::UklonAnimVoid"); }

void EnemyController::ThrowAnimVoid() { logNotBuilt(*this, "EnemyController::ThrowAnimVoid"); }

void EnemyController::ThrowEnd() { logNotBuilt(*this, "EnemyController::ThrowEnd"); }

void EnemyController::UklonText() { logNotBuilt(*this, "EnemyController::UklonText"); }

void EnemyController::UklonKonec() { logNotBuilt(*this, "EnemyController::UklonKonec"); }

void EnemyController::VibivanieEnd() { logNotBuilt(*this, "EnemyController::VibivanieEnd"); }

void EnemyController::UhodAnim() { logNotBuilt(*this, "EnemyController::UhodAnim"); }

void EnemyController::ResetPos() { logNotBuilt(*this, "EnemyController::ResetPos"); }

platform::Routine EnemyController::ChoosePositionIE() {
    logNotBuilt(*this, "EnemyController::ChoosePositionIE");
    co_return;
}

// Runs on every physics step; plain logNotBuilt is kept for operations called on single events.
void EnemyController::onPhysicsStep(float /*step*/) {
    logNotBuiltOnce(*this, "EnemyController::onPhysicsStep");
}

// ---- Home-team character ---------------------------------------------------------------------------------

void PlayersController::Randomazer() { logNotBuilt(*this, "PlayersController::Randomazer"); }

// ThrowEnd and UklonKonec rely on this to set the character running again after a throw or a
// dodge. Here ChoosePositionIE is not started.
void PlayersController::StartChoosePosition() {
    logNotBuilt(*this, "PlayersController::StartChoosePosition");
}

void PlayersController::StopChoosePosition() { logNotBuilt(*this, "PlayersController::StopChoosePosition"); }

void PlayersController::ThrowStart() { logNotBuilt(*this, "PlayersController::ThrowStart"); }

void PlayersController::ThrowContinue() { logNotBuilt(*this, "PlayersController::ThrowContinue"); }

void PlayersController::Uklon() { logNotBuilt(*this, "PlayersController::Uklon"); }

// Neither ActiveBool nor GCSC->PlayerInt changes, so a hit handled here leaves the character in
// play and cannot bring the count to the 0 that loses the match.
void PlayersController::Popadanie() { logNotBuilt(*this, "PlayersController::Popadanie"); }

void PlayersController::OgranichenieVoid() { logNotBuilt(*this, "PlayersController::OgranichenieVoid"); }

void PlayersController::DisableZone2Void() { logNotBuilt(*this, "PlayersController::DisableZone2Void"); }

// The constructor's registerEvent lambdas call this member and the other clip events down to
// ResetPos, so each needs a definition to link even if it only logs.
void PlayersController::ThrowZamah() { logNotBuilt(*this, "PlayersController::ThrowZamah"); }

void PlayersController::ThrowAnimVoid() { logNotBuilt(*this, "PlayersController::ThrowAnimVoid"); }

void PlayersController::UklonAnimVoid() { logNotBuilt(*this, "PlayersController::UklonAnimVoid"); }

void PlayersController::ThrowEnd() { logNotBuilt(*this, "PlayersController::ThrowEnd"); }

void PlayersController::UklonText() { logNotBuilt(*this, "PlayersController::UklonText"); }

void PlayersController::UklonKonec() { logNotBuilt(*this, "PlayersController::UklonKonec"); }

void PlayersController::VibivanieEnd() { logNotBuilt(*this, "PlayersController::VibivanieEnd"); }

void PlayersController::UhodAnim() { logNotBuilt(*this, "PlayersController::UhodAnim"); }

void PlayersController::ResetPos() { logNotBuilt(*this, "PlayersController::ResetPos"); }

// Registered by name in the constructor. As in BallController::HitCheck, the lone co_return is
// what makes this a valid routine.
platform::Routine PlayersController::ChoosePositionIE() {
    logNotBuilt(*this, "PlayersController::ChoosePositionIE");
    co_return;
}

void PlayersController::onPhysicsStep(float /*step*/) {
    logNotBuiltOnce(*this, "PlayersController::onPhysicsStep");
}

// ---- Court zones -----------------------------------------------------------------------------------------

void OgranichenieScript::onTriggerEnter(const platform::TriggerEntry& /*entry*/) {
    // The entry is not read, so a character or ball crossing the boundary is neither turned back
    // nor spent here.
    logNotBuiltOnce(*this, "OgranichenieScript::onTriggerEnter");
}

void DisableZoneController::onTriggerEnter(const platform::TriggerEntry& /*entry*/) {
    logNotBuiltOnce(*this, "DisableZoneController::onTriggerEnter");
}

// ---- Match camera ----------------------------------------------------------------------------------------

void CamController::onPhysicsStep(float /*step*/) { logNotBuiltOnce(*this, "CamController::onPhysicsStep"); }
