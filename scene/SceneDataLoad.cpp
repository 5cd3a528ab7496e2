// Reading the data files. Every field a file must have is asked for by name, so a missing or mistyped one
// is reported with its file and place rather than turning into a silent zero.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "scene/SceneData.h"

namespace scene {

namespace {

using nlohmann::json;

// Where in which file a value is read, for the message of a fault.
struct Place {
    std::string file;
    std::string path;
    // Each step makes a new Place and leaves the old one as it was, so one Place can be extended
    // for many keys. From an empty path, top / "levels" / 3 / "dodge" gives "/levels[3]/dodge".
    Place operator/(const std::string& key) const { return {file, path + "/" + key}; }
    Place operator/(size_t index) const { return {file, path + "[" + std::to_string(index) + "]"}; }
    // Throws, so the readers below can go on without a return after a failed check. An empty path
    // is shown as "top", which marks a fault in the outermost value of the file.
    [[noreturn]] void fail(const std::string& what) const {
        throw SceneDataError(file + ": " + (path.empty() ? std::string("top") : path) + ": " + what);
    }
};

// The result refers into the given object, so it is good only while the caller's JSON lives. A
// wrong type is reported at the object's own place, a missing key at the place the key would have
// had.
const json& member(const json& object, const char* key, const Place& place) {
    if (!object.is_object()) place.fail("expected an object");
    const auto found = object.find(key);
    if (found == object.end()) (place / key).fail("missing");
    return *found;
}

// A key the game does not read is a designer's edit that would change nothing: refused, with the keys that
// do exist there. "why" notes are everywhere allowed.
void onlyKeys(const json& object, const Place& place, std::initializer_list<const char*> keys,
              const char* what) {
    if (!object.is_object()) place.fail("expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key(); // a plain name: a lambda may not take a structured binding
        if (key == "why" || std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; }))
            continue;
        // The list of keys is put together only once a key is refused. For a garment colour the
        // message ends "a garment colour has only name, first, second".
        std::string known;
        for (const char* k : keys)
            known += (known.empty() ? "" : ", ") + std::string(k);
        (place / key).fail("unknown key: " + std::string(what) + " has only " + known);
    }
}

std::string text(const json& value, const Place& place) {
    if (!value.is_string()) place.fail("expected a text");
    return value.get<std::string>();
}

// Whole numbers pass as well: a 3 in the file reads as 3.0f, so designers need not write 3.0.
float number(const json& value, const Place& place) {
    if (!value.is_number()) place.fail("expected a number");
    const double read = value.get<double>();
    if (!std::isfinite(read)) place.fail("not a finite number");
    return static_cast<float>(read);
}

// The test looks at how the number is written, not at its value: 2 passes, while 2.0 is held as a
// floating-point number and refused.
int integer(const json& value, const Place& place) {
    if (!value.is_number_integer()) place.fail("expected a whole number");
    return value.get<int>();
}

bool flag(const json& value, const Place& place) {
    if (!value.is_boolean()) place.fail("expected true or false");
    return value.get<bool>();
}

// Hands back the same reference it was given, so the check can be wrapped around member() in one
// expression without copying the list.
const json& array(const json& value, const Place& place) {
    if (!value.is_array()) place.fail("expected a list");
    return value;
}

std::string textAt(const json& object, const char* key, const Place& place) {
    return text(member(object, key, place), place / key);
}
float numberAt(const json& object, const char* key, const Place& place) {
    return number(member(object, key, place), place / key);
}

std::vector<std::string> texts(const json& value, const Place& place) {
    std::vector<std::string> read;
    // The list check sits in the loop condition, so it runs before the first value[i]. An empty
    // list gives an empty vector, anything but a list fails.
    for (size_t i = 0; i < array(value, place).size(); ++i)
        read.push_back(text(value[i], place / i));
    return read;
}

