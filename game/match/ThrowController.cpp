// The human's aim: press to start the holder's throw, drag to move the target point sideways, release
// to hand the point to the ball and let the throw go on.

#include "game/match/ThrowController.h"

#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/PlayersController.h"
#include "game/menus/Example.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"

namespace {

const platform::Vec3 kAimRootFacing{0.0f, 0.82f, 23.0f};
constexpr float kTargetHeight = 0.82f;
constexpr float kTargetDepth = 30.0f;
const platform::Vec3 kAnchorRest{0.0f, 0.846f, 0.0f};
const platform::Vec3 kCameraWhileAiming{0.0f, 15.0f, 0.0f};
const platform::Vec3 kCameraAfterRelease{0.0f, 0.0f, 0.0f};

} // namespace

// The press is taken before the drag, so the frame of the press already places the target point.
void ThrowController::onFrame(float /*dt*/) {
    if (!BlockedBool) ChoiceTarget();
    if (TargetBool) LineDrawer();
}

void ThrowController::ChoiceTarget() {
    const platform::Pointer& pointer = world().pointer();
    if (pointer.wentDown()) {
        VibrSc->SelectionVibration();
        PCSC->ShootingBool = true;
        ParentTransform->lookAt(kAimRootFacing);
        TargetBool = true;
        PCSC->TargetBoolPS = true;
        AimView = platform::viewOf(*CamSC->MainCamera->getComponent<platform::Camera>());
        ray = platform::screenPointToRay(AimView, pointer.position(), pointer.screenSize());
        ParSys->play();
        hit = world().physics().raycast(ray);
        if (hit) {
            TargetPosition = transform().inverseTransformPoint(hit->point);
            transform().setLocalPosition(TargetPosition);
        }
        CamSC->SpeedKofValue = 0.0f;
        CamSC->ControllerTarget->setLocalPosition(kCameraWhileAiming);
        PCSC->ThrowStart();
    }
    // A press and a release in one frame are both taken: a tap throws at the last target point.
    if (pointer.wentUp() && TargetBool) {
        VibrSc->SelectionVibration();
        TargetBool = false;
        PCSC->TargetBoolPS = false;
        BlockedBool = true;
        BCSC->BallTarget = TargetTransform;
        ParSys->stop();
        ParSys->clear();
        CamSC->SpeedKofValue = 0.0f;
        CamSC->ControllerTarget->setLocalPosition(kCameraAfterRelease);
        PCSC->ThrowContinue();
        transform().setLocalPosition(kAnchorRest);
    }
}

// The anchor sits where the press hit, so the target's sideways place is the drag mirrored. The ray
// goes through the camera as it stood at the press, so only the finger moves the aim.
void ThrowController::LineDrawer() {
    const platform::Pointer& pointer = world().pointer();
    ray = platform::screenPointToRay(AimView, pointer.position(), pointer.screenSize());
    hit = world().physics().raycast(ray);
    if (!hit) return;
    TargetPosition = transform().inverseTransformPoint(hit->point);
    TargetTransform->setLocalPosition(platform::Vec3(-TargetPosition.x, kTargetHeight, kTargetDepth));
    Body->transform().lookAt(*TargetTransform);
}
