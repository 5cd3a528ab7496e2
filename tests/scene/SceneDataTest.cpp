// The scene data as shipped loads and plays; data that would hang or break the game is refused with a
// message naming the file and the entry.

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "scene/SceneData.h"
#include "support/CaseName.h"

namespace {

// The tests here look at the shipped data directly, then spoil copies of it at two levels.
// SceneDataRefuses edits the loaded SceneData and searches the list that findSceneDataFaults
// returns; SceneDataFiles edits the raw texts and expects parseSceneData to throw. Both start from
// data that is accepted, so a fault that turns up belongs to the edit. The data is handed out as a
// const reference, so a test that wants to spoil it must take a copy first.
const scene::SceneData& shipped() { return scene::shippedSceneData(); }

// One fault to a line, so that a single search covers the whole list and a failure prints it
// readably. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    return all;
}

// The tables are indexed by the level number itself, so 40 levels need 41 rows; row 0 is there
// only to keep the index direct and the loop below starts at 1.
TEST(SceneData, ShippedDataHasEveryTableAndFollowsTheStageCycle) {
    const scene::SceneData& data = shipped();
    EXPECT_TRUE(scene::findSceneDataFaults(data).empty()) << joined(scene::findSceneDataFaults(data));
    // A fatal check, because the loop reads this table up to index 40 and a shorter one would be
    // read past its end.
    ASSERT_EQ(data.levels.StageNameTextBox.size(), 41u);
    const char* cycle[] = {"1/8 STAGE", "1/4 STAGE", "SEMIFINAL", "FINAL"};
    for (size_t level = 1; level <= 40; ++level) {
        // Four stages make one tournament: level 4 gives (4 - 1) % 4 = 3, the final, and level 5
        // gives 0, the first stage again.
        EXPECT_EQ(data.levels.StageNameTextBox[level], cycle[(level - 1) % 4]) << "level " << level;
        // The same floor that the fault check holds the number to: the spoiled case with 2 is
        // refused as below 3.
        EXPECT_GE(data.levels.ChanseDodgeIntBox[level], 3) << "level " << level;
        // One tournament name per group of four levels.
        EXPECT_EQ(data.levels.TournamentNameTextBox[level],
                  data.levels.TournamentNameTextBox[(level - 1) / 4 * 4 + 1]);
    }
    // Later levels are harder: the opponents dodge at least as often.
    EXPECT_GT(data.levels.ChanseDodgeIntBox[1], data.levels.ChanseDodgeIntBox[40]);
    // Stricter than the load, which is content with two different names.
    EXPECT_GE(data.TeamEnemyNameBox.size(), 12u);
    // The colour tables must have these exact lengths; the load refuses 8 team colours and 4
    // stadium colours.
    EXPECT_EQ(data.teamColours.size(), 9u);
    EXPECT_EQ(data.garmentColours.size(), 9u);
    EXPECT_EQ(data.stadiumColours.size(), 5u);
    // The throw's speed is the push times this step, so another step length also changes how fast
    // the ball flies.
    EXPECT_FLOAT_EQ(data.tuning.physicsStep, 0.02f);
}

// The shipped economy is the rules': 50 coins a won stage, 150 for a category's first price and 100 more for
// each further item owned (so 50 + 100 for each item owned, never below 150), ten won stages a garment
// category, 100 coins an advertisement.
TEST(SceneData, ShippedEconomyIsTheRules) {
    // These numbers are written out here and not read from the data, so a change to the economy
    // file has to be repeated in this test on purpose.
    const shop::Economy& economy = shipped().economy;
    EXPECT_EQ(economy.stagePay, 50);
    EXPECT_EQ(economy.firstPrice, 150);
    EXPECT_EQ(economy.priceStep, 100);
    // Each won stage moves the meter by a whole percent only if this divides 100: ten stages give
    // 10 percent each, while 3 would leave a remainder and is refused.
    EXPECT_EQ(economy.wonStagesPerCategory, 10);
    EXPECT_EQ(economy.advertisementReward, 100);
    // Nothing owned gives max(150, 50) = 150 and one item gives 150 as well; two give 250 and nine
    // give 950. The lower limit therefore matters only for the first purchase.
    for (int owned = 0; owned <= 9; ++owned)
        EXPECT_EQ(shop::priceWithOwned(economy, owned), std::max(150, 50 + 100 * owned)) << owned << " owned";
}