platform::Color colour(const json& value, const Place& place) {
    // The size has to be settled before the indexing below: reading past the end of a const JSON
    // array is undefined behaviour, not an exception.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        place.fail("expected [r, g, b] or [r, g, b, a]");
    platform::Color read;
    read.r = number(value[0], place / 0);
    read.g = number(value[1], place / 1);
    read.b = number(value[2], place / 2);
    // With three numbers the alpha keeps the default that platform::Color gives it.
    if (value.size() == 4) read.a = number(value[3], place / 3);
    return read;
}

// Turns the library's syntax error into a SceneDataError that names the file, so a broken file
// reaches the caller as the same type as a missing key does. The library's own text tells where in
// the source the parser stopped.
json parse(const std::string& source, const std::string& file) {
    try {
        return json::parse(source);
    } catch (const json::parse_error& error) {
        throw SceneDataError(file + ": not valid JSON: " + error.what());
    }
}

// Fills parallel lists: each row adds one entry to all five, so the same index in each belongs to
// the same level. A new column must add an entry for every row too, even when its key is absent,
// or the lists drift apart.
void readLevels(const json& root, const std::string& file, LevelTables& levels) {
    const Place top{file, ""};
    onlyKeys(root, top, {"levels"}, "the levels file");
    const json& rows = array(member(root, "levels", top), top / "levels");
    // A surplus row is refused before any row is read. Rows count from 0, so the index equal to
    // the table length is the first one too many, and that is the place the fault names. A shorter
    // list passes this check.
    if (rows.size() > static_cast<size_t>(kLevelTableLength))
        (top / "levels" / static_cast<size_t>(kLevelTableLength))
            .fail("a row past level 40: the table holds row 0 and levels 1 to 40");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Place place = top / "levels" / i;
        const json& row = rows[i];
        onlyKeys(row, place, {"level", "tournament", "stage", "dodge", "aimMin", "aimMax"}, "a level row");
        const int level = integer(member(row, "level", place), place / "level");
        // A row's position is its level, and the written number only confirms it. If the row for
        // level 5 were deleted, entry [5] would say 6 and fail with "expected level 5", rather
        // than every later level moving down by one.
        if (level != static_cast<int>(i)) (place / "level").fail("expected level " + std::to_string(i));
        // A missing name reads as empty here; the check names the level whose name is missing.
        levels.TournamentNameTextBox.push_back(row.contains("tournament") ? textAt(row, "tournament", place)
                                                                          : "");
        levels.StageNameTextBox.push_back(row.contains("stage") ? textAt(row, "stage", place) : "");
        levels.ChanseDodgeIntBox.push_back(integer(member(row, "dodge", place), place / "dodge"));
        levels.RandomXAccuracyMINbox.push_back(numberAt(row, "aimMin", place));
        levels.RandomXAccuracyMAXbox.push_back(numberAt(row, "aimMax", place));
    }
}

// Takes the whole SceneData, not one table, since its lists lie directly in it. The file name for
// faults comes from data.sources, which therefore must be set before this call. Entries keep the
// order of the file.
void readWorld(const json& root, SceneData& data) {
    const Place top{data.sources.world, ""};
    onlyKeys(root, top,
             {"opponentTeamNames", "teamColours", "garmentColours", "stadiumColours", "unlockerGroup"},
             "the world file");
    data.TeamEnemyNameBox = texts(member(root, "opponentTeamNames", top), top / "opponentTeamNames");
    const json& teams = array(member(root, "teamColours", top), top / "teamColours");
    for (size_t i = 0; i < teams.size(); ++i) {
        const Place place = top / "teamColours" / i;
        onlyKeys(teams[i], place, {"name", "body", "score"}, "a team colour");
        // Braces evaluate their parts from left to right, so with several faults in one entry the
        // name is reported first, then body, then score.
        data.teamColours.push_back({textAt(teams[i], "name", place),
                                    colour(member(teams[i], "body", place), place / "body"),
                                    colour(member(teams[i], "score", place), place / "score")});
    }
    const json& garments = array(member(root, "garmentColours", top), top / "garmentColours");
    for (size_t i = 0; i < garments.size(); ++i) {
        const Place place = top / "garmentColours" / i;
        onlyKeys(garments[i], place, {"name", "first", "second"}, "a garment colour");
        data.garmentColours.push_back({textAt(garments[i], "name", place),
                                       colour(member(garments[i], "first", place), place / "first"),
                                       colour(member(garments[i], "second", place), place / "second")});
    }
    const json& stadiums = array(member(root, "stadiumColours", top), top / "stadiumColours");
    for (size_t i = 0; i < stadiums.size(); ++i) {
        const Place place = top / "stadiumColours" / i;
        onlyKeys(stadiums[i], place, {"name", "stands", "banners", "court"}, "a stadium look");
        data.stadiumColours.push_back({textAt(stadiums[i], "name", place),
                                       colour(member(stadiums[i], "stands", place), place / "stands"),
                                       colour(member(stadiums[i], "banners", place), place / "banners"),
                                       colour(member(stadiums[i], "court", place), place / "court")});
    }
    data.UnlockerGroup = texts(member(root, "unlockerGroup", top), top / "unlockerGroup");
}

