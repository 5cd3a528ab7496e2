// What-if data (`--data DIR`): the game and the balance lab play the files in DIR in place of the shipped
// ones of the same name, leave the rest as shipped, refuse a file that is no data file's name, and name the
// data they played in a replay's and a study's build id.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/balance/Compare.h"
#include "app/balance/StudyFile.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"

namespace {

using apptest::Ran;
using apptest::runBinary;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened yields an empty
// string, which makes a JSON parse of it throw and a search in it find nothing.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A what-if folder holding the shipped tuning with a heavier ball.
std::string heavierBallIn(const apptest::ScratchFolder& scratch) {
    const std::string dir = scratch.file("heavier-ball");
    std::filesystem::create_directories(dir);
    // Starting from the shipped file and changing a single key leaves the ball's mass as the only
    // difference a run on this folder can show.
    nlohmann::json tuning = nlohmann::json::parse(readText(std::string(DODGEBALL_DATA_DIR) + "/tuning.json"));
    tuning["ballMass"] = 2.0;
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the path goes back to a caller that starts another process on it.
    std::ofstream(dir + "/tuning.json") << tuning.dump(2);
    return dir;
}

// Seed and stage count are the same for every run built here, so two outputs can be compared as
// whole texts. The extra arguments go last: headless({"--data", dir}) gives seven arguments, the
// five fixed ones and then the pair.
std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--headless", "--seed", "7", "--stages", "2"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(WhatIfData, TheGamePlaysTheFilesGivenAndTheShippedRest) {
    apptest::ScratchFolder scratch;
    const std::string empty = scratch.file("empty");
    // The folder has to exist even though it stays empty, as a path that is no folder is refused,
    // which the last case of the table below checks.
    std::filesystem::create_directories(empty);
    // This run on the shipped data is the baseline for the two after it; its exit code is asserted
    // first so that a failed run's output is never compared.
    const Ran shipped = runBinary(headless({}));
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    const Ran nothingReplaced = runBinary(headless({"--data", empty}));
    ASSERT_EQ(nothingReplaced.exitCode, 0) << nothingReplaced.err;
    EXPECT_EQ(nothingReplaced.out, shipped.out) << "an empty folder replaces nothing";
    const Ran heavier = runBinary(headless({"--data", heavierBallIn(scratch)}));
    ASSERT_EQ(heavier.exitCode, 0) << heavier.err;
    EXPECT_NE(heavier.out, shipped.out) << "another ball is another game";

    const std::string misspelt = scratch.file("misspelt");
    std::filesystem::create_directories(misspelt);
    // The content is valid JSON, so only the file's name can be the cause of the refusal.
    std::ofstream(misspelt + "/tunning.json") << "{}";
    const std::string broken = scratch.file("broken");
    std::filesystem::create_directories(broken);
    // The reverse of the case above: a name that is accepted, with JSON that breaks off inside an
    // array.
    std::ofstream(broken + "/world.json") << "{ \"opponentTeamNames\": [";
    struct Case {
        std::string dir, says;
    };
    // Each case pairs a folder with the text its refusal must contain, path included. The folder
    // "nowhere" is deliberately never created.
    for (const Case& c :
         std::vector<Case>{{misspelt, misspelt + "/tunning.json: not the name of a data file"},
                           {broken, broken + "/world.json: not valid JSON"},
                           {scratch.file("nowhere"), scratch.file("nowhere") + ": not a folder"}}) {
        // Both ways into the data are tried, the game and the balance study, so three folders make
        // six runs. Each must exit with 1 and say the same thing on stderr; arguments[0] in the
        // failure text tells which of the two it was.
        for (const std::vector<std::string>& arguments :
             {headless({"--data", c.dir}),
              std::vector<std::string>{"balance", "--careers", "1", "--stages", "1", "--quiet", "--data",
                                       c.dir, "--out", scratch.file("refused")}}) {
            const Ran ran = runBinary(arguments);
            EXPECT_EQ(ran.exitCode, 1) << arguments[0] << ": " << c.says;
            EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        }
    }
}

