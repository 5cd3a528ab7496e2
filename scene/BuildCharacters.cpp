// The ten characters. Each is one object carrying its controller, its kinematic body, its body capsule
// (tag "Player" or "Enemy") and its animation controller, so contacts, trigger entries, rays and the clips'
// events all find the character on the object they touch. Its looks hang below a "Body" node that turns
// on its own; around it on the court stand its home anchor, its spots and its exit points.

#include <cmath>

#include "platform/animation/Animator.h"
#include "scene/BuildContext.h"
#include "scene/CourtLayout.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/RestingLitter.h"
#include "game/match/ThrowController.h"

namespace scene {

namespace {

using platform::EffectLook;
using platform::MeshShape;
using platform::Vec3;
using namespace layout;

// Run spots 1..8 in the character's own frame (x to its right, z ahead), each where the run its flags
// select carries it: 1 ahead-right (Run45Right), 2 ahead (no flag), 3 ahead-left (Run45Left), 4 and 5 to
// the sides (Bok), 6 back-right (Run45Left played backwards), 7 back (backwards), 8 back-left (Run45Right
// played backwards). Spot 0 is the home spot.
constexpr std::array<platform::Vec2, 9> kSpotOffsets = {platform::Vec2{0.0f, 0.0f},
                                                        {1.4f, 1.4f},
                                                        {0.0f, 2.0f},
                                                        {-1.4f, 1.4f},
                                                        {2.0f, 0.0f},
                                                        {-2.0f, 0.0f},
                                                        {1.4f, -1.4f},
                                                        {0.0f, -2.0f},
                                                        {-1.4f, -1.4f}};

// Rebound pushes of the look-alike ball (the marker's world position is the push): up, and back away from
// the thrower's side, a little to either side.
constexpr std::array<Vec3, 3> kReboundPushes = {Vec3{-1.0f, 3.0f, 2.0f}, Vec3{0.0f, 3.5f, 2.5f},
                                                Vec3{1.0f, 3.0f, 2.0f}};

} // namespace

platform::MeshDisplay& makeLooks(BuildContext& context, platform::GameObject& body,
                                 const platform::Material* skin, platform::GameObject* hand,
                                 Garments& garments) {
    platform::World& world = context.world;
    const GameController& game = *context.scene.game;
    const auto* first = game.WearMaterialBox1.at(0);
    const auto* second = game.WearMaterialBox2.at(0);
    const std::string prefix = body.name();
    auto& mesh = world.addComponent<platform::MeshDisplay>(
        body, MeshShape::Capsule, Vec3{2 * kBodyRadius, kBodyHeight, 2 * kBodyRadius}, skin);
    auto garment = [&](const char* part, MeshShape shape, Vec3 size, const platform::Material* material,
                       Vec3 at, platform::GameObject* parent) {
        return &makeMesh(world, prefix + part, parent, shape, size, material, at, false);
    };
    garments.shorts1 =
        garment("Shorts1", MeshShape::Box, {0.84f, 0.32f, 0.62f}, first, {0, -0.32f, 0}, &body);
    garments.shorts2 =
        garment("Shorts2", MeshShape::Box, {0.86f, 0.06f, 0.64f}, second, {0, -0.18f, 0}, &body);
    garments.shirt1 = garment("Shirt1", MeshShape::Box, {0.86f, 0.5f, 0.64f}, first, {0, 0.2f, 0}, &body);
    garments.shirt2 = garment("Shirt2", MeshShape::Box, {0.9f, 0.1f, 0.66f}, second, {0, 0.46f, 0}, &body);
    garments.shoes1 =
        garment("Shoes1", MeshShape::Box, {0.24f, 0.14f, 0.4f}, first, {-0.17f, -0.84f, 0.08f}, &body);
    garments.shoes2 =
        garment("Shoes2", MeshShape::Box, {0.24f, 0.14f, 0.4f}, second, {0.17f, -0.84f, 0.08f}, &body);
    garments.hat = garment("Hat", MeshShape::Cylinder, {0.62f, 0.2f, 0.62f}, first, {0, 0.98f, 0}, &body);
    garments.gloves =
        garment("Gloves", MeshShape::Box, {0.22f, 0.22f, 0.22f}, first, {0, 0, 0}, hand ? hand : &body);
    return mesh;
}

void addGarments(GameController& game,
                 std::vector<platform::MeshDisplay*> GameController::*GarmentMeshes::*list,
                 const Garments& garments) {
    const auto parts = garments.inWardrobeOrder();
    size_t part = 0;
    for (const WardrobeCategory& category : kWardrobe)
        for (const GarmentMeshes& meshes : category.garments())
            (game.*(meshes.*list)).push_back(parts.at(part++));
}

void addFigure(platform::World& world, platform::GameObject& character, platform::MeshDisplay& bodyMesh,
               platform::GameObject& hand) {
    const platform::AnimatorDefinition& clips = character.getComponent<platform::Animator>()->definition();
    platform::ThrowTimings timings;
    timings.windUp = clips.eventTime("Throw", animevents::character::ThrowZamah).value_or(timings.windUp);
    timings.release =
        clips.eventTime("Throw", animevents::character::ThrowAnimVoid).value_or(timings.release);
    world.addComponent<platform::CharacterFigure>(character, bodyMesh, hand.transform(), timings);
}

namespace {

// Everything one character needs, for either side; the side decides the names and where it faces.
struct Character {
    platform::GameObject* object = nullptr;
    platform::GameObject* body = nullptr;
    platform::GameObject* hand = nullptr;
    platform::MeshDisplay* mesh = nullptr;
    platform::Body* rigidBody = nullptr;
    platform::CapsuleVolume* capsule = nullptr;
    platform::Animator* animator = nullptr;
    platform::Transform* zone = nullptr;
    platform::Transform* movementTarget = nullptr;
    std::vector<platform::Transform*> spots;
    platform::Transform* exit1 = nullptr;
    platform::Transform* exit2 = nullptr;
    std::vector<platform::Transform*> reboundMarkers;
    platform::GameObject* fakeBall = nullptr;
    platform::Body* fakeBallBody = nullptr;
    platform::Trail* fakeBallTrail = nullptr;
    platform::ParticleEffect* hitEffect = nullptr;
    platform::ParticleEffect* evadedEffect = nullptr;
    platform::ParticleEffect* missEffect = nullptr;
    Garments garments{};
};

template <class Controller>
Character makeCharacter(BuildContext& context, Controller& controller, platform::GameObject& object,
                        bool home, size_t slot) {
    platform::World& world = context.world;
    const SceneData& data = context.data;
    const GameController& game = *context.scene.game;
    const std::string name = object.name();
    const Vec3 place = home ? homeSlot(slot) : opponentSlot(slot);
    // Each side faces the other half of the court.
    const platform::Quat facing =
        home ? platform::identityRotation() : platform::rotationFromEulerDegrees({0, 180, 0});
    const Vec3 right = facing * platform::kRight;
    const Vec3 ahead = facing * platform::kForward;
    const float side = place.x < 0.0f || (place.x == 0.0f && home) ? -1.0f : 1.0f;

    Character character;
    character.object = &object;
    object.setTag(std::string(home ? tags::Player : tags::Enemy));
    object.setLayer(data.layer(home ? "HomeCharacters" : "OpponentCharacters"));
    object.transform().setPosition(place);
    object.transform().setRotation(facing);
    character.rigidBody = &world.addComponent<platform::Body>(object);
    character.rigidBody->setKinematic(true);
    character.rigidBody->setUseGravity(false);
    character.capsule = &world.addComponent<platform::CapsuleVolume>(object);
    character.capsule->setRadius(kBodyRadius);
    character.capsule->setHeight(kBodyHeight);
    character.animator = &world.addComponent<platform::Animator>(
        object, data.sharedAnimator(home ? "HomeCharacter" : "OpponentCharacter"));

    character.body = &makeNode(world, name + "Body", &object);
    character.hand = &makeNode(world, name + "Hand", character.body, {0.35f, 0.45f, 0.45f});
    // The home team wears team colour 0 and the opponents colour 1 until the level build paints them.
    character.mesh = &makeLooks(context, *character.body, game.MaterialBox.at(home ? 0 : 1), character.hand,
                                character.garments);
    addFigure(world, object, *character.mesh, *character.hand);
    // A knock-out, a dodge and a miss are heard as well as seen.
    character.hitEffect = &makeEffect(world, name + "PS_Hit", &object, {0, 0.4f, 0}, {1, 0.3f, 0.2f, 1},
                                      EffectLook::Sparks, platform::SoundEffect::Hit);
    character.evadedEffect = &makeEffect(world, name + "PS_Evaded", &object, {0, 0.4f, 0}, {0.4f, 0.9f, 1, 1},
                                         EffectLook::Sparks, platform::SoundEffect::Dodge);
    character.missEffect = &makeEffect(world, name + "PS_Miss", &object, {0, 1.2f, 0}, {0.9f, 0.9f, 0.9f, 1},
                                       EffectLook::Sparks, platform::SoundEffect::Miss);

    platform::GameObject& zone = makePoint(world, name + "Zone", place);
    zone.transform().setRotation(facing);
    character.zone = &zone.transform();
    character.movementTarget = &makePoint(world, name + "TargetPos", place).transform();
    for (size_t k = 0; k < kSpotOffsets.size(); ++k) {
        const Vec3 spot = place + right * kSpotOffsets[k].x + ahead * kSpotOffsets[k].y;
        character.spots.push_back(&makePoint(world, indexed(name + "Spot", k), spot).transform());
    }
    character.exit1 =
        &makePoint(world, name + "DisableZone1", {side * kFirstExit, kBodyCentre, place.z}).transform();
    character.exit2 = &makePoint(world, name + "DisableZone2",
                                 {side * kFinalExitX, kBodyCentre, (home ? -1.0f : 1.0f) * kFinalExitZ})
                           .transform();
    for (size_t k = 0; k < kReboundPushes.size(); ++k) {
        // The look-alike ball bounces back toward the side it came from: away from the thrower.
        Vec3 push = kReboundPushes[k];
        if (home) push.z = -push.z;
        character.reboundMarkers.push_back(&makePoint(world, indexed(name + "Otskok", k), push).transform());
    }

    platform::GameObject& fake = makePoint(world, name + "FakeBall", place + Vec3{0, 2, 0});
    fake.setLayer(data.layer("Ball"));
    fake.setActive(false); // shown at a knock-out, when it bounces off this character
    character.fakeBall = &fake;
    character.fakeBallBody = &world.addComponent<platform::Body>(fake);
    character.fakeBallBody->setMass(data.tuning.fakeBallMass);
    character.fakeBallBody->setKinematic(true);
    world.addComponent<platform::SphereVolume>(fake).setRadius(0.5f);
    world.addComponent<platform::MeshDisplay>(fake, MeshShape::Sphere, Vec3{1.0f},
                                              game.StaiumColor2Box.at(0));
    character.fakeBallTrail = &world.addComponent<platform::Trail>(fake);
    character.fakeBallTrail->setEmitting(false);
    world.addComponent<RestingLitter>(fake, *character.fakeBallBody);

    controller.Index = static_cast<int>(slot);
    controller.ActiveBool = true;
    controller.BallTag = std::string(tags::Ball);
    controller.DodgeChance = data.levels.ChanseDodgeIntBox.at(1);
    return character;
}

template <class Controller>
void wireCommon(Controller& controller, const Character& character, Scene& scene) {
    controller.VibrSc = scene.vibration;
    controller.GCSC = scene.game;
    controller.Zone = character.zone;
    controller.BodyAnim = character.animator;
    controller.DisableZone1 = character.exit1;
    controller.DisableZone2 = character.exit2;
    controller.BodyCollider = character.capsule;
    controller.PS_Hit = character.hitEffect;
    controller.PS_Evaded = character.evadedEffect;
    controller.BallOtskokTransformBox = character.reboundMarkers;
    controller.BallOtskokTransform = character.reboundMarkers.front();
    controller.FakeBall = character.fakeBall;
    controller.FakeBallRB = character.fakeBallBody;
    controller.FailBallTrail = character.fakeBallTrail;
}

void buildOpponent(BuildContext& context, size_t slot, platform::Transform*& hand) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& object = makeNode(world, "Enemy" + std::to_string(slot), nullptr);
    auto& enemy = world.addComponent<EnemyController>(object);
    const Character character = makeCharacter(context, enemy, object, false, slot);
    wireCommon(enemy, character, context.scene);
    enemy.TargetEnemyPos = character.movementTarget;
    enemy.TargetEnemyPosBox = character.spots;
    enemy.SpeedZn = context.data.tuning.SpeedZn;
    enemy.Hand = &character.hand->transform();
    enemy.PS_Miss = character.missEffect;
    enemy.MeshRendererEnemy = character.mesh;
    hand = enemy.Hand;
    context.scene.enemies[slot] = &enemy;
    game.EnemySCbox.push_back(&enemy);
    game.StatsPlayersOff.push_back(character.mesh);
    addGarments(game, &GarmentMeshes::enemy, character.garments);
}

struct HomeParts {
    platform::Transform* hand = nullptr;
    platform::GameObject* body = nullptr;
    platform::ParticleEffect* missEffect = nullptr;
};

HomeParts buildHome(BuildContext& context, size_t slot) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& object = makeNode(world, "Player" + std::to_string(slot), nullptr);
    auto& player = world.addComponent<PlayersController>(object);
    const Character character = makeCharacter(context, player, object, true, slot);
    wireCommon(player, character, context.scene);
    player.TargetPlayerPos = character.movementTarget;
    player.TargetPlayerPosBox = character.spots;
    player.SpeedConst = context.data.tuning.SpeedConst;
    player.MeshRendererPlayer = character.mesh;
    context.scene.players[slot] = &player;
    game.PCSCbox.push_back(&player);
    game.PlayerSkinMesh.push_back(character.mesh);
    game.StatsPlayersOff.push_back(character.mesh);
    addGarments(game, &GarmentMeshes::court, character.garments);
    return {&character.hand->transform(), character.body, character.missEffect};
}