// Force times time over mass gives the speed: with a step of 0.02 s and a ball of 1.25 kg it is
// 3500 * 0.02 / 1.25 = 56 m/s, which covers 14 m in 0.25 s. A heavier ball or a shorter step slows
// the throw in proportion.
TEST(SceneData, AThrowCrossesTheCourtWellWithinTheSecondBeforeItIsJudged) {
    const scene::Tuning& tuning = shipped().tuning;
    // One push of 3500 for one physics step.
    const float speed = 3500.0f * tuning.physicsStep / tuning.ballMass;
    // In metres, like the other lengths of the scene, so that dividing by the speed gives seconds.
    const float betweenTheTeams = 14.0f;
    EXPECT_LT(betweenTheTeams / speed, 0.5f);
    EXPECT_GT(speed, 20.0f);
}

// The times are positions within the clip, in clip seconds. They become real seconds only when
// divided by the rate at which the clip plays, as the last check does.
TEST(SceneData, HomeThrowClipAsksForTheDodgeAndReleasesBetweenItsWindUpAndItsEnd) {
    const platform::AnimatorDefinition& home = shipped().animator("HomeCharacter");
    // The lookup gives a null pointer for an unknown state, so the assertion has to come before
    // the state is read.
    const platform::AnimationState* throwState = home.findState("Throw");
    ASSERT_NE(throwState, nullptr);
    // An absent event is reported by its name and then stands in the comparisons as -1. The test
    // goes on, so that one run names each absent event instead of stopping at the first.
    auto timeOf = [&](const std::string& op) {
        const std::optional<float> time = home.eventTime("Throw", op);
        if (!time) ADD_FAILURE() << "throw clip has no " << op;
        return time.value_or(-1.0f);
    };
    // The state takes its playing rate from this parameter, which is why clip time and real time
    // differ: a gap of 1.25 clip seconds lasts one second at the rate 1.25.
    EXPECT_EQ(throwState->speedParameter, "ThrowSpeed");
    // The comparisons are strict, so two events at the same moment fail too: their order would
    // then not be settled by their times.
    EXPECT_LT(timeOf("ThrowZamah"), timeOf("ThrowAnimVoid"));
    EXPECT_LT(timeOf("ThrowAnimVoid"), timeOf("ThrowEnd"));
    // The end comes after the throw is judged (1 s after the release, at the clip's usual rate 1.25), so the
    // thrower runs on instead of standing out of reach.
    EXPECT_GT((timeOf("ThrowEnd") - timeOf("ThrowAnimVoid")) / 1.25f, 1.0f);
}

// One way to spoil the data and the complaint it must raise. A row makes one edit and expects one
// message.
struct BadData {
    // Turned into the test's name by caseName, so two rows must not come out with the same name:
    // the test library refuses duplicates within a suite.
    const char* what;
    // Works on the test's own copy. The animator definitions are held by shared pointers, however,
    // so an edit to one must put a new definition in the map and not write through the old
    // pointer.
    std::function<void(scene::SceneData&)> spoil;
    // A part of the fault is enough. Some rows stop early, as at "is not one of", where the list
    // of allowed names follows.
    const char* message;
};

class SceneDataRefuses : public ::testing::TestWithParam<BadData> {};

TEST_P(SceneDataRefuses, NamingTheFileAndTheEntry) {
    // Taken by value, since the shipped data is shared with the other tests and has to stay as it
    // is.
    scene::SceneData data = shipped();
    GetParam().spoil(data);
    const std::string faults = joined(scene::findSceneDataFaults(data));
    // Looks for the message anywhere in the list, because one edit may rightly raise more than one
    // fault. The list is empty for the unspoiled data, so a match can only come from the edit.
    EXPECT_NE(faults.find(GetParam().message), std::string::npos) << "faults were:\n" << faults;
}

// Moves an event of one controller to another time, in this data alone. The event is moved in each
// state whose clip has it. If no clip has it nothing changes, and the case then fails because its
// message is not found.
void setAnimatorEventTime(scene::SceneData& data, const std::string& controller, const std::string& op,
                          float time) {
    // A full copy of the definition: the copied SceneData still points at the shipped one, and
    // writing to that would spoil the data for the tests that run later.
    auto copy = std::make_shared<platform::AnimatorDefinition>(data.animator(controller));
    for (auto& state : copy->states)
        for (auto& event : state.clip.events)
            if (event.operation == op) event.time = time;
    // Only this data's entry now leads to the changed copy.
    data.animators[controller] = copy;
}

