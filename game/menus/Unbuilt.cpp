// Operations of this subsystem that are still to be written. Each logs that it is missing, so a run
// shows what a player would have met; entries leave this file as they are built.

#include "game/core/Example.h"
#include "game/core/GameController.h"
#include "game/core/NotBuilt.h"
#include "game/core/UI_Script.h"

// ---- Settings and the vibration gate ---------------------------------------------------------------------

void UI_Script::SettingsVoid() { logNotBuilt(*this, "UI_Script::SettingsVoid"); }

// Leaves the animator flag alone. The name in the log is a plain literal, so renaming a method
// means changing its string too, or the log reports the old name.
void UI_Script::SettingActive() { logNotBuilt(*this, "UI_Script::SettingActive"); }

void UI_Script::SettingClose() { logNotBuilt(*this, "UI_Script::SettingClose"); }

void UI_Script::ZvukOn() { logNotBuilt(*this, "UI_Script::ZvukOn"); }

void UI_Script::ZvukOff() { logNotBuilt(*this, "UI_Script::ZvukOff"); }

// Changes neither the switch buttons nor the audio mute. ZvukOn and ZvukOff log for themselves and
// do not call this, so one press of a switch gives one entry, not two.
void UI_Script::ZvukLoader() { logNotBuilt(*this, "UI_Script::ZvukLoader"); }

void UI_Script::VibrationOn() { logNotBuilt(*this, "UI_Script::VibrationOn"); }

void UI_Script::VibrationOff() { logNotBuilt(*this, "UI_Script::VibrationOff"); }

void UI_Script::VibrationLoader() { logNotBuilt(*this, "UI_Script::VibrationLoader"); }

void UI_Script::WinMedalAnim() { logNotBuilt(*this, "UI_Script::WinMedalAnim"); }

void UI_Script::LoseMedalAnim() { logNotBuilt(*this, "UI_Script::LoseMedalAnim"); }

void Example::HeavyVibration() { logNotBuilt(*this, "Example::HeavyVibration"); }

void Example::MediumVibration() { logNotBuilt(*this, "Example::MediumVibration"); }

// Logs without looking at the Vibration setting, so an entry appears for every call even while
// vibration is off.
void Example::SelectionVibration() { logNotBuilt(*this, "Example::SelectionVibration"); }

void Example::TriggerNamedPulse() { logNotBuilt(*this, "Example::TriggerNamedPulse"); }

// ---- Statistics screen -----------------------------------------------------------------------------------

void GameController::StatsActive() { logNotBuilt(*this, "GameController::StatsActive"); }

void GameController::StatsClose() { logNotBuilt(*this, "GameController::StatsClose"); }

// ---- Consent and privacy notice --------------------------------------------------------------------------

void GameController::AgreementVoidYes() { logNotBuilt(*this, "GameController::AgreementVoidYes"); }

void GameController::AgreementVoidNo() { logNotBuilt(*this, "GameController::AgreementVoidNo"); }

// Stores no consent, loads no progress and starts no routine; the agreement menu stays as it was.
void GameController::AgreementVoidOk() { logNotBuilt(*this, "GameController::AgreementVoidOk"); }

// Still a coroutine like the other routines, so code that starts it gets a platform::Routine as
// usual.
platform::Routine GameController::AgreementBoolIE() {
    logNotBuilt(*this, "GameController::AgreementBoolIE");
    // This statement is what makes the body a coroutine. Without it the function would need to
    // return a Routine object explicitly, and running off its end would be undefined. With no
    // co_await before it, the routine ends without any wait.
    co_return;
}

void GameController::AgreementNoOk() { logNotBuilt(*this, "GameController::AgreementNoOk"); }

void GameController::OpenPrivacyPolicy() { logNotBuilt(*this, "GameController::OpenPrivacyPolicy"); }

void GameController::OpenPPpanelVoid() { logNotBuilt(*this, "GameController::OpenPPpanelVoid"); }

void GameController::PPpanelClose() { logNotBuilt(*this, "GameController::PPpanelClose"); }

// ---- Rewarded advertising --------------------------------------------------------------------------------

void GameController::AdsForGetCoinsPlayMode() {
    logNotBuilt(*this, "GameController::AdsForGetCoinsPlayMode");
}

void GameController::AdsForGetCoinsShop() { logNotBuilt(*this, "GameController::AdsForGetCoinsShop"); }

void GameController::AdsForBoostUnlocking() { logNotBuilt(*this, "GameController::AdsForBoostUnlocking"); }

void GameController::AdsForReplayGame() { logNotBuilt(*this, "GameController::AdsForReplayGame"); }

// Does not read AdType, so all four kinds of reward give the same entry, and coins, unlocks and
// the match score stay unchanged.
void GameController::AdsReward() { logNotBuilt(*this, "GameController::AdsReward"); }
