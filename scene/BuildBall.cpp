// The ball: a dynamic body with its two volumes, its look, its trail, the fire effects and the fire
// animation, starting in home slot 0's hand. The ball holds every list by slot that possession needs.

#include "scene/BuildContext.h"
#include "scene/CourtLayout.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/OgranichenieScript.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"

namespace scene {

namespace {

using platform::Vec3;
using namespace layout;

// Builds the one ball object and links it both ways: the ball gets pointers to the hands, throwers
// and characters, and those get pointers back to it. Everything it reads from the context must
// already stand there: the game, both sides' characters and hands, the throwers and the
// boundaries. giveBall copies Mesh, Col and TR out of the ball, so it may run only once these are
// set. The camera fields are left to buildCameraRig, which runs later and reaches the ball through
// scene.ball.
template <class Controller>
void giveBall(Controller& character, BallController& ball, platform::GameObject& object) {
    character.BSSC = &ball;
    character.Ball = &object;
    character.BallMesh = ball.Mesh;
    character.BallCol = ball.Col;
    character.BallTrail = ball.TR;
}

} // namespace

void buildBall(BuildContext& context) {
    platform::World& world = context.world;
    const SceneData& data = context.data;
    Scene& scene = context.scene;
    GameController& game = *scene.game;

    platform::GameObject& object = makeNode(world, "Ball", nullptr);
    object.setTag(std::string(tags::Ball));
    object.setLayer(data.layer("Ball"));
    auto& ball = world.addComponent<BallController>(object);
    scene.ball = &ball;
    ball.BallRigidbody = &world.addComponent<platform::Body>(object);
    ball.BallRigidbody->setMass(data.tuning.ballMass);
    ball.BallRigidbody->setKinematic(true); // held, until the first throw
    ball.BallRigidbody->setUseGravity(false);
    ball.Col = &world.addComponent<platform::SphereVolume>(object);
    // Half the mesh size of 1 below, so contacts happen at the visible surface; change the two
    // together.
    ball.Col->setRadius(0.5f);
    // The second volume is smaller: it keeps the ball on the floor while the main one is off after a hit.
    ball.FakeCol = &world.addComponent<platform::SphereVolume>(object);
    ball.FakeCol->setRadius(0.25f);
    ball.HomeTeamLayer = data.layer("HomeCharacters");
    // Both volumes get the same surface, so the bounce keeps its character when the main one is
    // switched off.
    for (platform::SphereVolume* volume : {ball.Col, ball.FakeCol}) {
        volume->setBounciness(data.tuning.ballSurface.bounciness);
        volume->setFriction(data.tuning.ballSurface.friction);
    }
    const auto* leather = context.assets.material("Ball", {0.95f, 0.25f, 0.2f, 1.0f});
    ball.Mesh =
        &world.addComponent<platform::MeshDisplay>(object, platform::MeshShape::Sphere, Vec3{1.0f}, leather);
    ball.TR = &world.addComponent<platform::Trail>(object);
    ball.TR->setEmitting(false);
    using platform::EffectLook;
    // The effects are children of the ball and travel with it; this one sits 0.5 behind the
    // centre, at the ball's surface.
    ball.FireSystemLine =
        &makeEffect(world, "FireSystemLine", &object, {0, 0, -0.5f}, {1, 0.5f, 0.1f, 1}, EffectLook::Fire);
    ball.FireSystemFire =
        &makeEffect(world, "FireSystemFire", &object, {0, 0, 0}, {1, 0.3f, 0.05f, 1}, EffectLook::Fire);
    ball.FireSystemShot =
        &makeEffect(world, "FireSystemShot", &object, {0, 0, 0}, {1, 0.85f, 0.3f, 1}, EffectLook::Fire);
    platform::GameObject& fire = makeNode(world, "FireAnim", &object);
    ball.FireAnim = &world.addComponent<platform::Animator>(fire, data.sharedAnimator("FireAnim"));
    game.BallMesh = ball.Mesh;

    ball.UISC = scene.ui;
    ball.VibrSc = scene.vibration;
    ball.GCSC = &game;
    // All these lists are filled in one pass, so the same index means the same slot in each of
    // them.
    for (size_t slot = 0; slot < kTeamSize; ++slot) {
        ball.PlayersHands.push_back(context.playerHands[slot]);
        ball.EnemyHands.push_back(context.enemyHands[slot]);
        ball.TCSCbox.push_back(scene.throwers[slot]);
        ball.PlayerAliveSCbox.push_back(scene.players[slot]);
        ball.EnemyAliveSCbox.push_back(scene.enemies[slot]);
        // Each side faces straight ahead across the court while it holds the ball.
        const Vec3 home = homeSlot(slot);
        const Vec3 away = opponentSlot(slot);
        // Home faces +z and the opponents -z, hence plus and minus 10; x is kept so the view runs
        // straight. A home slot at z = -8 would look at z = 2.
        ball.Player0Target.push_back(
            &makePoint(world, indexed("Player0Target", slot), {home.x, kBodyCentre, home.z + 10.0f})
                 .transform());
        ball.Enemy0Target.push_back(
            &makePoint(world, indexed("Enemy0Target", slot), {away.x, kBodyCentre, away.z - 10.0f})
                 .transform());
    }
    // Taken after the loop, since copies made earlier would miss slots.
    ball.PlayerHandsBox = ball.PlayersHands;
    ball.EnemyHandsBox = ball.EnemyHands;
    ball.TCSC = scene.throwers[0];
    ball.ECSC = scene.enemies[0];
    ball.Hand = ball.PlayersHands[0];
    // TargetTransform is set by buildAiming, so the throwers must be complete by now.
    ball.BallTarget = scene.throwers[0]->TargetTransform;
    ball.BallTagetControll = &makePoint(world, "BallTagetControll", {0, kBodyCentre, 0}).transform();
    // Starts from entry 1 of the level tables, as DodgeChance does in makeCharacter.
    ball.RandomXAccuracyMIN = data.levels.RandomXAccuracyMINbox.at(1);
    ball.RandomXAccuracyMAX = data.levels.RandomXAccuracyMAXbox.at(1);
    // Hanging below the hand, the kinematic ball is carried along with its effects.
    object.transform().setParent(ball.Hand, false);

    // Every character of both sides gets the ball, not just the current holder.
    for (size_t slot = 0; slot < kTeamSize; ++slot) {
        giveBall(*scene.players[slot], ball, object);
        giveBall(*scene.enemies[slot], ball, object);
        scene.throwers[slot]->BCSC = &ball;
    }
    for (OgranichenieScript* boundary : scene.boundaries)
        boundary->BCSC = &ball;
    game.BCSC = &ball;
}

} // namespace scene
