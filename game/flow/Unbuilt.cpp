// Operations of this subsystem that are still to be written. Each logs that it is missing, so a run
// shows what a player would have met; entries leave this file as they are built.

#include "game/core/GameController.h"
#include "game/core/NotBuilt.h"

// ---- Start-up and loading --------------------------------------------------------------------------------

void GameController::onFirstStart() { logNotBuilt(*this, "GameController::onFirstStart"); }

void GameController::onSecondStart() { logNotBuilt(*this, "GameController::onSecondStart"); }

void GameController::LoadGameVoid() { logNotBuilt(*this, "GameController::LoadGameVoid"); }

void GameController::InputTextEnd() { logNotBuilt(*this, "GameController::InputTextEnd"); }

// ---- Level build -----------------------------------------------------------------------------------------

void GameController::LevelBuildVoid() { logNotBuilt(*this, "GameController::LevelBuildVoid"); }

// ---- Match start and clock -------------------------------------------------------------------------------

void GameController::PlayVoid() { logNotBuilt(*this, "GameController::PlayVoid"); }

platform::Routine GameController::PlayIE() {
    logNotBuilt(*this, "GameController::PlayIE");
    co_return;
}

platform::Routine GameController::TimerIe() {
    logNotBuilt(*this, "GameController::TimerIe");
    co_return;
}

// ---- Winning a match and tournament progression ----------------------------------------------------------

void GameController::WinVoid() { logNotBuilt(*this, "GameController::WinVoid"); }

void GameController::NextGameVoid() { logNotBuilt(*this, "GameController::NextGameVoid"); }

void GameController::StageNoThanksVoid() { logNotBuilt(*this, "GameController::StageNoThanksVoid"); }

void GameController::NextLvlVoid() { logNotBuilt(*this, "GameController::NextLvlVoid"); }

// ---- Losing a match --------------------------------------------------------------------------------------

void GameController::LooseVoid() { logNotBuilt(*this, "GameController::LooseVoid"); }

// ---- Field reset -----------------------------------------------------------------------------------------

void GameController::Restart() { logNotBuilt(*this, "GameController::Restart"); }