// Both surfaces go through here, so they accept the same two keys, and a fault still tells them
// apart by the key in its path, as in "/ballSurface/friction".
Surface surfaceAt(const json& root, const char* key, const Place& top) {
    const json& surface = member(root, key, top);
    onlyKeys(surface, top / key, {"bounciness", "friction"}, "a surface");
    return {numberAt(surface, "bounciness", top / key), numberAt(surface, "friction", top / key)};
}

// A new tuning value needs its key in the list below as well as a line that reads it: with the
// line alone, a file that has the key is refused; with the list alone, the key is accepted and
// changes nothing.
void readTuning(const json& root, const std::string& file, Tuning& tuning) {
    const Place top{file, ""};
    onlyKeys(root, top,
             {"physicsStep", "gravity", "ballMass", "fakeBallMass", "ballSurface", "courtSurface", "SpeedZn",
              "SpeedConst", "SpeedKof", "SpeedKofValueSpeed", "SpeedFairIndicator", "cameraFieldOfView",
              "privacyPolicyUrl", "layers", "touching"},
             "the tuning file");
    tuning.physicsStep = numberAt(root, "physicsStep", top);
    tuning.gravity = numberAt(root, "gravity", top);
    tuning.ballMass = numberAt(root, "ballMass", top);
    tuning.fakeBallMass = numberAt(root, "fakeBallMass", top);
    tuning.ballSurface = surfaceAt(root, "ballSurface", top);
    tuning.courtSurface = surfaceAt(root, "courtSurface", top);
    tuning.SpeedZn = numberAt(root, "SpeedZn", top);
    tuning.SpeedConst = numberAt(root, "SpeedConst", top);
    tuning.SpeedKof = numberAt(root, "SpeedKof", top);
    tuning.SpeedKofValueSpeed = numberAt(root, "SpeedKofValueSpeed", top);
    tuning.SpeedFairIndicator = numberAt(root, "SpeedFairIndicator", top);
    tuning.cameraFieldOfView = numberAt(root, "cameraFieldOfView", top);
    tuning.privacyPolicyUrl = textAt(root, "privacyPolicyUrl", top);
    const json& layers = member(root, "layers", top);
    // The keys in here are the layer names themselves, chosen by the data, so there is no fixed
    // list to hold them against as for the other objects.
    if (!layers.is_object()) (top / "layers").fail("expected an object of layer numbers");
    for (const auto& [name, number] : layers.items())
        tuning.layers[name] = integer(number, top / "layers" / name);
    const json& touching = array(member(root, "touching", top), top / "touching");
    for (size_t i = 0; i < touching.size(); ++i) {
        // Each entry is itself a list, so a fault in it has two indices: "/touching[2][1]" is the
        // second name of the third pair.
        const std::vector<std::string> pair = texts(touching[i], top / "touching" / i);
        if (pair.size() != 2) (top / "touching" / i).fail("expected two layer names");
        tuning.touching.emplace_back(pair[0], pair[1]);
    }
}

