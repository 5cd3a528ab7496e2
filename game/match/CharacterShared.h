#pragma once
// What the opponent and the home character do alike: running between spots, the level's dodge numbers,
// the dodge move, the knock-out with the look-alike ball, walking off and the boundary. Each team's own
// file keeps only what differs; the field names that differ are bridged by the accessors below.

#include <string_view>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/MoveTowards.h"
#include "game/match/PlayersController.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/render/Render.h"

namespace character {

// The two teams name the same fields differently.
inline platform::Transform* moveTarget(const EnemyController& c) { return c.TargetEnemyPos; }
inline platform::Transform* moveTarget(const PlayersController& c) { return c.TargetPlayerPos; }
inline const std::vector<platform::Transform*>& spots(const EnemyController& c) {
    return c.TargetEnemyPosBox;
}
inline const std::vector<platform::Transform*>& spots(const PlayersController& c) {
    return c.TargetPlayerPosBox;
}
inline float runStep(const EnemyController& c) { return c.SpeedZn; }
inline match::Side sideOf(const EnemyController&) { return match::Side::Opponents; }
inline match::Side sideOf(const PlayersController&) { return match::Side::Home; }
inline float runStep(const PlayersController& c) { return c.SpeedConst; }

// The run motion that each run spot selects, and whether it plays backwards.
struct RunLeg {
    bool Bok, Run45Left, Run45Right;
    float Speed;
};
inline constexpr RunLeg kRunLegs[9] = {
    {false, false, false, 1.0f}, // the home spot is never drawn as a run spot
    {false, false, true, 1.0f},   {false, false, false, 1.0f}, {false, true, false, 1.0f},
    {true, false, false, 1.0f},   {true, false, false, 1.0f},  {false, true, false, -1.0f},
    {false, false, false, -1.0f}, {false, false, true, -1.0f},
};

template <class C> void setRunFlags(C& c, bool bok, bool left, bool right) {
    c.BodyAnim->setBool(animparams::Bok, bok);
    c.BodyAnim->setBool(animparams::Run45Left, left);
    c.BodyAnim->setBool(animparams::Run45Right, right);
}

// The way home plays the motion backwards at the controller's own rate, whatever the outward leg used.
template <class C> void headHome(C& c) {
    c.TargetIndex = 0;
    moveTarget(c)->setPosition(spots(c)[0]->position());
    c.BodyAnim->setFloat(animparams::Speed, -c.BodyAnim->speed());
}

template <class C> void choosePositionStep(C& c) {
    if (c.TargetIndex != 0) {
        headHome(c);
        return;
    }
    c.TargetIndex = c.world().random().range(1, 9);
    moveTarget(c)->setPosition(spots(c)[static_cast<size_t>(c.TargetIndex)]->position());
    const RunLeg& leg = kRunLegs[c.TargetIndex];
    setRunFlags(c, leg.Bok, leg.Run45Left, leg.Run45Right);
    c.BodyAnim->setFloat(animparams::Speed, leg.Speed);
}

// Runs until stopped by name; each leg lasts until the next step, wherever the character got to.
template <class C> platform::Routine ChoosePositionIE(C& c) {
    for (;;) {
        choosePositionStep(c);
        co_await platform::Wait(c.world().random().range(0.9f, 1.4f));
    }
}

template <class C> void StartChoosePosition(C& c) {
    if (!c.IsPlayChooseBool) c.startRoutine(routines::character::ChoosePositionIE);
    c.IsPlayChooseBool = true;
}

template <class C> void StopChoosePosition(C& c) {
    c.stopRoutine(routines::character::ChoosePositionIE);
    c.IsPlayChooseBool = false;
}

// A fixed step per physics step, deliberately not scaled by time.
template <class C> void MovementStep(C& c) {
    platform::Transform& self = c.transform();
    self.setPosition(match::moveTowards(self.position(), moveTarget(c)->position(), c.Speed));
}

// Three distinct winning numbers inside the draw's range, so a dodge succeeds with 3 in DodgeChance.
template <class C> void Randomazer(C& c) {
    platform::Random& random = c.world().random();
    const int marker = random.range(0, static_cast<int>(c.BallOtskokTransformBox.size()));
    c.BallOtskokTransform = c.BallOtskokTransformBox[static_cast<size_t>(marker)];
    c.Rnd1 = 0;
    c.Rnd3 = c.DodgeChance - 1;
    // A range below 3 has no third number; the level data check refuses it before it gets here.
    if (c.DodgeChance < 3) {
        c.Rnd2 = c.Rnd1;
        return;
    }
    do {
        c.Rnd2 = random.range(0, c.DodgeChance);
    } while (c.Rnd2 == c.Rnd1 || c.Rnd2 == c.Rnd3);
}

template <class C> bool dodgeDrawWins(C& c) {
    const int d = c.world().random().range(0, c.DodgeChance);
    return d == c.Rnd1 || d == c.Rnd2 || d == c.Rnd3;
}

// The dodge itself: stop, face the ball and let it pass through the switched-off body.
template <class C> void dodgeMove(C& c) {
    c.transform().lookAt(c.Ball->transform());
    StopChoosePosition(c);
    c.Speed = 0.0f;
    setRunFlags(c, false, false, false);
    c.BodyAnim->setFloat(animparams::Speed, 1.0f);
    c.BodyCollider->setEnabled(false);
    if (c.world().random().range(0, 2) == 0)
        c.BodyAnim->setBool(animparams::UklonLeft, true);
    else
        c.BodyAnim->setBool(animparams::UklonRight, true);
}

// A dodge only counts as a save when the throw knocked nobody else out.
template <class C> void UklonText(C& c) {
    if (!c.BSSC->HitBool) {
        c.PS_Evaded->play();
        c.GCSC->Note(match::Happening::Dodge, sideOf(c), c.PS_Evaded->transform());
        c.VibrSc->SelectionVibration();
    }
    c.BodyAnim->setBool(animparams::UklonRight, false);
    c.BodyAnim->setBool(animparams::UklonLeft, false);
}

// The throw stops the character where it stands.
template <class C> void stopForThrow(C& c) {
    StopChoosePosition(c);
    c.Speed = 0.0f;
    setRunFlags(c, false, false, false);
    c.BodyAnim->setBool(animparams::ThrowBool, true);
}

// The real ball flies on unseen and untouchable; a look-alike bounces off the character instead.
// The rebound marker's coordinates are the force itself, not a point to fly to.
template <class C> void hideBallAndBounceFake(C& c) {
    c.BallTrail->setEmitting(false);
    c.FailBallTrail->clear();
    c.FailBallTrail->setEmitting(false);
    c.BallMesh->setEnabled(false);
    c.BallCol->setEnabled(false);

    c.FakeBallRB->setKinematic(true);
    c.FakeBall->transform().setPosition(c.Ball->transform().position());
    c.FakeBall->transform().setRotation(c.Ball->transform().rotation());
    c.FailBallTrail->setEmitting(true);
    c.FakeBall->setActive(true);
    c.FakeBallRB->setKinematic(false);
    c.FakeBallRB->addForce(c.BallOtskokTransform->position() * 100.0f);
}

template <class C> void fallDown(C& c) {
    c.PS_Hit->play();
    c.GCSC->Note(match::Happening::KnockOut, sideOf(c), c.PS_Hit->transform());
    StopChoosePosition(c);
    c.Speed = 0.0f;
    c.BodyAnim->setBool(animparams::Vibivanie, true);
    c.BodyAnim->setFloat(animparams::Speed, 2.0f);
}

template <class C> void VibivanieEnd(C& c) { c.BodyAnim->setFloat(animparams::Speed, 0.5f); }

// A reset running while the fall plays must not send the character off again.
template <class C> void UhodAnim(C& c) {
    if (c.GCSC->RestartBool) return;
    c.PS_Hit->stop();
    moveTarget(c)->setPosition(c.DisableZone1->position());
    c.BodyAnim->setFloat(animparams::Speed, 2.5f);
    c.Speed = runStep(c) * 1.5f;
    c.transform().lookAt(*c.DisableZone1);
}

template <class C> void DisableZone2Void(C& c) {
    moveTarget(c)->setPosition(c.DisableZone2->position());
    c.transform().lookAt(*c.DisableZone2);
}

// The routine is left running: its next step finds TargetIndex 0 and draws a fresh run spot.
template <class C> void OgranichenieVoid(C& c) {
    if (!c.ActiveBool) return;
    headHome(c);
}

} // namespace character
