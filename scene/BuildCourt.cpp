// The court: the floor the aiming ray lands on, the stadium in its three recolourable parts, the
// boundary and exit trigger zones, and the fireworks of a won match.

#include "scene/BuildContext.h"
#include "scene/CourtLayout.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/match/DisableZoneController.h"
#include "game/match/OgranichenieScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace scene {

namespace {

using platform::MeshShape;
using platform::Vec3;
using namespace layout;

// Lays out the fixed surroundings of a match and leaves pointers to them in the game and the
// scene. buildCourt makes the floor, hangs the stadium meshes below the court node, and has
// trigger boxes placed by world position along the lines and at the exits. The game must already
// hold a first material in each of the three stadium colour boxes. The boundaries collected here
// are later given the ball by buildBall, so the court has to come first. The origin is the middle
// of the court at floor height, with z running toward the opponents' end.
platform::GameObject& makeTriggerBox(BuildContext& context, std::string name, int layer, Vec3 centre,
                                     Vec3 size) {
    platform::GameObject& zone = makePoint(context.world, std::move(name), centre);
    zone.setLayer(layer);
    auto& volume = context.world.addComponent<platform::BoxVolume>(zone);
    volume.setSize(size);
    volume.setTrigger(true);
    return zone;
}

// The side stands reach from x = 14 to 18 and the end stand is 36 wide, so it spans their outer
// faces. The home end gets no stand, as the camera looks in from there.
void buildStadium(BuildContext& context, platform::GameObject& court) {
    GameController& game = *context.scene.game;
    platform::World& world = context.world;
    const auto* stands = game.StaiumColor1Box.at(0);
    const auto* banners = game.StaiumColor2Box.at(0);
    const auto* floor = game.StaiumColor3Box.at(0);
    // Stands around the court, banners along their top, and the playing surface itself.
    game.StaiumColor1 = {
        &makeMesh(world, "StaiumColor1[0]", &court, MeshShape::Box, {4, 6, 40}, stands, {-16, 3, 0}),
        &makeMesh(world, "StaiumColor1[1]", &court, MeshShape::Box, {4, 6, 40}, stands, {16, 3, 0}),
        &makeMesh(world, "StaiumColor1[2]", &court, MeshShape::Box, {36, 8, 4}, stands, {0, 4, 23}),
    };
    // Each banner rests on its stand: the side ones are centred at 6.6 and 1.2 high, so they start
    // at 6, the top of a stand. They hang just in front of the inner face (13.65 to 13.95 against
    // 14), so moving a stand means moving its banner.
    game.StaiumColor2 = {
        &makeMesh(world, "StaiumColor2[0]", &court, MeshShape::Box, {0.3f, 1.2f, 40}, banners,
                  {-13.8f, 6.6f, 0}),
        &makeMesh(world, "StaiumColor2[1]", &court, MeshShape::Box, {0.3f, 1.2f, 40}, banners,
                  {13.8f, 6.6f, 0}),
        &makeMesh(world, "StaiumColor2[2]", &court, MeshShape::Box, {36, 1.2f, 0.3f}, banners,
                  {0, 8.6f, 20.8f}),
    };
    // The surface lies 0.01 above the floor volume's top, and the halfway line rises from there to
    // 0.03, so that the line is not hidden by the surface.
    game.StaiumColor3 = {
        &makeMesh(world, "StaiumColor3[0]", &court, MeshShape::Plane, {2 * kSideLine, 0, 2 * kBackLine},
                  floor, {0, 0.01f, 0}),
        &makeMesh(world, "StaiumColor3[1]", &court, MeshShape::Box, {2 * kSideLine, 0.02f, 0.15f}, banners,
                  {0, 0.02f, 0}),
    };
}

void buildZones(BuildContext& context) {
    const int boundaryLayer = context.data.layer("Boundary");
    const int exitLayer = context.data.layer("ExitZone");
    const float height = 12.0f; // tall enough to catch a ball thrown high
    struct Zone {
        const char* name;
        Vec3 centre;
        Vec3 size;
    };
    // Each box is 1 thick and centred 0.5 outside its line, so its inner face lies exactly on the
    // line: with a side line at 8 it would cover 8 to 9. The extra 2 in length carries it 1 past
    // each end, which closes the corners.
    const Zone boundaries[] = {
        {"Ogranichenie[0]", {-kSideLine - 0.5f, height / 2, 0}, {1, height, 2 * kBackLine + 2}},
        {"Ogranichenie[1]", {kSideLine + 0.5f, height / 2, 0}, {1, height, 2 * kBackLine + 2}},
        {"Ogranichenie[2]", {0, height / 2, -kBackLine - 0.5f}, {2 * kSideLine + 2, height, 1}},
        {"Ogranichenie[3]", {0, height / 2, kBackLine + 0.5f}, {2 * kSideLine + 2, height, 1}},
    };
    for (const Zone& zone : boundaries) {
        platform::GameObject& object =
            makeTriggerBox(context, zone.name, boundaryLayer, zone.centre, zone.size);
        context.scene.boundaries.push_back(&context.world.addComponent<OgranichenieScript>(object));
    }
    // These stand from the floor to a height of 4 and run 2 past each back line, 1 further than
    // the boundaries.
    const Zone exits[] = {
        {"DisableZone[0]", {-kExitZone, 2, 0}, {1, 4, 2 * kBackLine + 4}},
        {"DisableZone[1]", {kExitZone, 2, 0}, {1, 4, 2 * kBackLine + 4}},
    };
    for (const Zone& zone : exits) {
        platform::GameObject& object = makeTriggerBox(context, zone.name, exitLayer, zone.centre, zone.size);
        context.scene.exitZones.push_back(&context.world.addComponent<DisableZoneController>(object));
    }
}

} // namespace

void buildCourt(BuildContext& context) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& court = makeNode(world, "Court", nullptr);
    court.setLayer(context.data.layer("Court"));
    // The floor: a static volume (no body) that the ball bounces on and the aiming ray lands on.
    auto& floor = world.addComponent<platform::BoxVolume>(court);
    // With the centre at -0.5 and a height of 1, the top face is at y = 0, the height the stands
    // and zones are measured from. It reaches 40 to each side and 50 to each end, well past the
    // stands.
    floor.setSize({80, 1, 100});
    floor.setCenter({0, -0.5f, 0});
    floor.setBounciness(context.data.tuning.courtSurface.bounciness);
    floor.setFriction(context.data.tuning.courtSurface.friction);
    buildStadium(context, court);
    buildZones(context);

    const platform::Color sparks[] = {
        {1, 0.3f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.6f, 1, 1}, {0.4f, 1, 0.4f, 1}, {1, 0.5f, 1, 1}};
    // Addresses of the game's own fields, so that the loop can store each effect in its field.
    // This list, the colours and the loop's count of 5 must keep the same length.
    platform::ParticleEffect** fireworks[] = {&game.Salut1, &game.Salut2, &game.Salut3, &game.Salut4,
                                              &game.Salut5};
    // Spaced 2 apart and centred on the court: i = 0 gives x = -4, i = 2 gives 0 and i = 4 gives
    // 4, all at z = -4 in the home half.
    for (size_t i = 0; i < 5; ++i)
        *fireworks[i] = &makeEffect(world, "Salut" + std::to_string(i + 1), nullptr,
                                    {-4.0f + 2.0f * static_cast<float>(i), 4, -4}, sparks[i],
                                    platform::EffectLook::Fireworks);
}

} // namespace scene