void readEconomy(const json& root, const std::string& file, shop::Economy& economy) {
    const Place top{file, ""};
    onlyKeys(root, top,
             {"stagePay", "firstPrice", "priceStep", "wonStagesPerCategory", "advertisementReward"},
             "the economy file");
    // Pairs each key with the address of the field it fills, so one loop reads them all as whole
    // numbers. A new field belongs both in this table and in the list of allowed keys above.
    for (const auto& [key, value] :
         {std::pair{"stagePay", &economy.stagePay}, std::pair{"firstPrice", &economy.firstPrice},
          std::pair{"priceStep", &economy.priceStep},
          std::pair{"wonStagesPerCategory", &economy.wonStagesPerCategory},
          std::pair{"advertisementReward", &economy.advertisementReward}})
        *value = integer(member(root, key, top), top / key);
}

// Adds to read.conditions in a fixed order: when, unless, above, below. All four keys are
// optional, and a transition with none of them gets no conditions. For example, "when": ["A"] with
// "above": {"B": 0.5} gives BoolTrue on A, then FloatAbove on B at 0.5. The 0.0f in the bool
// conditions only fills the threshold's slot.
void readConditions(const json& transition, const Place& place, platform::AnimationTransition& read) {
    using Kind = platform::AnimationCondition::Kind;
    if (transition.contains("when"))
        for (const std::string& name : texts(transition["when"], place / "when"))
            read.conditions.push_back({Kind::BoolTrue, name, 0.0f});
    if (transition.contains("unless"))
        for (const std::string& name : texts(transition["unless"], place / "unless"))
            read.conditions.push_back({Kind::BoolFalse, name, 0.0f});
    for (const auto& [key, kind] :
         {std::pair{"above", Kind::FloatAbove}, std::pair{"below", Kind::FloatBelow}}) {
        if (!transition.contains(key)) continue;
        const json& bounds = transition[key];
        if (!bounds.is_object()) (place / key).fail("expected an object of float thresholds");
        // One condition per name, so a single "above" can bound several floats. The library keeps
        // object keys sorted, so these come in the order of their names, not of the file.
        for (const auto& [name, threshold] : bounds.items())
            read.conditions.push_back({kind, name, number(threshold, place / key / name)});
    }
}

// The definition is filled through a pointer that may change it and returned as a pointer to
// const, so whoever shares it afterwards can read it but not alter it.
std::shared_ptr<const platform::AnimatorDefinition> readAnimator(const json& source, const Place& place) {
    onlyKeys(source, place, {"speed", "bools", "floats", "states", "transitions"}, "a controller");
    auto definition = std::make_shared<platform::AnimatorDefinition>();
    definition->speed = numberAt(source, "speed", place);
    definition->boolParameters = texts(member(source, "bools", place), place / "bools");
    const json& floats = member(source, "floats", place);
    if (!floats.is_object()) (place / "floats").fail("expected an object of float defaults");
    // Both lists grow by one entry per float and in the same order, so a parameter never lacks a
    // default.
    for (const auto& [name, value] : floats.items()) {
        definition->floatParameters.push_back(name);
        definition->floatDefaults.emplace_back(name, number(value, place / "floats" / name));
    }
    const json& states = array(member(source, "states", place), place / "states");
    for (size_t i = 0; i < states.size(); ++i) {
        const Place at = place / "states" / i;
        const json& state = states[i];
        onlyKeys(state, at, {"name", "length", "looping", "speedParameter", "speed", "events"}, "a state");
        platform::AnimationState read;
        read.name = textAt(state, "name", at);
        read.clip.length = numberAt(state, "length", at);
        read.clip.looping = flag(member(state, "looping", at), at / "looping");
        // An absent optional key leaves the field at the default of platform::AnimationState,
        // which is why these are assigned only when present.
        if (state.contains("speedParameter")) read.speedParameter = textAt(state, "speedParameter", at);
        if (state.contains("speed")) read.speed = numberAt(state, "speed", at);
        if (state.contains("events")) {
            const json& events = array(state["events"], at / "events");
            for (size_t e = 0; e < events.size(); ++e) {
                const Place eventAt = at / "events" / e;
                onlyKeys(events[e], eventAt, {"time", "operation"}, "an animation event");
                read.clip.events.push_back(
                    {numberAt(events[e], "time", eventAt), textAt(events[e], "operation", eventAt)});
            }
        }
        definition->states.push_back(std::move(read));
    }
    const json& transitions = array(member(source, "transitions", place), place / "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Place at = place / "transitions" / i;
        onlyKeys(transitions[i], at, {"from", "to", "atClipEnd", "when", "unless", "above", "below"},
                 "a transition");
        platform::AnimationTransition read;
        read.from = textAt(transitions[i], "from", at);
        read.to = textAt(transitions[i], "to", at);
        if (transitions[i].contains("atClipEnd"))
            read.atClipEnd = flag(transitions[i]["atClipEnd"], at / "atClipEnd");
        readConditions(transitions[i], at, read);
        definition->transitions.push_back(std::move(read));
    }
    return definition;
}

