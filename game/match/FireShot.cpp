// The fire shot: the charge counter and arming on the ball, and the charge bar of the interface.

#include <algorithm>

#include "game/core/GameController.h"
#include "game/core/Routines.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "game/match/FireCharge.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {
constexpr int kArmedCharge = 5;
constexpr float kNormalRadius = 0.5f;
constexpr float kFireRadius = 2.0f;
} // namespace

void fire::ChargeStep(BallController& ball) {
    ball.FireZaryadInt += 1;
    if (ball.FireZaryadInt < 1) return;
    ball.UISC->FireZaryad();
    if (ball.FireZaryadInt >= kArmedCharge)
        ball.FireOn();
    else
        ball.startRoutine(routines::ball::FireZaryadIe);
}

void BallController::FireOn() {
    FireAnim->setBool(fireflags::FireOnBool, true);
    Col->setRadius(kFireRadius);
    FireSystemFire->clear();
    FireSystemLine->clear();
    FireShot = true;
    FireSystemFire->play();
    FireSystemLine->play();
    UISC->VibrSc->HeavyVibration();
}

platform::Routine BallController::FireZaryadIe() {
    FireAnim->setBool(fireflags::ZaryadBool, true);
    co_await platform::Wait(0.05f);
    FireAnim->setBool(fireflags::ZaryadBool, false);
    stopRoutine(routines::ball::FireZaryadIe);
}

// A fire shot that hit stops dead where it hit.
void BallController::FireOff() {
    if (!FireShot) return;
    Col->setRadius(kNormalRadius);
    BallRigidbody->setKinematic(true);
    FireSystemFire->stop();
    FireSystemLine->stop();
    FireSystemShot->play();
    FireShot = false;
    GCSC->Note(match::Happening::FireShotHit, match::Side::Home, transform());
}

void BallController::FireMissOff() {
    if (FireShot) GCSC->Note(match::Happening::FireShotMissed, match::Side::Home, transform());
    Col->setRadius(kNormalRadius);
    FireSystemFire->stop();
    FireSystemLine->stop();
    FireShot = false;
}

// The charge carries into the next game, but a spent fire shot's -1 does not.
void BallController::FireWin() {
    Col->setRadius(kNormalRadius);
    if (FireZaryadInt == -1) FireZaryadInt = 0;
}

void UI_Script::FireZaryad() { FireIndicatorZn += 0.2f; }

void UI_Script::FireZaryadReset() { FireIndicatorZn = 0.0f; }

// Five steps of 0.2 add up to a hair off 1 in floats.
bool UI_Script::FireBarFull() const {
    return FireIndicator->gameObject().activeInHierarchy() && FireIndicatorZnLive >= 0.999f;
}

// The shown fill follows its target at a steady rate and never overshoots it.
void UI_Script::onFrame(float dt) {
    const float step = SpeedFairIndicator * dt;
    if (FireIndicatorZnLive < FireIndicatorZn)
        FireIndicatorZnLive = std::min(FireIndicatorZnLive + step, FireIndicatorZn);
    else if (FireIndicatorZnLive > FireIndicatorZn)
        FireIndicatorZnLive = std::max(FireIndicatorZnLive - step, FireIndicatorZn);
    FireIndicator->setFillAmount(FireIndicatorZnLive);
    RequestGlyphs();
}
