#pragma once
// What a designer tunes, read from data/*.json into plain structs:
//   data/levels.json     the per-level tables (tournament and stage names, dodge numbers, aim spread)
//   data/world.json      opponent team names, team, garment and stadium colours, the meter's category order
//   data/tuning.json     physics step, ball masses, speeds, camera, privacy address, collision layers
//   data/economy.json    stage pay, the shop's prices, the meter's length, the advertisement reward
//   data/animators.json  every animation controller: states, clip lengths, animation event times (each
//                        with a "why" note) and transitions. The character clip timings live here.
// Loading checks the values and refuses any that would hang or break the game, naming file and entry.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/shop/Economy.h"
#include "platform/animation/AnimatorDefinition.h"
#include "platform/render/Render.h"

namespace scene {

// Refused scene data; what() lists every fault found, one per line, each naming its file and entry.
class SceneDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kLevelTableLength = 41; // levels 1..40, entry 0 unused
inline constexpr int kColourCount = 9;       // team colours and garment colours
inline constexpr int kStadiumColourCount = 5;
inline constexpr int kMinimumDodgeNumber = 3;

// Indexed by level number; entry 0 is never read but keeps the tables aligned with Lvl.
struct LevelTables {
    std::vector<std::string> TournamentNameTextBox;
    std::vector<std::string> StageNameTextBox;
    std::vector<int> ChanseDodgeIntBox;
    std::vector<float> RandomXAccuracyMINbox;
    std::vector<float> RandomXAccuracyMAXbox;
};

struct TeamColour {
    std::string name;
    platform::Color body;  // body material of the team
    platform::Color score; // score-text tint
};

struct GarmentColour {
    std::string name;
    platform::Color first;  // the main part of every garment
    platform::Color second; // the trim of two-part garments
};

struct StadiumColours {
    std::string name;
    platform::Color stands;
    platform::Color banners;
    platform::Color court;
};

// How a solid volume's surface meets another: both surfaces' values multiply.
struct Surface {
    float bounciness = 0.5f; // 0: no bounce, 1: a bounce keeps the whole speed along the contact
    float friction = 0.6f;
};

struct Tuning {
    float physicsStep = 0.02f;
    float gravity = -9.81f;
    float ballMass = 1.0f;
    float fakeBallMass = 1.0f;
    Surface ballSurface;
    Surface courtSurface;
    float SpeedZn = 0.0f;    // opponents' running step per physics step
    float SpeedConst = 0.0f; // home players' running step per physics step
    float SpeedKof = 0.0f;
    float SpeedKofValueSpeed = 0.0f;
    float SpeedFairIndicator = 0.0f;
    float cameraFieldOfView = 60.0f;
    std::string privacyPolicyUrl;
    std::map<std::string, int> layers;                         // layer name -> engine layer number
    std::vector<std::pair<std::string, std::string>> touching; // layer pairs whose volumes meet
};

using AnimatorDefinitions = std::map<std::string, std::shared_ptr<const platform::AnimatorDefinition>>;

// Where each file was read from, as faults name it: "data/tuning.json", or a what-if file as given.
struct DataSources {
    std::string levels, world, tuning, animators, economy;
};

struct SceneData {
    DataSources sources;
    LevelTables levels;
    std::vector<std::string> TeamEnemyNameBox;
    std::vector<TeamColour> teamColours;
    std::vector<GarmentColour> garmentColours;
    std::vector<StadiumColours> stadiumColours;
    std::vector<std::string> UnlockerGroup;
    Tuning tuning;
    shop::Economy economy;
    AnimatorDefinitions animators; // by controller name: "HomeCharacter", "MainMenuAnim", ...

