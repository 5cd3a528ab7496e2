// The order in which the scene is built is the order of the components' calls: start-up calls, the
// per-physics-step steps and the per-frame steps all run in creation order. So:
//   1. the game state (GameController, the vibration gate, AdManager): its start-up shows the loading
//      picture and passes the consent gate before any other component starts;
//   2. the court and its trigger zones (no steps of their own);
//   3. the characters, opponents then home, then the home aiming inputs: in a physics step every character
//      moves before the camera glides after them; in a frame the aiming input is read first;
//   4. the ball, 5. the camera rig (its glide follows the characters' moves of the same step);
//   6. the showroom;
//   7. the interface, with UI_Script (the fire bar after the aiming input of the same frame) and last the
//      screen switchers, so a frame shows the screens of everything decided before it.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/menus/AdManager.h"
#include "game/menus/Example.h"
#include "platform/physics/Physics.h"

namespace scene {

namespace {

void setUpPhysics(platform::World& world, const SceneData& data) {
    world.physics().setGravity({0.0f, data.tuning.gravity, 0.0f});
    for (const auto& [a, numberA] : data.tuning.layers)
        for (const auto& [b, numberB] : data.tuning.layers) {
            bool touching = false;
            for (const auto& [first, second] : data.tuning.touching)
                touching = touching || (first == a && second == b) || (first == b && second == a);
            world.physics().setLayersCollide(numberA, numberB, touching);
        }
}

} // namespace

void buildGameState(BuildContext& context) {
    platform::World& world = context.world;
    Scene& scene = context.scene;
    platform::GameObject& root = makeNode(world, "GameController", nullptr);
    scene.game = &world.addComponent<GameController>(root);
    scene.vibration = &world.addComponent<Example>(makeNode(world, "VibrSc", nullptr));
    scene.vibration->type = "selection";
    scene.ads = &world.addComponent<AdManager>(makeNode(world, "ADSC", nullptr));

    GameController& game = *scene.game;
    const SceneData& data = context.data;
    SceneAssets& assets = context.assets;
    game.ADSC = scene.ads;
    game.VibrSc = scene.vibration;
    scene.ads->GSSC = &game;

    game.TournamentNameTextBox = data.levels.TournamentNameTextBox;
    game.StageNameTextBox = data.levels.StageNameTextBox;
    game.ChanseDodgeIntBox = data.levels.ChanseDodgeIntBox;
    game.RandomXAccuracyMINbox = data.levels.RandomXAccuracyMINbox;
    game.RandomXAccuracyMAXbox = data.levels.RandomXAccuracyMAXbox;
    game.TeamEnemyNameBox = data.TeamEnemyNameBox;
    game.UnlockerGroup = data.UnlockerGroup;
    game.PrivacyPolicyUrl = data.tuning.privacyPolicyUrl;
    game.economy = data.economy;
    for (int* price : {&game.SkinUnlockCost, &game.ShortsUnlockCost, &game.ShirtslockCost,
                       &game.ShooseUnlockCost, &game.HatUnlockCost, &game.GlovesUnlockCost})
        *price = data.economy.firstPrice;

    for (const TeamColour& colour : data.teamColours) {
        game.MaterialBox.push_back(assets.material("Team " + colour.name, colour.body));
        game.TeamPanelPlayerBox.push_back(assets.picture("team-panel-home " + colour.name, colour.body));
        game.TeamPanelEnemyBox.push_back(assets.picture("team-panel-away " + colour.name, colour.body));
    }
    for (const GarmentColour& colour : data.garmentColours) {
        game.WearMaterialBox1.push_back(assets.material("Garment " + colour.name, colour.first));
        game.WearMaterialBox2.push_back(assets.material("Garment trim " + colour.name, colour.second));
    }
    for (const StadiumColours& colours : data.stadiumColours) {
        game.StaiumColor1Box.push_back(assets.material("Stands " + colours.name, colours.stands));
        game.StaiumColor2Box.push_back(assets.material("Banners " + colours.name, colours.banners));
        game.StaiumColor3Box.push_back(assets.material("Court " + colours.name, colours.court));
    }
    game.st1Place = assets.picture("badge-first", {1.0f, 0.84f, 0.2f, 1.0f});
    game.st2Place = assets.picture("badge-second", {0.8f, 0.82f, 0.86f, 1.0f});
    game.st3Place = assets.picture("badge-third", {0.8f, 0.5f, 0.25f, 1.0f});
    game.GoldPanel = assets.picture("row-gold", {1.0f, 0.84f, 0.3f, 1.0f});
    game.OtherPlace = assets.picture("badge-other", {0.5f, 0.55f, 0.65f, 1.0f});
    game.OtherPanel = assets.picture("row-plain", {0.2f, 0.24f, 0.32f, 1.0f});
    // One picture per category being earned, in the meter's order, and one for "everything open".
    for (const std::string& category : data.UnlockerGroup)
        game.UnblockImageBox.push_back(assets.picture("unlock " + category));
    game.UnblockImageBox.push_back(assets.picture("unlock everything"));
}

platform::WorldSettings worldSettingsFor(const SceneData& data, uint64_t seed) {
    platform::WorldSettings settings;
    settings.physicsStep = data.tuning.physicsStep;
    settings.seed = seed;
    return settings;
}

Scene buildScene(platform::World& world, const SceneData& data) {
    Scene scene;
    setUpPhysics(world, data);
    // Materials and pictures have no steps of their own, so their holder may come first.
    SceneAssets& assets = world.addComponent<SceneAssets>(makeNode(world, "SceneAssets", nullptr));
    scene.assets = &assets;
    BuildContext context{world, data, assets, scene};
    buildGameState(context);
    buildCourt(context);
    buildCharacters(context);
    buildBall(context);
    buildCameraRig(context);
    buildShowroom(context);
    buildInterface(context);
    buildScreenSwitching(context);
    return scene;
}

} // namespace scene
