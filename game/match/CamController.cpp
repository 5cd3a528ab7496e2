// The match camera glides every part toward the targets other components place: each covers the ease
// factor's fraction of its remaining distance per step, and the factor ramps up from 0 at every change.

#include "game/match/CamController.h"

#include "game/match/MoveTowards.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {
// Below these a part's step would be too small to see, so it stops.
constexpr float kDollyThreshold = 0.03f;
constexpr float kPlaceThreshold = 0.001f;
constexpr float kYawThreshold = 0.04f;
constexpr float kYawDamping = 2.5f;
} // namespace

void CamController::onPhysicsStep(float /*step*/) {
    if (SpeedKofValue < SpeedKof)
        SpeedKofValue += SpeedKofValueSpeed;
    else if (SpeedKofValue > SpeedKof)
        SpeedKofValue = SpeedKof;
    const float k = SpeedKofValue;

    platform::Transform& rig = transform();
    Speed = glm::distance(CameraTarget->position(), ControllerTarget->position()) * k;
    SpeedPerehod = glm::distance(rig.position(), CamPlayerPos->position()) * k;
    SpeedCentr = glm::distance(Centr->position(), CentrTarget->position()) * k;
    SpeedY = k * (Yzn - Y) / kYawDamping;
    Y += SpeedY;

    MainCamera->transform().lookAt(*Centr);
    if (Speed > kDollyThreshold)
        CameraTarget->setPosition(
            match::moveTowards(CameraTarget->position(), ControllerTarget->position(), Speed));
    if (SpeedPerehod > kPlaceThreshold)
        rig.setPosition(match::moveTowards(rig.position(), CamPlayerPos->position(), SpeedPerehod));
    // Only a growing yaw is applied; Y itself still follows Yzn either way.
    if (SpeedY > kYawThreshold)
        rig.setRotation(platform::rotationFromEulerDegrees(platform::Vec3(0.0f, Y, 0.0f)));
    if (SpeedCentr > kPlaceThreshold)
        Centr->setPosition(match::moveTowards(Centr->position(), CentrTarget->position(), SpeedCentr));
}
