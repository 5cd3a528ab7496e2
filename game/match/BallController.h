#pragma once
// The ball: who holds it, its release toward the target, the resolution one second later, the hand-off
// to the other side after a miss, the opponent's aiming, and the fire shot.

#include "game/core/EngineKinds.h"
#include "game/core/Names.h"

class UI_Script;
class Example;
class CamController;
class GameController;
class ThrowController;
class EnemyController;
class PlayersController;

class BallController : public platform::Component {
  public:
    BallController();

    UI_Script* UISC = nullptr; // the fire-charge bar's owner
    Example* VibrSc = nullptr;
    CamController* CMSC = nullptr;
    GameController* GCSC = nullptr;
    ThrowController* TCSC = nullptr;       // aiming input of the current (or last) home holder
    std::vector<ThrowController*> TCSCbox; // one per home slot
    bool HitBool = false;                  // a character accepted a hit; cleared in every hand
    platform::Transform* Hand = nullptr;   // the hand holding the ball; empty while a holder is drawn
    platform::Body* BallRigidbody = nullptr;
    std::string Team{team::Player};                  // side of the current or last holder
    std::vector<platform::Transform*> EnemyHands;    // per opponent slot; emptied at a knock-out
    std::vector<platform::Transform*> PlayersHands;  // per home slot; emptied at a knock-out
    std::vector<platform::Transform*> EnemyHandsBox; // the full lists, copied back at every field reset
    std::vector<platform::Transform*> PlayerHandsBox;

    EnemyController* ECSC = nullptr;                  // the current (or last) opponent holder
    std::vector<EnemyController*> EnemyAliveSCbox;    // every opponent, by slot; never changed
    std::vector<PlayersController*> PlayerAliveSCbox; // every home character, by slot; never changed
    std::vector<platform::Transform*> CameraPosBox; // camera anchor per home slot (0 also for the opponents)
    std::vector<platform::Transform*> CentrPosBox;  // look-at anchor per home slot (0 also for the opponents)
    platform::Transform* BallTarget = nullptr;      // the node the next throw flies at
    platform::Trail* TR = nullptr;
    platform::Transform* BallTagetControll = nullptr; // spare node for the offset target of MissVoid

    float RandomXAccuracyMIN = 0.0f; // bounds of that offset, set for every level
    float RandomXAccuracyMAX = 0.0f;
    std::vector<platform::Transform*>
        Player0Target;                              // per home slot: faced while the home side holds the ball
    std::vector<platform::Transform*> Enemy0Target; // per opponent slot: faced while the opponents hold it
    platform::MeshDisplay* Mesh = nullptr;
    platform::SphereVolume* Col = nullptr; // main volume: radius 0.5, 2 while a fire shot is armed
    bool FireShot = false;                 // a fire shot is armed
    platform::ParticleEffect* FireSystemLine = nullptr;
    platform::ParticleEffect* FireSystemFire = nullptr;
    platform::ParticleEffect* FireSystemShot = nullptr;
    platform::Animator* FireAnim = nullptr;    // "FireOnBool", "ZaryadBool"
    platform::SphereVolume* FakeCol = nullptr; // off from a touch of a character until 0.5 s after a hit
    int HomeTeamLayer = 0; // the home characters' collision layer: a home throw flies through it

    // Possession and flight.
    void ThrowVoid();
    void HitCheckStart();
    platform::Routine HitCheck();
    void MissVoid();
    void FakeColIeVoid();
    platform::Routine FakeColIe();
    platform::Routine SmenaCameriIE();
    void onContactBegin(const platform::Contact& contact) override;

    // Opponent's target choice.
    void AimingVoid();
    platform::Routine AimingIe();

    // Fire shot.
    void FireOn();
    platform::Routine FireZaryadIe();
    void FireOff();
    void FireMissOff();
    void FireWin();

    // ==== Own state and operations ================================================================
    // The game keeps these to this component: only its own operations (and the helpers they call in the
    // subsystem files) use them. They are public, as every field is, so that the scene builder can set
    // them up and tests can look.
    float SpeedBall = 3500.0f;    // throwing force
    float RandomXAccuracy = 0.0f; // the last sideways offset drawn
    int FireZaryadInt = 0;        // fire charge: 0..4 steps, 5 armed, -1 just thrown
    void ChooseHand();
};
