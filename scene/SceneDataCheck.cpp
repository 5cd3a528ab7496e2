// The check of scene data at load. It refuses what would hang the game (a redraw loop with no other value
// to find), index a table past its end, or silently stop a rule from working (a stage name outside the
// cycle, an animation event the game waits for that no clip calls).

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "game/core/Routines.h"
#include "scene/SceneData.h"

namespace scene {

namespace {

// Position in this list matters: checkLevels picks the expected name by level number, so
// reordering or adding an entry changes what every level must be called. The fault text there
// spells the four names out again and has to change with it.
constexpr std::array<const char*, 4> kStageCycle = {"1/8 STAGE", "1/4 STAGE", "SEMIFINAL", "FINAL"};
// Serves as both the allowed names and the required count of unlockerGroup. Together with the
// check for repeats, this leaves the data free to choose only the order of the five.
constexpr std::array<const char*, 5> kMeterNames = {"Shorts", "Shirt", "Shoes", "Hat", "Gloves"};
// Layers the data must define. Further layers are accepted, as long as their numbers are in range.
constexpr std::array<const char*, 6> kLayerNames = {"Court",    "Ball",     "HomeCharacters",
                                                    "Boundary", "ExitZone", "OpponentCharacters"};

// Collects faults instead of stopping at the first, so a single load reports everything wrong
// across the data files. Messages stay in the order in which the checks added them.
class Faults {
  public:
    void add(const std::string& file, const std::string& what) { list_.push_back(file + ": " + what); }
    // Moves the list out, so call it once, after the last check.
    std::vector<std::string> take() { return std::move(list_); }