TEST(WhatIfData, AReplayPlaysOnTheDataItWasRecordedWith) {
    apptest::ScratchFolder scratch;
    const std::string heavier = heavierBallIn(scratch);
    const std::string replay = scratch.file("heavier.replay");
    // The recording must succeed before anything else is checked, as both runs below play this
    // file.
    ASSERT_EQ(runBinary(headless({"--quiet", "--data", heavier, "--record", replay})).exitCode, 0);
    const Ran same = runBinary({"--headless", "--data", heavier, "--replay", replay});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    // The same replay without --data meets the shipped tuning. It must end with exit code 2, not
    // the 1 of a refused folder, and say that the data is the reason.
    const Ran shipped = runBinary({"--headless", "--replay", replay});
    EXPECT_EQ(shipped.exitCode, 2) << shipped.err;
    EXPECT_NE(shipped.err.find("other data"), std::string::npos) << shipped.err;
}

TEST(WhatIfData, AStudyNamesTheFilesItPlayedAndMergeTheOneThatDiffers) {
    apptest::ScratchFolder scratch;
    const std::string heavier = heavierBallIn(scratch);
    const std::vector<std::string> study = {"balance", "--careers", "2", "--stages", "1", "--quiet"};
    // Takes its arguments by value and puts the common ones in front, so "balance" stays the first
    // argument and each call starts from an unchanged study.
    auto with = [&study](std::vector<std::string> more) {
        more.insert(more.begin(), study.begin(), study.end());
        return more;
    };
    // The two runs are halves of one study with equal careers and stages, which leaves the tuning
    // file as the difference the merge has to report.
    ASSERT_EQ(runBinary(with({"--shard", "1/2", "--out", scratch.file("a1")})).exitCode, 0);
    const Ran played = runBinary(with({"--shard", "2/2", "--data", heavier, "--out", scratch.file("b2")}));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const balance::StudyInfo info = balance::readStudyInfo(scratch.file("b2"));
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(balance::playedFile(info, "tuning.json"), nullptr);
    EXPECT_EQ(balance::playedFile(info, "tuning.json")->path, heavier + "/tuning.json");
    EXPECT_EQ(balance::playedFile(info, "levels.json")->path, "data/levels.json");

    const Ran merged = runBinary(
        {"balance", "merge", "--out", scratch.file("merged"), scratch.file("a1"), scratch.file("b2")});
    EXPECT_EQ(merged.exitCode, 1);
    // The message names the data of the first folder given, then that of the second, so the order
    // of a1 and b2 in the merge call matters here.
    EXPECT_NE(merged.err.find("other tuning.json (data/tuning.json against " + heavier + "/tuning.json)"),
              std::string::npos)
        << merged.err;
}

// The economy is data: another stage pay is paid by the game, and another price is the report's price line.
TEST(WhatIfData, TheEconomyFileIsWhatTheGamePaysAndTheReportPrices) {
    apptest::ScratchFolder scratch;
    const std::string dir = scratch.file("economy");
    std::filesystem::create_directories(dir);
    nlohmann::json economy =
        nlohmann::json::parse(readText(std::string(DODGEBALL_DATA_DIR) + "/economy.json"));
    economy["stagePay"] = 70;
    economy["firstPrice"] = 200;
    std::ofstream(dir + "/economy.json") << economy.dump(2);

    const Ran shipped = runBinary(headless({"--quiet"}));
    const Ran paid = runBinary(headless({"--quiet", "--data", dir}));
    ASSERT_EQ(paid.exitCode, 0) << paid.err;
    // Winning both stages is what the sums below rest on: the shipped run ends with 100 coins for
    // two stages, so 50 each, and the changed one with 2 x 70 = 140.
    EXPECT_NE(shipped.out.find("2 stages (2 won, 0 lost)"), std::string::npos) << shipped.out;
    EXPECT_NE(shipped.out.find("coins 100,"), std::string::npos) << shipped.out;
    EXPECT_NE(paid.out.find("coins 140,"), std::string::npos) << "two won stages at 70: " << paid.out;

    const Ran study = runBinary({"balance", "--careers", "1", "--stages", "1", "--quiet", "--data", dir,
                                 "--out", scratch.file("study")});
    ASSERT_EQ(study.exitCode, 0) << study.err;
    EXPECT_EQ(balance::readStudyInfo(scratch.file("study")).economy.firstPrice, 200);
    const std::string page = readText(scratch.file("study/report.html"));
    // The page is searched for the exact text, without spaces between keys and values, so a change
    // in how the report writes its JSON fails here too. The second line's 1200 is six times the
    // new price of 200.
    EXPECT_NE(page.find("{\"coins\":200,\"label\":\"first item of a category\"}"), std::string::npos);
    EXPECT_NE(page.find("{\"coins\":1200,\"label\":\"one new item in every category\"}"), std::string::npos);
}

} // namespace

