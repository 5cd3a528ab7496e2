#pragma once
// The one scene of the game, built in code from the scene data. Every object is named after the game's
// field that refers to it ("PlayButton", "MainMenuAnim", "Ball"); an entry of an array field is named
// "Field[i]" ("SkinButtonBox2[3]", "CameraPosBox[0]"). Characters are "Player0".."Player4" (home) and
// "Enemy0".."Enemy4" (opponents); their parts carry the character's name as a prefix ("Player2Hand").

#include <array>
#include <vector>

#include "platform/core/World.h"
#include "scene/SceneData.h"

class GameController;
class BallController;
class ThrowController;
class PlayersController;
class EnemyController;
class CamController;
class UI_Script;
class AdManager;
class Example;
class OgranichenieScript;
class DisableZoneController;

namespace platform {
class Button;
class Canvas;
class Camera;
class GameObject;
} // namespace platform

namespace scene {

class ScreenSwitcher;
class SceneAssets;

inline constexpr int kTeamSize = 5;

// The pause of a match belongs to the front ends, not to the game: the scene only holds what it shows.
struct PauseScreen {
    platform::GameObject* button = nullptr; // on the match display; its press is the front end's to take
    platform::GameObject* panel = nullptr;  // covers the match while paused
    platform::Button* resume = nullptr;     // bound by the front end
};

struct Scene {
    GameController* game = nullptr;
    BallController* ball = nullptr;
    CamController* camera = nullptr;
    UI_Script* ui = nullptr;
    AdManager* ads = nullptr;
    Example* vibration = nullptr;
    std::array<PlayersController*, kTeamSize> players{};
    std::array<EnemyController*, kTeamSize> enemies{};
    std::array<ThrowController*, kTeamSize> throwers{}; // the aiming input of each home slot
    std::vector<OgranichenieScript*> boundaries;
    std::vector<DisableZoneController*> exitZones;
    platform::Camera* mainCamera = nullptr;
    platform::Canvas* canvas = nullptr;
    ScreenSwitcher* screens = nullptr;         // shows the screens of MainMenuAnim's state
    ScreenSwitcher* settingsScreens = nullptr; // shows the settings panel while it is open
    SceneAssets* assets = nullptr;
    PauseScreen pause;
    // REPORT A PROBLEM beside the privacy policy: hands over the run's recording; shown only by a front end
    // that can hand the player a file (frontend::offerProblemReport).
    platform::Button* reportProblem = nullptr;
};

// Builds the whole scene into an empty world (physics layers and gravity included). The world must have
// been made with the data's physics step. Start-up (World::startUp) is left to the caller.
Scene buildScene(platform::World& world, const SceneData& data);

// The world settings the data asks for.
platform::WorldSettings worldSettingsFor(const SceneData& data, uint64_t seed);

} // namespace scene
