// The ball: the release, the resolution one second later, the hand-off after a miss, the sideways
// offset of a failed dodge roll, and the second volume's pause after a hit.

#include "game/core/Routines.h"
#include "game/match/BallController.h"

#include "game/core/GameController.h"
#include "game/core/Slots.h"
#include "game/core/UI_Script.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/FireCharge.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/Render.h"

// The routines and animation events it offers, by name.
BallController::BallController() {
    registerRoutine(routines::ball::HitCheck, [this] { return HitCheck(); });
    registerRoutine(routines::ball::FakeColIe, [this] { return FakeColIe(); });
    registerRoutine(routines::ball::SmenaCameriIE, [this] { return SmenaCameriIE(); });
    registerRoutine(routines::ball::AimingIe, [this] { return AimingIe(); });
    registerRoutine(routines::ball::FireZaryadIe, [this] { return FireZaryadIe(); });
}

namespace {

// Held: no gravity, moved only with the hand, exactly at the hand's origin.
void placeInHand(BallController& ball) {
    ball.BallRigidbody->setUseGravity(false);
    ball.BallRigidbody->setKinematic(true);
    ball.HitBool = false;
    platform::Transform& self = ball.transform();
    self.setParent(ball.Hand);
    self.setLocalPosition(platform::Vec3(0.0f));
    self.setLocalRotation(platform::identityRotation());
}

// A character takes the facing of its Zone once the Zone has been turned.
template <class C> void faceWithZone(C& character, const platform::Transform& toward) {
    character.Zone->lookAt(toward);
    character.transform().setLocalRotation(character.Zone->localRotation());
}

match::Side sideOf(const BallController& ball) {
    return ball.Team == team::Player ? match::Side::Home : match::Side::Opponents;
}

void placeCamera(BallController& ball, size_t anchor) {
    ball.CMSC->CamPlayerPos->setPosition(ball.CameraPosBox[anchor]->position());
    ball.CMSC->CentrTarget->setPosition(ball.CentrPosBox[anchor]->position());
}

} // namespace

void BallController::ThrowVoid() {
    TR->setEmitting(true);
    platform::Transform& self = transform();
    self.lookAt(*BallTarget);
    BallRigidbody->setUseGravity(true);
    BallRigidbody->setKinematic(false);
    if (self.parent()) GCSC->Note(match::Happening::BallReleased, sideOf(*this), self);
    self.setParent(nullptr);
    // The thrower's own team-mates never count for a home throw, so they must not steer it either: the
    // wide fire volume glanced off anybody within 2 m of its way. An opponent throw meets them as always.
    world().physics().setLayersCollide(gameObject().layer(), HomeTeamLayer, Team != team::Player);
    // Nothing steers the ball afterwards: one push, then gravity alone.
    BallRigidbody->addForce(self.forward() * SpeedBall);
    HitCheckStart();
    if (FireShot) {
        UISC->FireZaryadReset();
        FireAnim->setBool(fireflags::FireOnBool, false);
        FireZaryadInt = -1;
    }
}

void BallController::HitCheckStart() { startRoutine(routines::ball::HitCheck); }

platform::Routine BallController::HitCheck() {
    co_await platform::Wait(1.0f);
    TR->clear();
    TR->setEmitting(false);
    if (!GCSC->WINBool && !GCSC->LoseBool) {
        if (HitBool) {
            // A hit: the thrower keeps the ball and throws again; the camera stays where it is.
            placeInHand(*this);
            if (Team == team::Player) {
                TCSC->BlockedBool = false;
                TCSC->PCSC->ShootingBool = false;
                fire::ChargeStep(*this);
            } else {
                ECSC->ShootingBool = false;
                AimingVoid();
            }
        } else {
            ChooseHand();
        }
    }
    // An accepted hit hid the ball and switched its volume off while it flew on.
    Mesh->setEnabled(true);
    Col->setEnabled(true);
    stopRoutine(routines::ball::HitCheck);
}

