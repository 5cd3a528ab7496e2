#pragma once
// What the parts of the scene builder share while they build: the world, the data, the assets and the
// scene as far as it is built. Each part adds its objects and sets the references that lead to them.

#include <array>
#include <functional>

#include "game/shop/WardrobeCategories.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"
#include "scene/Scene.h"
#include "scene/SceneAssets.h"
#include "scene/SceneData.h"

namespace scene {

struct BuildContext {
    platform::World& world;
    const SceneData& data;
    SceneAssets& assets;
    Scene& scene;
    platform::GameObject* canvasRoot = nullptr;
    // Kept between the parts: the characters' hands, for the ball.
    std::array<platform::Transform*, kTeamSize> playerHands{};
    std::array<platform::Transform*, kTeamSize> enemyHands{};
};

// The garment meshes of one character, in the order of the wardrobe's mesh lists.
struct Garments {
    platform::MeshDisplay* shorts1 = nullptr;
    platform::MeshDisplay* shorts2 = nullptr;
    platform::MeshDisplay* shirt1 = nullptr;
    platform::MeshDisplay* shirt2 = nullptr;
    platform::MeshDisplay* shoes1 = nullptr;
    platform::MeshDisplay* shoes2 = nullptr;
    platform::MeshDisplay* hat = nullptr;
    platform::MeshDisplay* gloves = nullptr;

    // The meshes in the order of the wardrobe table's mesh sets, which addGarments pairs them with.
    std::array<platform::MeshDisplay*, 8> inWardrobeOrder() const {
        return {shorts1, shorts2, shirt1, shirt2, shoes1, shoes2, hat, gloves};
    }
};

// Appends each of a character's garment meshes to its list in the wardrobe table: `list` picks the
// court, preview or opponent list of every mesh set.
void addGarments(GameController& game,
                 std::vector<platform::MeshDisplay*> GameController::*GarmentMeshes::*list,
                 const Garments& garments);

// A character's looks on its body node: the body mesh (returned) and every garment mesh, switched off
// until an outfit or a rule shows it. The gloves go on the hand when there is one.
platform::MeshDisplay& makeLooks(BuildContext& context, platform::GameObject& body,
                                 const platform::Material* skin, platform::GameObject* hand,
                                 Garments& garments);

// Makes `character` (the object with the animator) a figure a front end draws posed: its body mesh, the hand
// that holds the ball and the moments its throw clip winds up and lets go.
void addFigure(platform::World& world, platform::GameObject& character, platform::MeshDisplay& bodyMesh,
               platform::GameObject& hand);

// The parts, in the order buildScene runs them (see SceneBuilder.cpp for why the order matters).
void buildGameState(BuildContext& context);
void buildCourt(BuildContext& context);
void buildCharacters(BuildContext& context);
void buildBall(BuildContext& context);
void buildCameraRig(BuildContext& context);
void buildShowroom(BuildContext& context);
void buildInterface(BuildContext& context);
void buildShop(BuildContext& context, platform::GameObject& screens);
void buildStatistics(BuildContext& context, platform::GameObject& screens);
void buildResults(BuildContext& context, platform::GameObject& screens);
void buildNotices(BuildContext& context);
void buildScreenSwitching(BuildContext& context);

} // namespace scene