// The messages quote the spoiled value, so an edit and its message have to be changed together:
// resizing to 40 must read "has 40 entries, needs 41". The three equal opponent names show that
// different names are counted, not entries. The misspelled controller is added beside the right
// one, so the stray name is the fault and not an absent controller.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneDataRefuses,
    ::testing::Values(
        BadData{"dodge number below 3", [](auto& d) { d.levels.ChanseDodgeIntBox[17] = 2; },
                "data/levels.json: level 17: dodge number 2 is below 3"},
        BadData{"missing stage name", [](auto& d) { d.levels.StageNameTextBox[6].clear(); },
                "data/levels.json: level 6: missing stage name (expected \"1/4 STAGE\")"},
        BadData{"stage name outside the cycle", [](auto& d) { d.levels.StageNameTextBox[7] = "SEMI"; },
                "data/levels.json: level 7: stage name \"SEMI\" should be \"SEMIFINAL\""},
        BadData{"missing tournament name", [](auto& d) { d.levels.TournamentNameTextBox[33].clear(); },
                "data/levels.json: level 33: missing tournament name"},
        BadData{"short table", [](auto& d) { d.levels.RandomXAccuracyMAXbox.resize(40); },
                "data/levels.json: RandomXAccuracyMAXbox has 40 entries, needs 41"},
        BadData{"aim bounds the wrong way", [](auto& d) { d.levels.RandomXAccuracyMINbox[2] = 5.0f; },
                "data/levels.json: level 2: aimMin 5 is above aimMax"},
        BadData{"one opponent name only", [](auto& d) { d.TeamEnemyNameBox.assign(3, "RED FOXES"); },
                "data/world.json: opponentTeamNames needs at least two different names"},
        BadData{"too few stadium colours", [](auto& d) { d.stadiumColours.pop_back(); },
                "data/world.json: stadiumColours has 4 entries, needs 5"},
        BadData{"too few team colours", [](auto& d) { d.teamColours.resize(8); },
                "data/world.json: teamColours has 8 entries, needs 9"},
        BadData{"unknown meter category", [](auto& d) { d.UnlockerGroup[2] = "Socks"; },
                "data/world.json: unlockerGroup[2] \"Socks\" is not one of"},
        BadData{"repeated meter category", [](auto& d) { d.UnlockerGroup[4] = "Shorts"; },
                "data/world.json: unlockerGroup[4] repeats \"Shorts\""},
        BadData{"no physics step", [](auto& d) { d.tuning.physicsStep = 0.0f; },
                "data/tuning.json: physicsStep 0 is outside the range 0.005 to 0.1 s"},
        BadData{"a physics step too fine to play", [](auto& d) { d.tuning.physicsStep = 0.0001f; },
                "data/tuning.json: physicsStep 0.0001 is outside the range 0.005 to 0.1 s"},
        BadData{"weightless ball", [](auto& d) { d.tuning.ballMass = 0.0f; },
                "data/tuning.json: ballMass 0 is outside the range 0.5 to 3 kg"},
        BadData{"a ball too heavy to reach the other side", [](auto& d) { d.tuning.ballMass = 1000.0f; },
                "data/tuning.json: ballMass 1000 is outside the range 0.5 to 3 kg"},
        BadData{"characters that do not move", [](auto& d) { d.tuning.SpeedZn = 0.0f; },
                "data/tuning.json: SpeedZn 0 is outside the range 0.01 to 0.2 m per physics step"},
        BadData{"gravity pointing up", [](auto& d) { d.tuning.gravity = 9.81f; },
                "data/tuning.json: gravity 9.81 is outside the range -30 to -1 m/s2 (downward)"},
        BadData{"a ball that gains speed at every bounce",
                [](auto& d) { d.tuning.ballSurface.bounciness = 1.2f; },
                "data/tuning.json: ballSurface.bounciness 1.2 is outside the range 0 to 1"},
        BadData{"a court that pushes the ball on", [](auto& d) { d.tuning.courtSurface.friction = -0.1f; },
                "data/tuning.json: courtSurface.friction -0.1 is outside the range 0 to 2"},
        BadData{"a negative colour channel", [](auto& d) { d.garmentColours[3].second.g = -0.2f; },
                "data/world.json: garmentColours[3].second.g -0.2 is outside the range 0 to 1"},
        BadData{"a dodge number past any level's", [](auto& d) { d.levels.ChanseDodgeIntBox[9] = 100000; },
                "data/levels.json: level 9: dodge number 100000 is outside the range 3 to 1000"},
        BadData{"a negative aim spread", [](auto& d) { d.levels.RandomXAccuracyMINbox[4] = -1.0f; },
                "data/levels.json: level 4: aimMin -1 is outside the range 0 to 5 m"},
        BadData{"a meter step that is no whole percent", [](auto& d) { d.economy.wonStagesPerCategory = 3; },
                "data/economy.json: wonStagesPerCategory 3 does not divide 100"},
        BadData{"a stage that costs the player", [](auto& d) { d.economy.stagePay = -50; },
                "data/economy.json: stagePay -50 is outside the range 0 to 10000 coins"},
        BadData{"a controller the game has not",
                [](auto& d) { d.animators["HomeCharcter"] = d.animators["HomeCharacter"]; },
                "data/animators.json: no controller of the game is named HomeCharcter"},
        BadData{"privacy address of another scheme",
                [](auto& d) { d.tuning.privacyPolicyUrl = "file:///etc/passwd"; },
                "data/tuning.json: privacyPolicyUrl must be empty (the policy that comes with the game) or "
                "an http "
                "or https address"},
        BadData{"missing layer", [](auto& d) { d.tuning.layers.erase("Ball"); },
                "data/tuning.json: layers has no Ball"},
        BadData{"opponent releases before the dodge request",
                [](auto& d) { setAnimatorEventTime(d, "OpponentCharacter", "UklonAnimVoid", 0.55f); },
                "OpponentCharacter: UklonAnimVoid must come before ThrowAnimVoid"},
        BadData{"event outside its clip",
                [](auto& d) { setAnimatorEventTime(d, "HomeCharacter", "ThrowEnd", 9.0f); },
                "data/animators.json: HomeCharacter: "},
        BadData{"menu flag missing",
                [](auto& d) {
                    auto copy = std::make_shared<platform::AnimatorDefinition>(d.animator("MainMenuAnim"));
                    // Removes the flag by its value from a private copy, so the shipped menu
                    // definition keeps it.
                    std::erase(copy->boolParameters, "ShopBool");
                    d.animators["MainMenuAnim"] = copy;
                },
                "data/animators.json: MainMenuAnim: no bool parameter ShopBool"},
        BadData{"missing controller", [](auto& d) { d.animators.erase("FireAnim"); },
                "data/animators.json: no controller FireAnim"}),
    [](const ::testing::TestParamInfo<BadData>& info) { return testsupport::caseName(info.param.what); });