// The names at the top are the controllers' own, so any key is accepted here and becomes the name
// that SceneData::sharedAnimator looks up.
void readAnimators(const json& root, const std::string& file, AnimatorDefinitions& animators) {
    const Place top{file, ""};
    if (!root.is_object()) top.fail("expected an object of controllers");
    for (const auto& [name, source] : root.items()) {
        // A note is usually a text, and readAnimator would refuse it with "expected an object".
        if (name == "why") continue;
        animators[name] = readAnimator(source, top / name);
    }
}

// The largest data file is tens of KB; a path that names a device or a huge file by mistake is refused
// at this bound instead of read until memory runs out.
constexpr size_t kMostDataFileBytes = 4 * 1024 * 1024;

// Plain C reads: the streams' first use costs the browser build tens of milliseconds of its start.
std::string readFile(const std::string& path) {
    // The pointer closes the file on every way out, the throws below included, and does not call
    // fclose when the open failed. Binary mode keeps the bytes as they are on platforms that
    // translate line ends.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw SceneDataError(path + ": cannot be read");
    std::string contents;
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        // Tested before the chunk is added, so contents never grows past the bound. A file of
        // exactly 4194304 bytes is still read, one byte more is refused.
        if (contents.size() + got > kMostDataFileBytes)
            throw SceneDataError(path + ": larger than 4 MB, more than a data file holds");
        contents.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error. Without this question, a file
    // that broke off halfway would be passed on as if it were whole.
    if (std::ferror(file.get())) throw SceneDataError(path + ": cannot be read");
    return contents;
}

} // namespace

// The reference does not keep the definition alive: use it only while this SceneData, or a pointer
// from sharedAnimator, still holds it.
const platform::AnimatorDefinition& SceneData::animator(const std::string& name) const {
    return *sharedAnimator(name);
}

// Gives the caller a share in the definition, which then stays valid even after this SceneData is
// gone. An unknown name throws, so the pointer is never the sign of a missing controller.
std::shared_ptr<const platform::AnimatorDefinition> SceneData::sharedAnimator(const std::string& name) const {
    const auto found = animators.find(name);
    if (found == animators.end()) throw SceneDataError(sources.animators + ": no controller " + name);
    return found->second;
}

// An unknown name throws instead of giving some number, since any int returned could be taken for
// a real layer.
int SceneData::layer(const std::string& name) const {
    const auto found = tuning.layers.find(name);
    if (found == tuning.layers.end()) throw SceneDataError(sources.tuning + ": no layer " + name);
    return found->second;
}

// The pointers lead into this object, so they must not outlive it.
std::vector<const DataText*> SceneDataTexts::files() const {
    return {&animators, &economy, &levels, &tuning, &world};
}