  private:
    std::vector<std::string> list_;
};

// Stream formatting drops trailing zeros: 0.005 prints as "0.005", where std::to_string would give
// "0.005000". It keeps six significant digits, so a value just past a limit can print like the
// limit itself: 3.0000002 shows as "3".
std::string formatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Takes the bare file name of the table ("tuning.json"), not the path that faults show, which may
// be a what-if file. The comparison is by content, since one side is a string_view. The reference
// points into the constant table and stays valid.
const ValueRange& rangeOf(std::string_view file, std::string_view value) {
    for (const ValueRange& range : kValueRanges)
        if (range.file == file && range.value == value) return range;
    // Thrown rather than added to the faults, because no edit of the data could cure it. It ends
    // the whole check, and the faults gathered so far are lost.
    throw SceneDataError("no range for " + std::string(value)); // a table fault, found by the tests
}

// Outside its range a value would hang or break the game (NaN is outside every range).
void checkRange(Faults& faults, const std::string& file, const std::string& name, float value,
                const ValueRange& range) {
    // Written as a negated "inside" test because any comparison with NaN is false: "value < least
    // || value > most" would let NaN pass. Both limits are allowed, so a ballMass of 3 passes,
    // while 3.5 gives "ballMass 3.5 is outside the range 0.5 to 3 kg".
    if (!(value >= range.least && value <= range.most))
        faults.add(file, name + " " + formatNumber(value) + " is outside the " + rangeText(range));
}

// Only a short table is a fault; entries past level 40 are accepted and not looked at. Entry 0
// counts, so a table of 40 entries is one short.
template <class T>
void checkLength(Faults& faults, const std::string& file, const char* table, const std::vector<T>& entries) {
    if (entries.size() < static_cast<size_t>(kLevelTableLength))
        faults.add(file, std::string(table) + " has " + std::to_string(entries.size()) + " entries, needs " +
                             std::to_string(kLevelTableLength) + " (entry 0 and levels 1 to 40)");
}

// A short table gets one length fault, and the size test before each access below then keeps the
// loop inside it. With 30 entries, levels 1 to 29 are still checked in full.
void checkLevels(const LevelTables& levels, const std::string& file, Faults& faults) {
    checkLength(faults, file, "TournamentNameTextBox", levels.TournamentNameTextBox);
    checkLength(faults, file, "StageNameTextBox", levels.StageNameTextBox);
    checkLength(faults, file, "ChanseDodgeIntBox", levels.ChanseDodgeIntBox);
    checkLength(faults, file, "RandomXAccuracyMINbox", levels.RandomXAccuracyMINbox);
    checkLength(faults, file, "RandomXAccuracyMAXbox", levels.RandomXAccuracyMAXbox);
    // Starts at 1: entry 0 is only padding, so whatever it holds is accepted.
    for (size_t level = 1; level < static_cast<size_t>(kLevelTableLength); ++level) {
        const std::string entry = "level " + std::to_string(level) + ": ";
        if (level < levels.StageNameTextBox.size()) {
            const std::string& stage = levels.StageNameTextBox[level];
            // Levels count from 1 and the cycle from 0, hence the minus one: level 1 gives index 0
            // (1/8 STAGE), level 4 gives 3 (FINAL), level 5 wraps to 0, and level 40 gives 39 % 4
            // = 3, so the last level is a FINAL.
            const std::string expected = kStageCycle[(level - 1) % kStageCycle.size()];
            if (stage.empty())
                faults.add(file, entry + "missing stage name (expected \"" + expected + "\")");
            else if (stage != expected)
                faults.add(file, entry + "stage name \"" + stage + "\" should be \"" + expected +
                                     "\": stages repeat 1/8 STAGE, 1/4 STAGE, SEMIFINAL, FINAL");
        }
        if (level < levels.TournamentNameTextBox.size() && levels.TournamentNameTextBox[level].empty())
            faults.add(file, entry + "missing tournament name");
        if (level < levels.ChanseDodgeIntBox.size()) {
            const int dodge = levels.ChanseDodgeIntBox[level];
            // Too low and too high are told apart so that the low case can explain the hang. Only
            // the upper limit comes from the range table here; the lower one is
            // kMinimumDodgeNumber, which has to agree with the table's 3 and with the 3 written in
            // the message.
            if (dodge < kMinimumDodgeNumber)
                faults.add(file, entry + "dodge number " + std::to_string(dodge) +
                                     " is below 3: the draw of the dodge numbers would never end");
            else if (dodge > static_cast<int>(rangeOf("levels.json", "dodge").most))
                faults.add(file, entry + "dodge number " + std::to_string(dodge) + " is outside the " +
                                     rangeText(rangeOf("levels.json", "dodge")));
        }
        // The names are both the label in the fault and the key for rangeOf, so renaming one here
        // without the range table makes the lookup throw.
        for (const auto& [name, table] : {std::pair{"aimMin", &levels.RandomXAccuracyMINbox},
                                          std::pair{"aimMax", &levels.RandomXAccuracyMAXbox}})
            if (level < table->size())
                checkRange(faults, file, entry + name, (*table)[level], rangeOf("levels.json", name));
        // Each limit can be within its own range and the pair still be reversed, such as aimMin 2
        // with aimMax 1. Equal values are allowed. A NaN compares false here, but the range check
        // above has already reported it.
        if (level < levels.RandomXAccuracyMINbox.size() && level < levels.RandomXAccuracyMAXbox.size() &&
            levels.RandomXAccuracyMINbox[level] > levels.RandomXAccuracyMAXbox[level])
            faults.add(file, entry + "aimMin " + formatNumber(levels.RandomXAccuracyMINbox[level]) +
                                 " is above aimMax " + formatNumber(levels.RandomXAccuracyMAXbox[level]));
    }
}

void checkWorld(const SceneData& data, Faults& faults) {
    const std::string& file = data.sources.world;
    // A set, so repeated names count once, and empty ones are left out: "A", "A", "" counts as one
    // name and is refused. With two different names, at least one always differs from the player's
    // team name, whatever that is.
    std::set<std::string> names;
    for (size_t i = 0; i < data.TeamEnemyNameBox.size(); ++i) {
        if (data.TeamEnemyNameBox[i].empty())
            faults.add(file, "opponentTeamNames[" + std::to_string(i) + "] is empty");
        else
            names.insert(data.TeamEnemyNameBox[i]);
    }
    if (names.size() < 2)
        faults.add(file, "opponentTeamNames needs at least two different names: the opponents' name is drawn "
                         "again while it equals the player's team name");
    // The colour lists need an exact count, unlike the level tables: a longer list is refused too.
    if (data.teamColours.size() != static_cast<size_t>(kColourCount))
        faults.add(file, "teamColours has " + std::to_string(data.teamColours.size()) + " entries, needs 9");
    if (data.garmentColours.size() != static_cast<size_t>(kColourCount))
        faults.add(file,
                   "garmentColours has " + std::to_string(data.garmentColours.size()) + " entries, needs 9");
    if (data.stadiumColours.size() != static_cast<size_t>(kStadiumColourCount))
        faults.add(file,
                   "stadiumColours has " + std::to_string(data.stadiumColours.size()) + " entries, needs 5");
    if (data.UnlockerGroup.size() != kMeterNames.size())
        faults.add(file, "unlockerGroup has " + std::to_string(data.UnlockerGroup.size()) +
                             " entries, needs the five garment categories");
    const ValueRange& channel = rangeOf("world.json", "colour channel");
    // Builds labels down to the channel, such as "teamColours[2].body.g". The loops below run over
    // the entries actually present, so a list of the wrong length still has each of its colours
    // checked.
    const auto checkColour = [&](const std::string& where, const platform::Color& colour) {
        for (const auto& [name, value] : {std::pair{"r", colour.r}, std::pair{"g", colour.g},
                                          std::pair{"b", colour.b}, std::pair{"a", colour.a}})
            checkRange(faults, file, where + "." + name, value, channel);
    };
    for (size_t i = 0; i < data.teamColours.size(); ++i) {
        const std::string where = "teamColours[" + std::to_string(i) + "]";
        checkColour(where + ".body", data.teamColours[i].body);
        checkColour(where + ".score", data.teamColours[i].score);
    }
    for (size_t i = 0; i < data.garmentColours.size(); ++i) {
        const std::string where = "garmentColours[" + std::to_string(i) + "]";
        checkColour(where + ".first", data.garmentColours[i].first);
        checkColour(where + ".second", data.garmentColours[i].second);
    }
    for (size_t i = 0; i < data.stadiumColours.size(); ++i) {
        const std::string where = "stadiumColours[" + std::to_string(i) + "]";
        checkColour(where + ".stands", data.stadiumColours[i].stands);
        checkColour(where + ".banners", data.stadiumColours[i].banners);
        checkColour(where + ".court", data.stadiumColours[i].court);
    }
    // Holds only known names, so an unknown name listed twice is reported as unknown both times,
    // not as a repeat.
    std::set<std::string> seen;
    for (size_t i = 0; i < data.UnlockerGroup.size(); ++i) {
        const std::string& name = data.UnlockerGroup[i];
        const bool known = std::find(kMeterNames.begin(), kMeterNames.end(), name) != kMeterNames.end();
        if (!known)
            faults.add(file, "unlockerGroup[" + std::to_string(i) + "] \"" + name +
                                 "\" is not one of Shorts, Shirt, Shoes, Hat, Gloves: it would never open");
        else if (!seen.insert(name).second)
            faults.add(file, "unlockerGroup[" + std::to_string(i) + "] repeats \"" + name + "\"");
    }
}

void checkTuning(const Tuning& tuning, const std::string& file, Faults& faults) {
    // The name is at once the fault's label and the key into the range table, so it must match the
    // table's spelling exactly.
    const auto check = [&](const char* name, float value) {
        checkRange(faults, file, name, value, rangeOf("tuning.json", name));
    };
    check("physicsStep", tuning.physicsStep);
    check("gravity", tuning.gravity);
    check("ballMass", tuning.ballMass);
    check("fakeBallMass", tuning.fakeBallMass);
    // Both surfaces share one range for each property, so the lookup uses the bare property name
    // while the fault also names the surface.
    for (const auto& [name, surface] :
         {std::pair{"ballSurface", &tuning.ballSurface}, std::pair{"courtSurface", &tuning.courtSurface}}) {
        checkRange(faults, file, std::string(name) + ".bounciness", surface->bounciness,
                   rangeOf("tuning.json", "bounciness"));
        checkRange(faults, file, std::string(name) + ".friction", surface->friction,
                   rangeOf("tuning.json", "friction"));
    }
    check("SpeedZn", tuning.SpeedZn);
    check("SpeedConst", tuning.SpeedConst);
    check("SpeedKof", tuning.SpeedKof);
    check("SpeedKofValueSpeed", tuning.SpeedKofValueSpeed);
    check("SpeedFairIndicator", tuning.SpeedFairIndicator);
    check("cameraFieldOfView", tuning.cameraFieldOfView);
    const std::string& url = tuning.privacyPolicyUrl;
    if (!url.empty() && url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        faults.add(file, "privacyPolicyUrl must be empty (the policy that comes with the game) or an "
                         "http or https address");
    for (const char* name : kLayerNames)
        if (!tuning.layers.contains(name)) faults.add(file, std::string("layers has no ") + name);
    for (const auto& [name, number] : tuning.layers)
        if (number < 0 || number > 31)
            faults.add(file, "layer " + name + " is " + std::to_string(number) + ", outside 0 to 31");
    // setUpPhysics matches these pairs by name against the layers, so a misspelt name would match
    // nothing and its two layers would silently pass through each other.
    for (const auto& [a, b] : tuning.touching)
        for (const std::string& name : {a, b})
            if (!tuning.layers.contains(name)) faults.add(file, "touching names an unknown layer " + name);
}

void checkEconomy(const shop::Economy& economy, const std::string& file, Faults& faults) {
    // The values are whole numbers checked as float. The limits, at most 100000, are exact in
    // float, so the conversion cannot carry a value across one.
    for (const auto& [name, value] :
         {std::pair{"stagePay", economy.stagePay}, std::pair{"firstPrice", economy.firstPrice},
          std::pair{"priceStep", economy.priceStep},
          std::pair{"wonStagesPerCategory", economy.wonStagesPerCategory},
          std::pair{"advertisementReward", economy.advertisementReward}})
        checkRange(faults, file, name, static_cast<float>(value), rangeOf("economy.json", name));
    // The meter shows whole percents: each step is the same share of 100.
    if (economy.wonStagesPerCategory >= 1 && 100 % economy.wonStagesPerCategory != 0)
        faults.add(file, "wonStagesPerCategory " + std::to_string(economy.wonStagesPerCategory) +
                             " does not divide 100: the meter's steps would not be whole percents");
}

// What each controller must offer the game: parameters it sets, and operations it waits for.
struct ControllerNeeds {
    const char* name;
    std::vector<std::string> bools;
    std::vector<std::string> floats;
    // Each operation must be called by at least one clip of the controller, whichever state it is
    // in. An empty list means that no event is required.
    std::vector<std::string> events;
};

// The result is read both ways by checkAnimators: each controller here must be in the data, and a
// controller in the data that is not here is refused. A new controller therefore needs an entry
// before its data will load.
std::vector<ControllerNeeds> controllerNeeds() {
    const std::vector<std::string> characterBools = {"Bok",       "Run45Left",  "Run45Right", "ThrowBool",
                                                     "UklonLeft", "UklonRight", "Vibivanie",  "Reset",
                                                     "Razminka1", "Razminka2",  "Razminka3",  "FlexBool1",
                                                     "FlexBool2", "FlexBool3",  "FlexBool4",  "FlexBool5"};
    using namespace animevents::character;
    std::vector<std::string> sharedEvents;
    for (const std::string_view event : {ThrowZamah, UklonAnimVoid, ThrowAnimVoid, ThrowEnd, UklonText,
                                         UklonKonec, VibivanieEnd, UhodAnim, ResetPos})
        sharedEvents.emplace_back(event);
    // Copied after the shared list is filled, so opponents need all of those events and
    // ThrowStartAnim as well.
    std::vector<std::string> opponentEvents = sharedEvents;
    opponentEvents.emplace_back(ThrowStartAnim);
    return {
        {"HomeCharacter", characterBools, {"Speed", "ThrowSpeed"}, sharedEvents},
        {"OpponentCharacter", characterBools, {"Speed"}, opponentEvents},
        {"PreviewCharacter", {"Razminka1", "Razminka2", "Razminka3"}, {"Speed"}, {}},
        {"MainMenuAnim",
         {"PlayBool", "PlayBool2", "SemiWinBool", "SemiLooseBool", "FullWinBool", "FinalWinBool",
          "FullLooseBool", "StageWinBoolNoThanks", "AllUnlock", "FullUnlock", "UnlockBoolBoost", "ShopBool",
          "StatsBool", "AgreementBool"},
         {},
         {}},
        {"SettingAnimator", {"Active"}, {}, {}},
        {"AnimUI",
         {"win1_8bool", "win1_4bool", "win1_2bool", "Lose1_8bool", "Lose1_4bool", "Lose1_2bool",
          "Lose_Final"},
         {},
         {}},
        {"FireAnim", {"FireOnBool", "ZaryadBool"}, {}, {}},
    };
}

// Returns the first match in state order and then in list order, which need not be the earliest in
// time, or null when no clip calls the operation. `state` is written only on a match, so callers
// should initialise it. Both pointers refer into `definition` and last no longer than it does.
const platform::AnimationEvent* findEvent(const platform::AnimatorDefinition& definition,
                                          const std::string& op,
                                          const platform::AnimationState** state = nullptr) {
    // Iterating by reference is essential, since the addresses of these elements are handed to the
    // caller.
    for (const auto& candidate : definition.states)
        for (const auto& event : candidate.clip.events)
            if (event.operation == op) {
                if (state) *state = &candidate;
                return &event;
            }
    return nullptr;
}

// A failed dodge re-aims a throw only while the ball is still in the hand, so the opponent's clip must ask
// its target to dodge before it lets go.
void checkDodgeBeforeRelease(const platform::AnimatorDefinition& definition, const std::string& file,
                             Faults& faults) {
    const platform::AnimationState* requestState = nullptr;
    const platform::AnimationState* releaseState = nullptr;
    const auto* request = findEvent(definition, "UklonAnimVoid", &requestState);
    const auto* release = findEvent(definition, "ThrowAnimVoid", &releaseState);
    // Times are comparable only within one clip, so the states are compared first. The request
    // must be strictly earlier: 0.3 before 0.5 passes, 0.4 with 0.4 is refused. If either event is
    // absent nothing is added, as the list of needed events already reports that.
    if (request && release && (requestState != releaseState || request->time >= release->time))
        faults.add(file, "OpponentCharacter: UklonAnimVoid must come before ThrowAnimVoid in the same clip");
}

void checkAnimators(const AnimatorDefinitions& animators, const std::string& file, Faults& faults) {
    const std::vector<ControllerNeeds> needed = controllerNeeds();
    for (const auto& controller : animators) {
        const std::string& name =
            controller.first; // a plain name: a lambda may not take a structured binding
        // Catches a misspelt or left-over controller. A misspelling thus yields two faults: the
        // unknown name here and the missing one below.
        if (std::none_of(needed.begin(), needed.end(),
                         [&name](const ControllerNeeds& n) { return n.name == name; }))
            faults.add(file, "no controller of the game is named " + name);
    }
    for (const ControllerNeeds& needs : needed) {
        const auto found = animators.find(needs.name);
        // A missing controller gets this one fault; going on would need its definition, which does
        // not exist.
        if (found == animators.end()) {
            faults.add(file, std::string("no controller ") + needs.name);
            continue;
        }
        const platform::AnimatorDefinition& definition = *found->second;
        // The faults come back as one text with a line for each. Splitting it gives every line its
        // own entry with file and controller name; an empty text adds nothing.
        const std::string unplayable = platform::findDefinitionFaults(definition);
        std::istringstream lines(unplayable);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) faults.add(file, std::string(needs.name) + ": " + line);
        const auto& bools = definition.boolParameters;
        const auto& floats = definition.floatParameters;
        for (const std::string& name : needs.bools)
            if (std::find(bools.begin(), bools.end(), name) == bools.end())
                faults.add(file, std::string(needs.name) + ": no bool parameter " + name);
        for (const std::string& name : needs.floats)
            if (std::find(floats.begin(), floats.end(), name) == floats.end())
                faults.add(file, std::string(needs.name) + ": no float parameter " + name);
        for (const std::string& op : needs.events)
            if (!findEvent(definition, op))
                faults.add(file, std::string(needs.name) + ": no clip calls " + op);
        // The conversion to std::string makes this compare characters; comparing the two plain
        // pointers would compare addresses.
        if (std::string(needs.name) == "OpponentCharacter") checkDodgeBeforeRelease(definition, file, faults);
    }
}

} // namespace

// The unit is tested by its first character, so a plain number needs "" and not null. Dodge gives
// "range 3 to 1000", gravity "range -30 to -1 m/s2 (downward)".
std::string rangeText(const ValueRange& range) {
    std::string text = "range " + formatNumber(range.least) + " to " + formatNumber(range.most);
    if (*range.unit) text.append(" ").append(range.unit);
    return text;
}

// The checks do not depend on one another, and their order here is the order of the reported
// faults. Each uses the path in `sources`, so a fault names the what-if file when one was read.
std::vector<std::string> findSceneDataFaults(const SceneData& data) {
    Faults faults;
    checkLevels(data.levels, data.sources.levels, faults);
    checkWorld(data, faults);
    checkTuning(data.tuning, data.sources.tuning, faults);
    checkAnimators(data.animators, data.sources.animators, faults);
    checkEconomy(data.economy, data.sources.economy, faults);
    return faults.take();
}

} // namespace scene
