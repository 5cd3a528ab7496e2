#pragma once
// The match camera: glides its rig, dolly point and look-at point toward the targets other
// components place, with an ease factor that restarts at every camera change.

#include "game/core/EngineKinds.h"

class CamController : public platform::Component, public platform::EachPhysicsStep {
  public:
    CamController() = default;

    platform::GameObject* MainCamera = nullptr;      // turned every step to face Centr
    platform::Transform* CameraTarget = nullptr;     // the dolly point; glides toward ControllerTarget
    platform::Transform* ControllerTarget = nullptr; // where the dolly point should go
    platform::Transform* CamPlayerPos = nullptr;     // where the rig (this node) should stand
    float SpeedKof = 0.0f;                           // ceiling of the ease factor (scene value)
    float SpeedKofValue = 0.0f;                 // the current ease factor; set to 0 at every camera change
    float SpeedKofValueSpeed = 0.0f;            // growth of the ease factor per physics step (scene value)
    float Speed = 0.0f;                         // this step's movement limit of the dolly point
    float SpeedPerehod = 0.0f;                  // this step's movement limit of the rig
    float SpeedCentr = 0.0f;                    // this step's movement limit of the look-at point
    platform::Transform* Centr = nullptr;       // the point the camera looks at
    platform::Transform* CentrTarget = nullptr; // where the look-at point should go
    float Yzn = 0.0f;                           // the yaw the rig should reach, degrees
    float Y = 0.0f;                             // the rig's current yaw, degrees
    float SpeedY = 0.0f;                        // this step's yaw change

    void onPhysicsStep(float step) override;
};