// The home aiming input lives on its own anchor under the character's aim root; the aim root faces the
// court at every press and carries the target point 30 m ahead, so a drag moves the target sideways across
// the opponents' half, mirrored.
ThrowController& buildAiming(BuildContext& context, size_t slot, const HomeParts& parts) {
    platform::World& world = context.world;
    PlayersController& player = *context.scene.players[slot];
    const std::string name = player.gameObject().name();
    platform::GameObject& root = makeNode(world, name + "ParentTransform", &player.gameObject());
    root.transform().lookAt(Vec3{0.0f, 0.82f, 23.0f});
    platform::GameObject& anchor = makeNode(world, name + "Aim", &root, {0.0f, 0.846f, 0.0f});
    platform::GameObject& target = makeNode(world, name + "TargetTransform", &root, {0.0f, 0.82f, 30.0f});
    auto& aiming = world.addComponent<ThrowController>(anchor);
    // Nobody aims before the game is loaded and a match started; the field reset switches slot 0's input on.
    aiming.setEnabled(false);
    aiming.BlockedBool = true;
    aiming.ParSys =
        &makeEffect(world, name + "ParSys", &anchor, {0, 0, 0}, {1, 1, 0.4f, 1}, EffectLook::Sparks);
    aiming.PS_Miss = parts.missEffect;
    aiming.Body = parts.body;
    aiming.TargetTransform = &target.transform();
    aiming.ParentTransform = &root.transform();
    aiming.PCSC = &player;
    aiming.VibrSc = context.scene.vibration;
    player.ParentTransform = &root.transform();
    context.scene.throwers[slot] = &aiming;
    return aiming;
}

} // namespace

void buildCharacters(BuildContext& context) {
    for (size_t slot = 0; slot < kTeamSize; ++slot)
        buildOpponent(context, slot, context.enemyHands[slot]);
    std::array<HomeParts, kTeamSize> home;
    for (size_t slot = 0; slot < kTeamSize; ++slot) {
        home[slot] = buildHome(context, slot);
        context.playerHands[slot] = home[slot].hand;
    }
    for (size_t slot = 0; slot < kTeamSize; ++slot)
        buildAiming(context, slot, home[slot]);
}

} // namespace scene