namespace {

TEST(BalanceCompare, TellsADifferenceBeyondChanceFromNoise) {
    struct Case {
        int wonA, playedA, wonB, playedB;
        bool beyond;
    };
    // The same 100 games a side tell 50 from 70 wins but not 50 from 55, while 1000 games a side
    // are enough for 99% against 100%. The last two rows are the edges: no wins on either side,
    // and a side that played nothing, both of which must answer false.
    for (const Case& c : std::vector<Case>{{50, 100, 70, 100, true},
                                           {50, 100, 55, 100, false},
                                           {990, 1000, 1000, 1000, true},
                                           {0, 10, 0, 10, false},
                                           {5, 10, 5, 0, false}})
        EXPECT_EQ(balance::differsBeyondChance(c.wonA, c.playedA, c.wonB, c.playedB), c.beyond)
            << c.wonA << "/" << c.playedA << " against " << c.wonB << "/" << c.playedB;
}

// The designer's round trip: a price changed through --data, a study before and after, and the comparison,
// which names the data that differs and finds the games the same (the autoplay player never spends).
TEST(BalanceCompare, ComparesTwoStudiesAndRefusesOnesOfAnotherShape) {
    apptest::ScratchFolder scratch;
    const std::string dir = scratch.file("what-if");
    std::filesystem::create_directories(dir);
    nlohmann::json economy =
        nlohmann::json::parse(readText(std::string(DODGEBALL_DATA_DIR) + "/economy.json"));
    economy["firstPrice"] = 200;
    std::ofstream(dir + "/economy.json") << economy.dump(2);
    const std::vector<std::string> study = {"balance", "--careers", "4", "--stages", "2", "--quiet"};
    auto with = [&study](std::vector<std::string> more) {
        more.insert(more.begin(), study.begin(), study.end());
        return more;
    };
    ASSERT_EQ(runBinary(with({"--out", scratch.file("before")})).exitCode, 0);
    ASSERT_EQ(runBinary(with({"--data", dir, "--out", scratch.file("after")})).exitCode, 0);
    ASSERT_EQ(runBinary(with({"--shard", "1/2", "--out", scratch.file("shard")})).exitCode, 0);
    // Written out in full instead of through with(), which would pass --stages twice. Three stages
    // against two is the only change of shape.
    ASSERT_EQ(
        runBinary({"balance", "--careers", "4", "--stages", "3", "--quiet", "--out", scratch.file("longer")})
            .exitCode,
        0);
    // The order counts: the second folder is the one the result calls "new", which is why the
    // price of 200 is looked up there.
    const Ran compared = runBinary(
        {"balance", "compare", scratch.file("before"), scratch.file("after"), "--out", scratch.file("cmp")});
    ASSERT_EQ(compared.exitCode, 0) << compared.err;
    const nlohmann::json result = nlohmann::json::parse(readText(scratch.file("cmp/compare.json")));
    // The whole list is compared, so any further file reported as different would fail as well.
    EXPECT_EQ(result["dataDiffers"], nlohmann::json::array({"economy.json"}));
    EXPECT_EQ(result["new"]["economy"]["firstPrice"], 200);
    const nlohmann::json& level1 = result["skills"][0]["levels"][0]["stages"];
    EXPECT_EQ(level1["base"], level1["new"]) << "a price the player never pays changes no game";
    EXPECT_FALSE(level1["beyondChance"].get<bool>());
    EXPECT_NE(readText(scratch.file("cmp/compare.html")).find("economy.json"), std::string::npos);

    struct Case {
        std::string other, says;
    };
    // Each of these is compared with the same "before" study, which the comparison above has
    // already accepted, so the refusal must come from the other folder.
    for (const Case& c :
         std::vector<Case>{{"longer", "studies of different shapes: stages per career differ"},
                           {"shard", "is one shard of a study: merge its shards first"}}) {
        const Ran ran = runBinary({"balance", "compare", scratch.file("before"), scratch.file(c.other),
                                   "--out", scratch.file("refused")});
        EXPECT_EQ(ran.exitCode, 1) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
}

} // namespace