// Chooses where each file comes from, then reads it. For the levels, levelsFile wins over the
// what-if folder; for the others, the file in that folder wins if it exists; what is left comes
// from dataDir. Nothing is parsed here.
SceneDataTexts readSceneDataTexts(const std::string& dataDir, const std::string& levelsFile,
                                  const std::string& whatIfDir) {
    namespace fs = std::filesystem;
    SceneDataTexts texts;
    // Pointers to the members of texts, so the loops below can check names and fill in paths and
    // contents in place.
    const std::vector<DataText*> files = {&texts.animators, &texts.economy, &texts.levels, &texts.tuning,
                                          &texts.world};
    if (!whatIfDir.empty()) {
        std::error_code failure;
        // This form reports through failure instead of throwing, so a path that does not exist
        // ends in the same message as one that is no folder.
        if (!fs::is_directory(whatIfDir, failure)) throw SceneDataError(whatIfDir + ": not a folder");
        for (const fs::directory_entry& entry : fs::directory_iterator(whatIfDir, failure)) {
            const std::string name = entry.path().filename().string();
            // Other files may lie in the folder and are passed over. A .json with a name such as
            // "level.json" is refused, because otherwise the run would quietly use the ordinary
            // levels.
            if (entry.path().extension() != ".json") continue;
            const auto same = [&name](const DataText* file) { return file->name == name; };
            if (std::none_of(files.begin(), files.end(), same))
                throw SceneDataError((fs::path(whatIfDir) / name).string() +
                                     ": not the name of a data file (animators.json, economy.json, "
                                     "levels.json, tuning.json, world.json)");
        }
        // When the folder cannot be opened, the iterator starts at its end and the loop above does
        // nothing, so the error shows only here.
        if (failure) throw SceneDataError(whatIfDir + ": cannot be read: " + failure.message());
    }
    for (DataText* file : files) {
        const fs::path whatIf = whatIfDir.empty() ? fs::path() : fs::path(whatIfDir) / file->name;
        if (file == &texts.levels && !levelsFile.empty())
            file->path = levelsFile;
        else if (!whatIf.empty() && fs::exists(whatIf))
            file->path = whatIf.string();
        // A path still reading "data/<name>" is looked up in dataDir, yet file->path is left
        // alone. With dataDir "build/assets", the text comes from "build/assets/levels.json" while
        // faults speak of "data/levels.json". Any other path is opened as it stands.
        file->text = readFile(file->path == "data/" + file->name ? dataDir + "/" + file->name : file->path);
    }
    return texts;
}

// Works on texts already in memory and opens no file. The readers stop at the first fault they
// meet, while the check across the finished data gathers its faults and reports them together.
SceneData parseSceneData(const SceneDataTexts& texts) {
    SceneData data;
    // Set before the readers run, because readWorld takes its file name from here, as do the
    // messages of the later lookups by name.
    data.sources = {texts.levels.path, texts.world.path, texts.tuning.path, texts.animators.path,
                    texts.economy.path};
    // The parsed JSON is a temporary that ends with this statement, so a reader has to copy what
    // it keeps and must not store references into it.
    readLevels(parse(texts.levels.text, texts.levels.path), texts.levels.path, data.levels);
    readWorld(parse(texts.world.text, texts.world.path), data);
    readTuning(parse(texts.tuning.text, texts.tuning.path), texts.tuning.path, data.tuning);
    readAnimators(parse(texts.animators.text, texts.animators.path), texts.animators.path, data.animators);
    readEconomy(parse(texts.economy.text, texts.economy.path), texts.economy.path, data.economy);
    // Runs after all the readers, so it can compare tables that come from different files.
    const std::vector<std::string> faults = findSceneDataFaults(data);
    if (!faults.empty()) {
        std::string message = "scene data refused:";
        for (const std::string& fault : faults)
            message += "\n  " + fault;
        throw SceneDataError(message);
    }
    return data;
}

SceneData loadSceneData(const std::string& dataDir, const std::string& levelsFile,
                        const std::string& whatIfDir) {
    return parseSceneData(readSceneDataTexts(dataDir, levelsFile, whatIfDir));
}

// Loaded on the first call and shared from then on. If loading throws, the static stays unset and
// the next call tries again.
const SceneData& shippedSceneData() {
    static const SceneData data = loadSceneData(DODGEBALL_DATA_DIR);
    return data;
}

} // namespace scene
