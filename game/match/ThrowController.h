#pragma once
// A home character's aiming input: press to start the throw, drag to move the target point, release to
// throw at it.

#include "game/core/EngineKinds.h"
#include "platform/input/Pointer.h"

class Example;
class PlayersController;
class BallController;
class CamController;

class ThrowController : public platform::Component, public platform::EachFrame {
  public:
    ThrowController() = default;

    Example* VibrSc = nullptr;
    PlayersController* PCSC = nullptr; // the home character this input belongs to
    BallController* BCSC = nullptr;
    platform::ParticleEffect* ParSys = nullptr; // the aim effect, playing while the pointer is held
    platform::GameObject* Body = nullptr;       // turned every aiming frame to face the target point

    platform::Transform* TargetTransform = nullptr; // the aim target point; the ball's target on release

    // Not in the game's rules: the camera as it stood at the press. Every ray of the drag is cast through
    // it, so a still finger keeps a still aim while the camera glides (through the moving camera the aim
    // would wander by about a metre a second).
    platform::CameraView AimView;

    CamController* CamSC = nullptr;
    bool BlockedBool = false;                       // true: a new press is not taken
    platform::Transform* ParentTransform = nullptr; // the aim root, turned toward the court at every press
    platform::ParticleEffect* PS_Miss = nullptr;    // played when this holder's throw missed

    void onFrame(float dt) override;

    // ==== Own state and operations ================================================================
    // The game keeps these to this component: only its own operations (and the helpers they call in the
    // subsystem files) use them. They are public, as every field is, so that the scene builder can set
    // them up and tests can look.
    platform::Ray ray;                   // the last ray from the camera through the pointer
    std::optional<platform::RayHit> hit; // what that ray hit
    platform::Vec3 TargetPosition{0.0f}; // the last hit point, in this component's local frame
    bool TargetBool = false;             // the pointer is held: aiming is in progress
    void ChoiceTarget();
    void LineDrawer();
};