// Counts occurrences from 0, so nth 1 is the second. With fewer occurrences the text comes back
// unchanged; the case that asked for the edit then fails as accepted data, which shows that its
// pattern no longer matches the file.
std::string replaceNth(std::string text, const std::string& from, const std::string& to, int nth) {
    size_t at = 0;
    for (int i = 0; i <= nth; ++i) {
        // The search goes on one character after the last find, so overlapping occurrences are
        // counted as well.
        at = text.find(from, i == 0 ? 0 : at + 1);
        if (at == std::string::npos) return text;
    }
    return text.replace(at, from.size(), to);
}

// Reads the files once and spoils a copy of their texts for each case. This reaches faults that a
// loaded SceneData cannot hold any more, such as broken JSON, a value of the wrong type or an
// unknown key.
TEST(SceneDataFiles, AreRefusedWithTheFileAndPlaceOfTheFault) {
    const scene::SceneDataTexts good = scene::readSceneDataTexts(DODGEBALL_DATA_DIR);
    // These cases run inside one test and have no names, so the expected message also tells in a
    // failure which case it was.
    struct Case {
        std::function<void(scene::SceneDataTexts&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](auto& t) { t.world.text = "{ \"opponentTeamNames\": [ "; }, "data/world.json: not valid JSON"},
        {[](auto& t) { t.levels.text = replaceNth(t.levels.text, "\"aimMin\": 0.9,", "", 0); },
         "data/levels.json: /levels[0]/aimMin: missing"},
        {[](auto& t) {
             // The pattern must match the file to the letter, spaces and value included. Whoever
             // tunes the ball's mass in the file has to change it here too.
             t.tuning.text = replaceNth(t.tuning.text, "\"ballMass\": 1.25", "\"ballMass\": \"heavy\"", 0);
         },
         "data/tuning.json: /ballMass: expected a number"},
        {[](auto& t) {
             // The first friction of 0.7 in the file is the court's, as the place in the expected
             // message shows; reordering the surfaces would move the fault.
             t.tuning.text = replaceNth(t.tuning.text, "\"friction\": 0.7", "\"friction\": \"grippy\"", 0);
         },
         "data/tuning.json: /courtSurface/friction: expected a number"},
        // A key the game does not read, in any file, is refused with its place.
        {[](auto& t) {
             // The first row with a dodge number of 11 is row 4, hence the index in the message.
             // The number has to be followed by a comma for the pattern to match.
             t.levels.text =
                 replaceNth(t.levels.text, "\"dodge\": 11,", "\"dodge\": 11, \"opponentSpeed\": 2,", 0);
         },
         "data/levels.json: /levels[4]/opponentSpeed: unknown key: a level row has only level, tournament"},
        {[](auto& t) {
             t.tuning.text =
                 replaceNth(t.tuning.text, "\"ballMass\": 1.25", "\"throwSpeed\": 60, \"ballMass\": 1.25", 0);
         },
         "data/tuning.json: /throwSpeed: unknown key: the tuning file has only physicsStep"},
        {[](auto& t) {
             t.tuning.text =
                 replaceNth(t.tuning.text, "\"friction\": 0.7", "\"friction\": 0.7, \"grip\": 1", 0);
         },
         "data/tuning.json: /courtSurface/grip: unknown key: a surface has only bounciness, friction"},
        {[](auto& t) {
             t.world.text = replaceNth(t.world.text, "\"name\": \"Classic\",",
                                       "\"name\": \"Classic\", \"seats\": [1, 1, 1],", 0);
         },
         "data/world.json: /stadiumColours[0]/seats: unknown key: a stadium look has only name, stands"},
        {[](auto& t) {
             t.animators.text =
                 replaceNth(t.animators.text, "\"looping\": true,", "\"looping\": true, \"loop\": 2,", 0);
         },
         "data/animators.json: /HomeCharacter/states[0]/loop: unknown key: a state has only name"},
        {[](auto& t) {
             // Done on the parsed JSON because a whole row is copied. Row 40 is appended at index
             // 41 and its level is set to 41, so that the row agrees with its place and being past
             // the end is all that is wrong with it.
             auto levels = nlohmann::json::parse(t.levels.text);
             levels["levels"].push_back(levels["levels"][40]);
             levels["levels"][41]["level"] = 41;
             t.levels.text = levels.dump();
         },
         "data/levels.json: /levels[41]: a row past level 40"},
        {[](auto& t) {
             t.economy.text =
                 replaceNth(t.economy.text, "\"stagePay\": 50", "\"stagePay\": 50, \"winPay\": 5", 0);
         },
         "data/economy.json: /winPay: unknown key: the economy file has only stagePay"},
        // Row 1 is the first level that is played: its dodge number is checked.
        {[](auto& t) { t.levels.text = replaceNth(t.levels.text, "\"dodge\": 12", "\"dodge\": 2", 1); },
         "data/levels.json: level 1: dodge number 2 is below 3"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the edits do not add up.
        scene::SceneDataTexts texts = good;
        c.spoil(texts);
        // Caught by hand because the text of the error matters and not only its type. An exception
        // of another type leaves the loop and fails the test.
        try {
            scene::parseSceneData(texts);
            // Reached only when the parse returned without throwing.
            ADD_FAILURE() << "accepted data that should say: " << c.message;
        } catch (const scene::SceneDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The counterpart of the refusals: the same texts without an edit are accepted.
    EXPECT_NO_THROW(scene::parseSceneData(good));
    // A folder that cannot be read raises the same type as bad contents, so a caller needs to
    // catch only that one.
    EXPECT_THROW(scene::loadSceneData("/nonexistent/data"), scene::SceneDataError);
}

// Each range the load holds a value to is written in its file's "why" note for that value, with its unit,
// so a designer reads it beside the number.
TEST(SceneDataFiles, EveryRangeIsStatedInItsValuesNote) {
    // Walks the table of ranges itself, so a range added there is held to this rule without a
    // change here.
    for (const scene::ValueRange& range : scene::kValueRanges) {
        // Each range opens its file anew. A file that cannot be parsed or has no "why" object
        // throws, which fails the test.
        std::ifstream in(std::string(DODGEBALL_DATA_DIR) + "/" + range.file);
        const nlohmann::json notes = nlohmann::json::parse(in).at("why");
        // Must stop the test: reading an absent key of a const JSON object with the index operator
        // is undefined behaviour.
        ASSERT_TRUE(notes.contains(range.note)) << range.file << " has no note " << range.note;
        const std::string note = notes[range.note].get<std::string>();
        // The wording is built from the range's own bounds, so moving a bound without rewriting
        // its note fails here.
        EXPECT_NE(note.find(scene::rangeText(range)), std::string::npos)
            << range.file << ": the note on " << range.note << " should say \"" << scene::rangeText(range)
            << "\": " << note;
    }
}

} // namespace
