// The camera rig. The rig (CamController's node) glides toward CamPlayerPos and yaws; below it the dolly
// point CameraTarget glides toward ControllerTarget, and the camera hangs behind and above the dolly point,
// always turned toward Centr, which glides toward CentrTarget. One camera and look-at anchor per home
// slot stand behind the team, off anchor 0 toward that slot.

#include "scene/BuildContext.h"
#include "scene/CourtLayout.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/ThrowController.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace scene {

using platform::Vec3;
using namespace layout;

void buildCameraRig(BuildContext& context) {
    platform::World& world = context.world;
    const SceneData& data = context.data;
    Scene& scene = context.scene;
    GameController& game = *scene.game;
    BallController& ball = *scene.ball;

    for (size_t slot = 0; slot < kTeamSize; ++slot) {
        const Vec3 home = homeSlot(slot);
        const Vec3 shift{home.x * kCameraFollowsSideways, 0.0f,
                         (home.z - homeSlot(0).z) * kCameraFollowsBack};
        ball.CameraPosBox.push_back(
            &makePoint(world, indexed("CameraPosBox", slot), kCameraAnchor0 + shift).transform());
        ball.CentrPosBox.push_back(
            &makePoint(world, indexed("CentrPosBox", slot), kCentre0 + shift).transform());
    }

    platform::GameObject& rig = makePoint(world, "CamController", kCameraAnchor0);
    auto& camera = world.addComponent<CamController>(rig);
    scene.camera = &camera;
    camera.SpeedKof = data.tuning.SpeedKof;
    camera.SpeedKofValueSpeed = data.tuning.SpeedKofValueSpeed;
    camera.CamPlayerPos = &makePoint(world, "CamPlayerPos", kCameraAnchor0).transform();
    camera.CentrTarget = &makePoint(world, "CentrTarget", kCentre0).transform();
    camera.Centr = &makePoint(world, "Centr", kCentre0).transform();
    // The menu starts with the dolly point raised, as the field reset leaves it.
    camera.ControllerTarget = &makeNode(world, "ControllerTarget", &rig, kDollyRaised).transform();
    platform::GameObject& dolly = makeNode(world, "CameraTarget", &rig, kDollyRaised);
    camera.CameraTarget = &dolly.transform();
    platform::GameObject& lens = makeNode(world, "MainCamera", &dolly, kCameraOffset);
    scene.mainCamera = &world.addComponent<platform::Camera>(lens);
    scene.mainCamera->setFieldOfViewDegrees(data.tuning.cameraFieldOfView);
    // A phone taller than the reference canvas sees the court framed as on the reference, with more floor
    // and stands above and below, just as the interface keeps to the edges of a taller canvas.
    const platform::Vec2 reference = platform::Canvas::kReferenceSize;
    scene.mainCamera->setFullWidthAspect(reference.x / reference.y);
    lens.transform().lookAt(*camera.Centr);
    camera.MainCamera = &lens;

    // After a win the rig stands at the winner and turns round, and the dolly point's goal is this point of
    // the rig: it rides on the rig, so the framing is the same whichever anchor the rig came from. Once
    // turned, the camera stands some 6 m above and 13 m in front of the winner, far enough back that the
    // celebrating team fits between the result texts and the buttons, with the fireworks above it in view.
    const Vec3 winnerView{0.0f, 6.0f, 13.0f};
    const Vec3 winGoal{0.0f, winnerView.y - kCameraOffset.y, -kCameraOffset.z - winnerView.z};
    game.WinTarget = &makeNode(world, "WinTarget", &rig, winGoal).transform();

    game.CMSC = &camera;
    ball.CMSC = &camera;
    for (ThrowController* aiming : scene.throwers)
        aiming->CamSC = &camera;
}

} // namespace scene
