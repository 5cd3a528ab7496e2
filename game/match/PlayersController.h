#pragma once
// A home character: runs between its spots, throws as the human aims it, asks the opponent in front to
// dodge, dodges or lets the incoming throw go wide, is knocked out, walks off and gets up again.

#include "game/core/EngineKinds.h"
#include "platform/physics/Physics.h"

class Example;
class GameController;
class BallController;

class PlayersController : public platform::Component, public platform::EachPhysicsStep {
  public:
    PlayersController();

    Example* VibrSc = nullptr;

    BallController* BSSC = nullptr;
    GameController* GCSC = nullptr;
    platform::Transform* Zone = nullptr;                  // home anchor: reset position, facing after a dodge
    platform::Transform* TargetPlayerPos = nullptr;       // the movement target
    float SpeedConst = 0.0f;                              // the configured running step (scene value)
    float Speed = 0.0f;                                   // movement step per physics step; 0 stands
    bool ActiveBool = true;                               // still in play
    int Index = 0;                                        // slot 0..4
    std::vector<platform::Transform*> TargetPlayerPosBox; // entry 0 the home spot, 1..8 the run spots
    int TargetIndex = 0;                                  // last spot chosen: 0 home, 1..8 run spots
    platform::Animator* BodyAnim = nullptr;
    bool TargetBoolPS = false;                       // the human is aiming this character's throw
    platform::CapsuleVolume* BodyCollider = nullptr; // off while throwing or dodging
    std::string BallTag;                             // scene value; never read
    platform::ParticleEffect* PS_Hit = nullptr;
    platform::ParticleEffect* PS_Evaded = nullptr;
    platform::Transform* DisableZone1 = nullptr; // first exit point
    platform::Transform* DisableZone2 = nullptr; // second exit point, where it stays
    int DodgeChance = 0;                         // dodge draws are in [0, DodgeChance); at least 3

    platform::Transform* ParentTransform = nullptr;      // the aim root
    platform::MeshDisplay* MeshRendererPlayer = nullptr; // never read: the home outfit has its own lists
    int Rnd1 = 0;                                        // the three winning numbers of the dodge draw
    int Rnd2 = 0;
    int Rnd3 = 0;
    platform::GameObject* Ball = nullptr;
    bool ShootingBool = false; // pressed to throw, or the throw is unresolved

    platform::Transform* BallOtskokTransform = nullptr;       // the rebound marker of this level
    std::vector<platform::Transform*> BallOtskokTransformBox; // the candidate rebound markers
    platform::GameObject* FakeBall = nullptr; // the look-alike ball that bounces off at a knock-out
    platform::Body* FakeBallRB = nullptr;
    platform::MeshDisplay* BallMesh = nullptr; // the real ball's mesh
    platform::SphereVolume* BallCol = nullptr; // the real ball's main volume
    platform::Trail* BallTrail = nullptr;      // the real ball's trail
    platform::Trail* FailBallTrail = nullptr;  // the look-alike ball's trail

    // Called by other components.
    void Randomazer();
    void StartChoosePosition();
    void StopChoosePosition();
    void ThrowStart();
    void ThrowContinue();
    void Uklon();
    void Popadanie();
    void OgranichenieVoid();
    void DisableZone2Void();

    // Animation events of the character's clips.
    void ThrowZamah();
    void ThrowAnimVoid();
    void UklonAnimVoid();
    void ThrowEnd();
    void UklonText();
    void UklonKonec();
    void VibivanieEnd();
    void UhodAnim();
    void ResetPos();

    platform::Routine ChoosePositionIE();
    void onPhysicsStep(float step) override; // the movement step

    // ==== Own state and operations ================================================================
    // The game keeps these to this component: only its own operations (and the helpers they call in the
    // subsystem files) use them. They are public, as every field is, so that the scene builder can set
    // them up and tests can look.
    platform::Ray UklonRay;                   // the last dodge-request ray cast
    std::optional<platform::RayHit> UklonHit; // what it hit
    bool RayHitBool = false;                  // this throw's dodge request has been sent
    bool IsPlayChooseBool = false;            // the position routine is running
};