    const platform::AnimatorDefinition& animator(const std::string& name) const;
    std::shared_ptr<const platform::AnimatorDefinition> sharedAnimator(const std::string& name) const;
    int layer(const std::string& name) const;
};

// The file names inside the data folder, as faults name them.
inline constexpr const char* kLevelsFile = "data/levels.json";
inline constexpr const char* kWorldFile = "data/world.json";
inline constexpr const char* kTuningFile = "data/tuning.json";
inline constexpr const char* kAnimatorsFile = "data/animators.json";
inline constexpr const char* kEconomyFile = "data/economy.json";

// One data file as read: its name in the data folder, where it was read from (as faults name it) and its
// text.
struct DataText {
    std::string name;
    std::string path;
    std::string text;
};

// The files' texts, for loading from somewhere other than the data folder (tests) and for digests.
struct SceneDataTexts {
    DataText animators{"animators.json", kAnimatorsFile, {}};
    DataText economy{"economy.json", kEconomyFile, {}};
    DataText levels{"levels.json", kLevelsFile, {}};
    DataText tuning{"tuning.json", kTuningFile, {}};
    DataText world{"world.json", kWorldFile, {}};
    std::vector<const DataText*> files() const; // in name order
};

// Reads the files of the shipped data folder `dataDir`. A non-empty `whatIfDir` holds what-if files: each
// one there is read in place of the shipped file of the same name (a JSON file there that is no data
// file's name is refused, so a misspelt name is not silently ignored). A non-empty `levelsFile` is read in
// place of the levels table. Faults name the file read. Throws SceneDataError.
SceneDataTexts readSceneDataTexts(const std::string& dataDir, const std::string& levelsFile = "",
                                  const std::string& whatIfDir = "");
// Reads (as readSceneDataTexts) and checks; throws SceneDataError on a missing file, bad JSON or any fault
// of findSceneDataFaults.
SceneData loadSceneData(const std::string& dataDir, const std::string& levelsFile = "",
                        const std::string& whatIfDir = "");
SceneData parseSceneData(const SceneDataTexts& texts); // parses and checks
// The shipped data (DODGEBALL_DATA_DIR), read and checked once per program on first use, for the tests and
// benchmarks that build many scenes; throws as loadSceneData does.
const SceneData& shippedSceneData();

// The range the game can play of one kind of value, as the data file's "why" note under `note` states it
// beside the value ("range 0.5 to 3 kg"): loading refuses a value outside it.
struct ValueRange {
    const char* file;  // "tuning.json"
    const char* value; // "ballMass"
    const char* note;  // the key of the why note that states the range
    float least, most;
    const char* unit; // "" for a plain number
};
inline constexpr ValueRange kValueRanges[] = {
    {"tuning.json", "physicsStep", "physicsStep", 0.005f, 0.1f, "s"},
    {"tuning.json", "gravity", "gravity", -30.0f, -1.0f, "m/s2 (downward)"},
    {"tuning.json", "ballMass", "ballMass", 0.5f, 3.0f, "kg"},
    {"tuning.json", "fakeBallMass", "fakeBallMass", 0.1f, 10.0f, "kg"},
    {"tuning.json", "bounciness", "ballSurface/courtSurface", 0.0f, 1.0f, ""},
    {"tuning.json", "friction", "ballSurface/courtSurface", 0.0f, 2.0f, ""},
    {"tuning.json", "SpeedZn", "SpeedZn/SpeedConst", 0.01f, 0.2f, "m per physics step"},
    {"tuning.json", "SpeedConst", "SpeedZn/SpeedConst", 0.01f, 0.2f, "m per physics step"},
    {"tuning.json", "SpeedKof", "SpeedKof/SpeedKofValueSpeed", 0.001f, 1.0f, "of the way left per step"},
    {"tuning.json", "SpeedKofValueSpeed", "SpeedKof/SpeedKofValueSpeed", 0.0001f, 0.1f, "per step"},
    {"tuning.json", "SpeedFairIndicator", "SpeedFairIndicator", 0.1f, 10.0f, "fill units per second"},
    {"tuning.json", "cameraFieldOfView", "cameraFieldOfView", 10.0f, 120.0f, "degrees"},
    {"levels.json", "dodge", "dodge", 3.0f, 1000.0f, ""},
    {"levels.json", "aimMin", "aimMin/aimMax", 0.0f, 5.0f, "m"},
    {"levels.json", "aimMax", "aimMin/aimMax", 0.0f, 5.0f, "m"},
    {"world.json", "colour channel", "colours", 0.0f, 1.0f, ""},
    {"economy.json", "stagePay", "stagePay", 0.0f, 10000.0f, "coins"},
    {"economy.json", "firstPrice", "firstPrice", 1.0f, 100000.0f, "coins"},
    {"economy.json", "priceStep", "priceStep", 0.0f, 100000.0f, "coins"},
    {"economy.json", "wonStagesPerCategory", "wonStagesPerCategory", 1.0f, 100.0f, "won stages"},
    {"economy.json", "advertisementReward", "advertisementReward", 0.0f, 10000.0f, "coins"},
};
std::string rangeText(const ValueRange& range); // "range 0.5 to 3 kg"

// Every value that would hang or break the game, one message per fault; empty when the data can be played.
std::vector<std::string> findSceneDataFaults(const SceneData& data);

} // namespace scene
