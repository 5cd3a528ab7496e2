// Operations of this subsystem that are still to be written. Each logs that it is missing, so a run
// shows what a player would have met; entries leave this file as they are built.

#include "game/core/GameController.h"
#include "game/core/NotBuilt.h"

// ---- Wardrobe and outfits --------------------------------------------------------------------------------

void GameController::SkinChangeVoid(int /*index*/) { logNotBuilt(*this, "GameController::SkinChangeVoid"); }

// The parameter name is commented out because the body reads no index; the int itself must stay,
// since the signature has to match the member's declaration and the void(int) shape that
// WardrobeCategory::change points to. Index 0, a valid item and an out-of-range value all take the
// same path: one log call, with no bounds check and no member assigned here.
void GameController::ShortshangeVoid(int /*index*/) { logNotBuilt(*this, "GameController::ShortshangeVoid"); }

void GameController::ShirtshangeVoid(int /*index*/) { logNotBuilt(*this, "GameController::ShirtshangeVoid"); }

void GameController::ShooseChangeVoid(int /*index*/) {
    logNotBuilt(*this, "GameController::ShooseChangeVoid");
}

void GameController::HatChangeVoid(int /*index*/) { logNotBuilt(*this, "GameController::HatChangeVoid"); }

void GameController::GlovesChangeVoid(int /*index*/) {
    logNotBuilt(*this, "GameController::GlovesChangeVoid");
}

void GameController::PerepokraskaEnemy() { logNotBuilt(*this, "GameController::PerepokraskaEnemy"); }

// ---- Coin purchases and the roulette ---------------------------------------------------------------------

void GameController::SkinUnlocker() { logNotBuilt(*this, "GameController::SkinUnlocker"); }

void GameController::ShortsUnlocker() { logNotBuilt(*this, "GameController::ShortsUnlocker"); }

void GameController::ShirtsUnlocker() { logNotBuilt(*this, "GameController::ShirtsUnlocker"); }

void GameController::ShooseUnlocker() { logNotBuilt(*this, "GameController::ShooseUnlocker"); }

void GameController::HatsUnlocker() { logNotBuilt(*this, "GameController::HatsUnlocker"); }

void GameController::GlovesUnlocker() { logNotBuilt(*this, "GameController::GlovesUnlocker"); }

// Takes no argument and returns nothing, the shape WardrobeCategory::draw can point to; a result
// can therefore reach a caller only through members, not through a return value.
void GameController::RandomazerSkin() { logNotBuilt(*this, "GameController::RandomazerSkin"); }

void GameController::RandomazerShorts() { logNotBuilt(*this, "GameController::RandomazerShorts"); }

void GameController::RandomazerShirt() { logNotBuilt(*this, "GameController::RandomazerShirt"); }

void GameController::RandomazerShoose() { logNotBuilt(*this, "GameController::RandomazerShoose"); }

void GameController::RandomazerHat() { logNotBuilt(*this, "GameController::RandomazerHat"); }

void GameController::RandomazerGloves() { logNotBuilt(*this, "GameController::RandomazerGloves"); }

platform::Routine GameController::SkinUnlockerIE() {
    logNotBuilt(*this, "GameController::SkinUnlockerIE");
    // The co_return is what makes this function a coroutine. Without it the body would be an
    // ordinary function that reaches its end without returning the platform::Routine it promises,
    // which is undefined behaviour.
    co_return;
}

platform::Routine GameController::ShortsUnlockerIE() {
    logNotBuilt(*this, "GameController::ShortsUnlockerIE");
    co_return;
}

platform::Routine GameController::ShirtnUnlockerIE() {
    logNotBuilt(*this, "GameController::ShirtnUnlockerIE");
    co_return;
}

platform::Routine GameController::ShooseUnlockerIE() {
    logNotBuilt(*this, "GameController::ShooseUnlockerIE");
    co_return;
}

platform::Routine GameController::HatUnlockerIE() {
    logNotBuilt(*this, "GameController::HatUnlockerIE");
    co_return;
}

platform::Routine GameController::GlovesUnlockerIE() {
    logNotBuilt(*this, "GameController::GlovesUnlockerIE");
    co_return;
}

void GameController::CostsColorChange() { logNotBuilt(*this, "GameController::CostsColorChange"); }

// ---- Win-progress meter ----------------------------------------------------------------------------------

void GameController::UnlockerVoid() { logNotBuilt(*this, "GameController::UnlockerVoid"); }

platform::Routine GameController::UnlockNachislenieIE() {
    logNotBuilt(*this, "GameController::UnlockNachislenieIE");
    // With no co_await before it, the body runs from the log call to its end without pausing, so
    // code that waits for this routine gets no delay from it. Any timed step added above needs its
    // own co_await.
    co_return;
}

platform::Routine GameController::AdsUnlockNachislenieIE() {
    logNotBuilt(*this, "GameController::AdsUnlockNachislenieIE");
    co_return;
}

platform::Routine GameController::UnlockVibroIE() {
    logNotBuilt(*this, "GameController::UnlockVibroIE");
    co_return;
}

void GameController::UnlockVoidNoThanks() { logNotBuilt(*this, "GameController::UnlockVoidNoThanks"); }

// ---- Shop screen -----------------------------------------------------------------------------------------

void GameController::ShopActive() { logNotBuilt(*this, "GameController::ShopActive"); }

void GameController::ShopClose() { logNotBuilt(*this, "GameController::ShopClose"); }

// The index is left unnamed as in the garment operations above, so 0, a negative number and a
// large one give the same single log call and select no category here.
void GameController::ShopCategoryChangeVoid(int /*index*/) {
    logNotBuilt(*this, "GameController::ShopCategoryChangeVoid");
}