void BallController::ChooseHand() {
    platform::Random& random = world().random();
    if (Team == team::Player) {
        FireMissOff();
        TCSC->PCSC->ShootingBool = false;
        Team = std::string(team::Enemy);
        TCSC->PS_Miss->play();
        GCSC->Note(match::Happening::Miss, match::Side::Home, TCSC->PS_Miss->transform());
        VibrSc->SelectionVibration();

        Hand = nullptr;
        ECSC = nullptr;
        const std::optional<int> slot = slots::drawSlot(slots::presentHands(EnemyHands), random);
        if (!slot) return; // a side with nobody left has already ended the match
        const auto e = static_cast<size_t>(*slot);
        Hand = EnemyHands[e];
        ECSC = EnemyAliveSCbox[e];

        for (size_t i = 0; i < EnemyAliveSCbox.size(); ++i)
            if (EnemyAliveSCbox[i]->ActiveBool) faceWithZone(*EnemyAliveSCbox[i], *Enemy0Target[i]);
        for (PlayersController* watcher : PlayerAliveSCbox)
            if (watcher->ActiveBool) faceWithZone(*watcher, *ECSC->Zone);

        placeInHand(*this);
        CMSC->SpeedKofValue = 0.0f;
        // While the opponents hold the ball the camera stays at the first home anchor.
        placeCamera(*this, 0);
        AimingVoid();
        return;
    }

    fire::ChargeStep(*this);
    ECSC->ShootingBool = false;
    Hand = nullptr;
    Team = std::string(team::Player);
    ECSC->PS_Miss->play();
    GCSC->Note(match::Happening::Miss, match::Side::Opponents, ECSC->PS_Miss->transform());
    VibrSc->SelectionVibration();

    for (ThrowController* aiming : TCSCbox)
        aiming->setEnabled(false);
    const std::optional<int> slot = slots::drawSlot(slots::presentHands(PlayersHands), random);
    if (!slot) return;
    const auto a = static_cast<size_t>(*slot);
    Hand = PlayersHands[a];
    TCSC = TCSCbox[a];

    for (size_t i = 0; i < PlayerAliveSCbox.size(); ++i)
        if (PlayerAliveSCbox[i]->ActiveBool) faceWithZone(*PlayerAliveSCbox[i], *Player0Target[i]);
    for (EnemyController* watcher : EnemyAliveSCbox)
        if (watcher->ActiveBool) faceWithZone(*watcher, *PlayerAliveSCbox[a]->Zone);

    TCSC->setEnabled(true);
    placeInHand(*this);
    CMSC->SpeedKofValue = 0.0f;
    placeCamera(*this, a);
    // Anchor 0 is where the camera already stands, so slot 0 has no camera change to wait for.
    if (a != 0)
        startRoutine(routines::ball::SmenaCameriIE);
    else
        TCSC->BlockedBool = false;
}

platform::Routine BallController::SmenaCameriIE() {
    co_await platform::Wait(0.35f);
    TCSC->BlockedBool = false;
    stopRoutine(routines::ball::SmenaCameriIE);
}

// Only a throw still to be released flies at the shifted point.
void BallController::MissVoid() {
    BallTagetControll->setPosition(BallTarget->position());
    RandomXAccuracy = world().random().range(RandomXAccuracyMIN, RandomXAccuracyMAX);
    BallTagetControll->translate(platform::Vec3(RandomXAccuracy, 0.0f, 0.0f));
    BallTarget = BallTagetControll;
}

void BallController::FakeColIeVoid() { startRoutine(routines::ball::FakeColIe); }

platform::Routine BallController::FakeColIe() {
    co_await platform::Wait(0.5f);
    FakeCol->setEnabled(true);
    stopRoutine(routines::ball::FakeColIe);
}

// The ball does not judge a touch: the touched character does, by the ball's tag.
void BallController::onContactBegin(const platform::Contact& contact) {
    platform::GameObject* touched = contact.other;
    if (!touched) return;
    if (touched->compareTag(tags::Enemy)) {
        stopRoutine(routines::ball::FakeColIe);
        FakeCol->setEnabled(false);
        if (auto* opponent = touched->getComponent<EnemyController>()) opponent->Popadanie();
    } else if (touched->compareTag(tags::Player)) {
        stopRoutine(routines::ball::FakeColIe);
        FakeCol->setEnabled(false);
        if (auto* home = touched->getComponent<PlayersController>()) home->Popadanie();
    }
}
