// The consent notice that stands before the first load, its withdrawal, and the privacy panel and page.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/StoredProgress.h"
#include "game/core/UI_Script.h"
#include "game/menus/AdManager.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

// Ticking and unticking change only the state in memory; consent is stored by OK and by withdrawing.
void GameController::AgreementVoidYes() {
    VibrSc->SelectionVibration();
    AgreementButtonYes->setActive(false);
    AgreementButtonNo->setActive(true);
    ADSC->AgreementInt = 1;
    ADSC->AgreementBool = true;
    AgreementButtonOk->setInteractable(true);
}

void GameController::AgreementVoidNo() {
    VibrSc->SelectionVibration();
    AgreementButtonYes->setActive(true);
    AgreementButtonNo->setActive(false);
    ADSC->AgreementInt = 0;
    ADSC->AgreementBool = false;
    AgreementButtonOk->setInteractable(false);
}

void GameController::AgreementVoidOk() {
    VibrSc->SelectionVibration();
    if (!(ADSC->AgreementBool && ADSC->AgreementInt == 1)) return;
    platform::KeyValueStore& store = world().store();
    store.setInt(stored::AgreementInt.key, 1);
    // The first skin is owned from the first load on: a consent given again after a withdrawal finds the
    // progress in place and must not load it a second time over the running game.
    const bool progressLoaded = SkinUnlockBox.at(0) != 0;
    if (progressLoaded) {
        AgreementMenu->setActive(false);
        PPpanelClose();
    } else {
        LoadGameVoid();
        MainMenuAnim->setBool(menuflags::AgreementBool, true);
        startRoutine(routines::game::AgreementBoolIE);
    }
    store.flush();
}

// The menu stays up a moment over the freshly loaded game so that its closing animation can play.
platform::Routine GameController::AgreementBoolIE() {
    co_await platform::Wait(0.1f);
    AgreementMenu->setActive(false);
    co_await platform::Wait(0.1f);
    MainMenuAnim->setBool(menuflags::AgreementBool, false);
}

void GameController::AgreementNoOk() {
    VibrSc->SelectionVibration();
    AgreementMenu->setActive(true);
    AgreementVoidNo();
    ADSC->AgreementInt = 0;
    platform::KeyValueStore& store = world().store();
    store.setInt(stored::AgreementInt.key, 0);
    store.flush();
}

// The policy that comes with the game, unless an address is configured; the browser refuses anything but an
// http or https address, whatever the setting holds.
void GameController::OpenPrivacyPolicy() {
    platform::Browser& browser = *world().services().browser;
    if (PrivacyPolicyUrl.empty())
        browser.openShipped(kPrivacyPolicyPage);
    else
        browser.open(PrivacyPolicyUrl);
}

void GameController::OpenPPpanelVoid() { PPpanel->setActive(true); }

void GameController::PPpanelClose() {
    PPpanel->setActive(false);
    UISC->SettingsVoid();
}
