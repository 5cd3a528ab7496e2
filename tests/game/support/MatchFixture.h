#pragma once
// Shared steps of the match tests: the real scene, a home holder ready to aim, and throws made with the
// pointer the way a player makes them (press, drag, release over the court).

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/support/GameFixture.h"

class MatchTest : public ::testing::Test {
  protected:
    GameFixture game;
    scene::Scene& s = game.scene();
    BallController& ball = *s.ball;
    GameController& gc = *s.game;

    // A started match in which every character stands still at its home anchor: nobody runs, so
    // scripted random values go to the draws under test and contacts are predictable. Stopping the
    // running arranges by hand what would otherwise need a lucky moment of play.
    void readyStanding() {
        startMatch();
        haltEveryone();
    }
    void haltEveryone() {
        for (EnemyController* e : s.enemies)
            halt(*e, e->TargetEnemyPos);
        for (PlayersController* p : s.players)
            halt(*p, p->TargetPlayerPos);
    }
    template <class C> static void halt(C& character, platform::Transform* target) {
        character.StopChoosePosition();
        character.Speed = 0.0f;
        character.TargetIndex = 0;
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right})
            character.BodyAnim->setBool(flag, false);
        character.BodyAnim->setFloat(animparams::Speed, 1.0f);
        placeCharacter(character, character.Zone->position(), target);
    }

    // The real start: the play button, then the 0.2 s before aiming works.
    void startMatch() {
        game.pressButton("PlayButton");
        game.advanceSeconds(0.25);
    }

    // A press and release in one frame: the throw flies at the last target point (straight ahead at first).
    void tap() {
        game.pressAt({540, 1500});
        game.releaseAt({540, 1500});
        game.advanceFrames(1);
    }

    // Press on the court ahead of the holder, drag so that the throw passes over `aim`, hold for `frames`
    // and release. The aim follows the drag mirrored: the target's sideways place in the aim root's frame
    // is minus the drag's sideways distance.
    void throwAt(platform::Vec3 aim, int frames = 20) {
        ThrowController& input = *ball.TCSC;
        const platform::Transform& root = *input.ParentTransform;
        const platform::Vec3 rootPos = root.position();
        // The press turns the aim root toward this court point before the target is placed.
        const platform::Quat facing =
            platform::rotationLookingAlong(platform::Vec3(0.0f, 0.82f, 23.0f) - rootPos);
        const platform::Vec3 side = facing * platform::kRight;
        const platform::Vec3 ahead0 = rootPos + facing * platform::Vec3(0.0f, 0.82f, 30.0f);
        const platform::Vec3 from = ball.transform().position();
        const auto cross = [](platform::Vec3 a, platform::Vec3 b) { return a.x * b.z - a.z * b.x; };
        const float t = -cross(ahead0 - from, aim - from) / cross(side, aim - from);
        const platform::Vec3 pressPoint = rootPos + facing * platform::Vec3(0.0f, 0.0f, 4.0f);
        const platform::Vec3 pressOnFloor{pressPoint.x, 0.0f, pressPoint.z};
        const platform::Vec3 dragOnFloor = pressOnFloor - side * t;
        game.pressOver(pressOnFloor);
        game.advanceFrames(1);
        // The aim reads the screen as the camera showed it at the press, however far it has risen since.
        const platform::Vec3 dragAt =
            platform::worldToScreenPoint(input.AimView, dragOnFloor, game.world().pointer().screenSize());
        for (int i = 0; i < frames; ++i) {
            game.dragTo({dragAt.x, dragAt.y});
            game.advanceFrames(1);
        }
        game.releaseAt({dragAt.x, dragAt.y});
        game.advanceFrames(1);
    }

    // Moves a character and everything that would pull it back (its movement target and home anchor).
    template <class C>
    static void placeCharacter(C& character, platform::Vec3 at, platform::Transform* target) {
        character.transform().setPosition(at);
        target->setPosition(at);
        character.Zone->setPosition(at);
    }
    void placeOpponent(int slot, platform::Vec3 at) {
        EnemyController& e = *s.enemies[static_cast<size_t>(slot)];
        placeCharacter(e, at, e.TargetEnemyPos);
    }
    void placeHome(int slot, platform::Vec3 at) {
        PlayersController& p = *s.players[static_cast<size_t>(slot)];
        placeCharacter(p, at, p.TargetPlayerPos);
    }

    // Runs frames until the throw clip's release event has freed the ball (at most two seconds).
    void waitForRelease() {
        for (int i = 0; i < 120 && ball.transform().parent() != nullptr; ++i)
            game.advanceFrames(1);
        ASSERT_EQ(ball.transform().parent(), nullptr) << "the ball was never released";
    }

    bool inHandOf(const platform::Transform* hand) const { return ball.transform().parent() == hand; }
    int activeOpponents() const {
        int n = 0;
        for (const EnemyController* e : s.enemies)
            n += e->ActiveBool ? 1 : 0;
        return n;
    }
};

// A dodge draw that the character's three winning numbers do not contain, and one that they do.
template <class C> int losingDraw(const C& c) {
    for (int d = 1; d < c.DodgeChance - 1; ++d)
        if (d != c.Rnd2) return d;
    return -1; // with three numbers in a range of three, every draw wins
}
template <class C> int winningDraw(const C&) { return 0; }
