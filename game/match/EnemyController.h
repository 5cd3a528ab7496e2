#pragma once
// An opponent character: runs between its spots, throws through its animation events, dodges by the
// dodge draw, is knocked out by a home throw, walks off and gets up again for the next game.

#include "game/core/EngineKinds.h"

class Example;
class GameController;
class BallController;

class EnemyController : public platform::Component, public platform::EachPhysicsStep {
  public:
    EnemyController();

    Example* VibrSc = nullptr;
    GameController* GCSC = nullptr;
    BallController* BSSC = nullptr;
    platform::Transform* Zone = nullptr;           // home anchor: reset position, facing after a throw
    platform::Transform* TargetEnemyPos = nullptr; // the movement target
    float Speed = 0.0f;                            // movement step per physics step; 0 stands
    float SpeedZn = 0.0f;                          // the configured running step (scene value)
    int Index = 0;                                 // slot 0..4
    bool ActiveBool = true;                        // still in play
    platform::Transform* Hand = nullptr;
    int TargetIndex = 0;                                 // last spot chosen: 0 home, 1..8 run spots
    std::vector<platform::Transform*> TargetEnemyPosBox; // entry 0 the home spot, 1..8 the run spots
    platform::Animator* BodyAnim = nullptr;
    platform::Transform* DisableZone1 = nullptr;     // first exit point
    platform::Transform* DisableZone2 = nullptr;     // second exit point, where it stays
    platform::CapsuleVolume* BodyCollider = nullptr; // off while throwing or dodging
    std::string BallTag;                             // scene value; never read
    platform::ParticleEffect* PS_Hit = nullptr;
    platform::ParticleEffect* PS_Miss = nullptr;
    platform::ParticleEffect* PS_Evaded = nullptr;
    int DodgeChance = 0; // dodge draws are in [0, DodgeChance); at least 3
    platform::MeshDisplay* MeshRendererEnemy = nullptr;
    int Rnd1 = 0; // the three winning numbers of the dodge draw
    int Rnd2 = 0;
    int Rnd3 = 0;
    platform::GameObject* Ball = nullptr;
    bool ShootingBool = false; // holds the ball for a throw, or the throw is unresolved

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
    void Uklon();
    void Popadanie();
    void OgranichenieVoid();
    void DisableZone2Void();

    // Animation events of the character's clips.
    void ThrowStartAnim();
    void ThrowZamah();
    void UklonAnimVoid();
    void ThrowAnimVoid();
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
    bool IsPlayChooseBool = false; // the position routine is running
};
