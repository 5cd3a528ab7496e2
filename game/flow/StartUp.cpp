// What happens when the scene starts: the loading picture, then the consent gate that either loads the
// game at once or waits for the player to accept the notice.

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/menus/AdManager.h"
#include "game/menus/Example.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

void GameController::onFirstStart() { LoadImage->setActive(true); }

void GameController::onSecondStart() {
    LoadImage->setActive(true);
    // The game only ever writes 0 or 1; anything else is treated as consent not given, so that the
    // notice is asked again rather than the game never loading.
    const int agreement = stored::readInt(world().store(), *world().services().log, stored::AgreementInt);
    ADSC->AgreementInt = agreement == 1 ? 1 : 0;
    if (ADSC->AgreementInt == 1) {
        ADSC->AgreementBool = true;
        LoadGameVoid();
    } else {
        ADSC->AgreementBool = false;
        AgreementMenu->setActive(true);
        // The consent buttons pulse before any setting is loaded.
        VibrSc->Vibration = 1;
    }
}
