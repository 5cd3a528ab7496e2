// The showroom of the shop and statistics screens: five preview characters wearing the outfit being
// chosen, and clouds. The menus put the camera rig at fixed showroom coordinates and point it at a fixed
// look-at point; the group stands on that line of sight, about ten metres in front of the camera.

#include <cmath>

#include "scene/BuildContext.h"
#include "scene/CourtLayout.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/shop/ShopSupport.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace scene {

using platform::Vec3;
using namespace layout;

void buildShowroom(BuildContext& context) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;

    // The showroom is opened from the menu, where the dolly point is raised.
    const Vec3 camera = shop::kShowroomCamera + kDollyRaised + kCameraOffset;
    const Vec3 sight = shop::kShowroomCentre - camera;
    const Vec3 groupCentre = camera + sight * 0.28f;
    const Vec3 across = glm::normalize(Vec3{-sight.z, 0.0f, sight.x});
    const float yawToCamera = glm::degrees(std::atan2(-sight.x, -sight.z));

    platform::GameObject& showroom = makePoint(world, "Showroom", groupCentre);
    platform::GameObject& group = makeNode(world, "StatsPlayersOn", &showroom);
    group.setActive(false); // shown while the shop or the statistics are open
    game.StatsPlayersOn = &group;

    platform::Animator** animators[5] = {&game.BBanim1, &game.BBanim2, &game.BBanim3, &game.BBanim4,
                                         &game.BBanim5};
    for (size_t k = 0; k < 5; ++k) {
        const std::string name = "BBanim" + std::to_string(k + 1);
        const Vec3 at = across * (1.3f * (static_cast<float>(k) - 2.0f));
        platform::GameObject& preview = makeNode(world, name, &group, at);
        preview.transform().setLocalRotation(platform::rotationFromEulerDegrees({0.0f, yawToCamera, 0.0f}));
        *animators[k] =
            &world.addComponent<platform::Animator>(preview, context.data.sharedAnimator("PreviewCharacter"));
        platform::GameObject& body = makeNode(world, name + "Body", &preview);
        Garments garments;
        platform::GameObject& hand = makeNode(world, name + "Hand", &body, {0.35f, 0.45f, 0.45f});
        // The preview bodies show the skin too: the skin list covers them after the five court bodies.
        platform::MeshDisplay& bodyMesh = makeLooks(context, body, game.MaterialBox.at(0), &hand, garments);
        game.PlayerSkinMesh.push_back(&bodyMesh);
        addFigure(world, preview, bodyMesh, hand);
        addGarments(game, &GarmentMeshes::preview, garments);
    }
    for (size_t k = 0; k < 4; ++k) {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 at = across * (side * (3.0f + static_cast<float>(k))) + glm::normalize(sight) * 6.0f +
                        Vec3{0.0f, 2.0f + static_cast<float>(k), 0.0f};
        game.CloudPS.push_back(&makeEffect(world, indexed("CloudPS", k), &showroom, at, {1, 1, 1, 0.8f},
                                           platform::EffectLook::Cloud));
    }
}

} // namespace scene
