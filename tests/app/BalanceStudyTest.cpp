// The balance lab as a person runs it: `dodgeball balance ...` on the real executable. The same study
// gives the same files whatever the threads or shards; a what-if levels table is played, a broken one
// refused with its name; Ctrl+C keeps what was finished.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/balance/Results.h"
#include "app/balance/StudyFile.h"
#include "app/replay/ReplayReader.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"

namespace {

using apptest::Ran;
using apptest::ScratchFolder;

// Compared byte for byte between studies, study.json and the report included, so none of the five
// may carry anything that depends on the thread count or on the folder a study was written to.
const std::vector<std::string> kStudyFiles = {"matches.csv", "stages.csv", "careers.csv", "study.json",
                                              "report.html"};

// Reads the whole file unchanged, line ends included. A file that cannot be opened gives an empty
// text rather than an error, so callers that compare texts have to rule that out themselves.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is closed at the end of the
// statement and the executable started next reads the complete text.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the lab's subcommand on the real executable: "balance" goes in front of the arguments and
// --quiet behind them. For a merge that puts --quiet after the shard folders. The Ctrl+C test
// calls runBinary itself, because it waits for progress text that it needs on the error output.
Ran balance(std::vector<std::string> arguments, const apptest::RunOptions& options = {}) {
    arguments.insert(arguments.begin(), "balance");
    arguments.push_back("--quiet");
    return apptest::runBinary(arguments, options);
}

// Five careers at two skills make ten career rows, and two stages each make twenty stage rows; the
// counts checked in the first test follow from these numbers.
const std::vector<std::string> kSmallStudy = {"--careers", "5",           "--stages", "2",
                                              "--skill",   "weak,strong", "--seed",   "9"};

// Takes the base arguments by value, so the lists shared between runs stay as they are and each
// call starts from the same study.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Uses EXPECT rather than ASSERT, so one run reports every file that differs and not just the
// first.
void expectSameStudy(const std::string& a, const std::string& b) {
    for (const std::string& file : kStudyFiles) {
        const std::string left = readText(a + "/" + file);
        // Two missing files would both read as empty and count as equal; this check makes a study
        // that wrote nothing fail.
        EXPECT_FALSE(left.empty()) << file;
        EXPECT_EQ(left, readText(b + "/" + file)) << file << " differs between " << a << " and " << b;
    }
}

// Plays one plan three ways: on one thread, on four, and as two shards merged afterwards. The
// single-threaded folder is the reference for both comparisons, so any dependence on the order in
// which careers finish shows up as a changed file.
TEST(BalanceStudy, SameFilesForOneThreadSeveralThreadsAndMergedShards) {
    ScratchFolder scratch;
    const std::string one = scratch.file("one"), four = scratch.file("four"), merged = scratch.file("merged");
    const Ran single = balance(with(kSmallStudy, {"--jobs", "1", "--out", one}));
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const Ran several = balance(with(kSmallStudy, {"--jobs", "4", "--out", four}));
    ASSERT_EQ(several.exitCode, 0) << several.err;
    expectSameStudy(one, four);

    for (const std::string shard : {"1/2", "2/2"}) {
        // Just the digit before the slash goes into the folder's name, "1/2" giving "shard1",
        // since a slash would be taken as a path separator.
        const Ran part = balance(with(kSmallStudy, {"--jobs", "2", "--shard", shard, "--out",
                                                    scratch.file("shard" + shard.substr(0, 1))}));
        ASSERT_EQ(part.exitCode, 0) << part.err;
    }
    // The shards are handed over in reverse, so the merge has to put the careers back in order
    // itself to match the reference.
    const Ran merge = balance({"merge", "--out", merged, scratch.file("shard2"), scratch.file("shard1")});
    ASSERT_EQ(merge.exitCode, 0) << merge.err;
    expectSameStudy(one, merged);

    // The rows are the study asked for: every career at both skills, in career order, each of two stages.
    const balance::StudyRows rows = balance::readStudyRows(one);
    ASSERT_EQ(rows.careers.size(), 10u);
    // The two skills of a career stand side by side, weak first. Row 5, for example, has to be
    // career 5 / 2 = 2 and, being odd, the strong player.
    for (size_t i = 0; i < rows.careers.size(); ++i) {
        EXPECT_EQ(rows.careers[i].career, static_cast<int>(i / 2));
        EXPECT_EQ(rows.careers[i].skill, i % 2 == 0 ? "weak" : "strong");
        EXPECT_EQ(rows.careers[i].stages, 2);
    }
    EXPECT_EQ(rows.stages.size(), 20u);
    EXPECT_EQ(rows.careers[0].seed, rows.careers[1].seed) << "one career number, one seed, at every skill";
    // Rows 0 and 2 are careers 0 and 1 of the weak player: another career number has to bring
    // another seed.
    EXPECT_NE(rows.careers[0].seed, rows.careers[2].seed);
}

// Each shard here is valid by itself; the refusals are about the set. They exit with 1, while the
// shard folders with damaged files further down exit with 2.
TEST(BalanceStudy, MergeRefusesShardsThatDoNotMakeOneStudy) {
    ScratchFolder scratch;
    const std::vector<std::string> tiny = {"--careers", "2", "--stages", "1", "--jobs", "2"};
    // b2 differs from a2 by its seed alone. Its shard number completes a1, so the merge has to
    // compare the plans to notice that the two do not belong together.
    for (const auto& [name, more] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"a1", {"--shard", "1/2"}},
             {"a2", {"--shard", "2/2"}},
             {"b2", {"--shard", "2/2", "--seed", "5"}}}) {
        const Ran ran = balance(with(with(tiny, more), {"--out", scratch.file(name)}));
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
    }
    struct Case {
        std::vector<std::string> shards;
        std::string says;
    };
    // The four ways a set can fail: a shard from another plan, a gap, a repeated shard in an
    // otherwise complete set, and a folder that was never written.
    for (const Case& c : std::vector<Case>{{{"a1", "b2"}, "not a shard of the same study"},
                                           {{"a1"}, "shard 2/2 is missing"},
                                           {{"a1", "a2", "a1"}, "given twice"},
                                           {{"a1", "nowhere"}, "cannot be read"}}) {
        std::vector<std::string> arguments = {"merge", "--out", scratch.file("merged")};
        for (const std::string& shard : c.shards)
            arguments.push_back(scratch.file(shard));
        const Ran ran = balance(arguments);
        EXPECT_EQ(ran.exitCode, 1) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
}

// The shipped levels table with one change.
std::string levelsWith(const std::function<void(nlohmann::json&)>& change) {
    // The change is made on the parsed table and written out again, so the result stays valid JSON
    // even after an entry is erased. The case with broken syntax is therefore written by hand
    // instead.
    nlohmann::json levels = nlohmann::json::parse(readText(std::string(DODGEBALL_DATA_DIR) + "/levels.json"));
    change(levels);
    return levels.dump(2);
}

// The build id covers code and data. The test first matches a study's id with that of a game
// recording, then makes two shards that differ from their partner in one respect each, data or
// code, and expects the merge to tell the two apart.
TEST(BalanceStudy, RecordsTheBuildIdReplaysUseAndMergeNamesTheDataThatDiffers) {
    ScratchFolder scratch;
    const Ran plain =
        balance({"--careers", "2", "--stages", "1", "--shard", "1/2", "--out", scratch.file("a1")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // A recording of a game on the same build and data carries the same id.
    const Ran recorded = apptest::runBinary(
        {"--headless", "--quiet", "--seed", "3", "--stages", "1", "--record", scratch.file("game.replay")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const replay::ReadResult replay = replay::readReplayFile(scratch.file("game.replay"));
    ASSERT_TRUE(replay.recording) << replay.error;
    const balance::StudyInfo study = balance::readStudyInfo(scratch.file("a1"));
    EXPECT_EQ(study.buildId, replay.recording->header.buildId);
    // The data files are listed in a fixed order, which the next check relies on when it looks for
    // levels.json at index 2.
    ASSERT_EQ(study.data.size(), 5u);
    EXPECT_EQ(study.data[2].name, "levels.json");
    EXPECT_NE(readText(scratch.file("a1/report.html")).find(study.buildId), std::string::npos)
        << "the report's header shows the build";

    const std::string whatIf = scratch.file("what-if.json");
    // One value in one row is enough to make it other data. The value must be one the game
    // accepts, since this shard is really played and has to exit with 0.
    writeText(whatIf, levelsWith([](nlohmann::json& l) { l["levels"][3]["dodge"] = 4; }));
    const Ran other = balance({"--careers", "2", "--stages", "1", "--shard", "2/2", "--levels", whatIf,
                               "--out", scratch.file("b2")});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    // No second executable is at hand, so c1 imitates a shard from other code: a copy of a1 in
    // which nothing but the build id is altered.
    nlohmann::json changedBuild = nlohmann::json::parse(readText(scratch.file("a1/study.json")));
    std::filesystem::copy(scratch.file("a1"), scratch.file("c1"));
    std::string id = changedBuild["build"];
    // "+code." is six characters long, so the replacement starts right behind it and overwrites
    // the first four characters of the code's part. The rest of the id stays, so the merge must
    // blame the code and not the data.
    id.replace(id.find("+code.") + 6, 4, "0000");
    changedBuild["build"] = id;
    writeText(scratch.file("c1/study.json"), changedBuild.dump(2));
    // The true partner of a1, on the same build and the shipped data. Paired with c1 it leaves the
    // altered id as the one difference to report.
    const std::filesystem::path a2 = scratch.file("a2");
    ASSERT_EQ(balance({"--careers", "2", "--stages", "1", "--shard", "2/2", "--out", a2}).exitCode, 0);
    struct Case {
        std::vector<std::string> shards;
        std::string says;
    };
    // For changed data the message has to name the file and both paths it was read from, so that a
    // person sees which what-if table got mixed in.
    for (const Case& c : std::vector<Case>{
             {{"a1", "b2"}, "other levels.json (data/levels.json against " + whatIf + ")"},
             {{"c1", "a2"}, "played by other code"},
         }) {
        const Ran ran = balance(
            {"merge", "--out", scratch.file("merged"), scratch.file(c.shards[0]), scratch.file(c.shards[1])});
        EXPECT_EQ(ran.exitCode, 1) << ran.err;
        EXPECT_NE(ran.err.find("is not a shard of the same study"), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
}

// A line of a file taken out, by its text's start.
void dropLine(const std::string& path, const std::function<bool(const std::string&)>& drop) {
    // The text is read in full before anything is written, because the shortened version goes back
    // to the same path.
    std::istringstream lines(readText(path));
    std::string kept, line;
    bool dropped = false;
    while (std::getline(lines, line)) {
        // Only the first matching line goes; later ones that match stay. A prefix shared by
        // several rows of a stage therefore removes just one of them.
        if (!dropped && drop(line)) {
            dropped = true;
            continue;
        }
        kept += line + "\n";
    }
    // Fails when no line matched, which would otherwise leave the file whole and the damage case
    // testing nothing. In a helper, ASSERT returns from the helper alone: the file is not
    // rewritten, but the calling test goes on.
    ASSERT_TRUE(dropped) << path;
    writeText(path, kept);
}

// Two careers at one skill split into two shards leave career 0 with its two stages in s1, and the
// expected messages count on that. Each case damages a fresh copy of s1 and merges it with the
// intact s2.
TEST(BalanceStudy, MergeRefusesDamagedShardFilesNamingTheFolderAndField) {
    ScratchFolder scratch;
    const std::vector<std::string> tiny = {"--careers", "2", "--stages", "2", "--jobs", "1"};
    for (const std::string shard : {"1", "2"}) {
        const Ran ran = balance(with(tiny, {"--shard", shard + "/2", "--out", scratch.file("s" + shard)}));
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
    }
    // Turns a change to the parsed study.json into a damage function for a folder. The change is
    // captured by copy: the lambda passed in is a temporary, gone by the time the case list is
    // walked.
    const auto studyWith = [](const std::function<void(nlohmann::json&)>& change) {
        return [change](const std::string& dir) {
            nlohmann::json study = nlohmann::json::parse(readText(dir + "/study.json"));
            change(study);
            writeText(dir + "/study.json", study.dump(2));
        };
    };
    // Swaps a file for a link to a device that never ends, so the reader must stop at its own size
    // limit. The file is removed first because a link cannot be created over an existing path.
    const auto linkToZeros = [](const char* file) {
        return [file](const std::string& dir) {
            std::filesystem::remove(dir + "/" + file);
            std::filesystem::create_symlink("/dev/zero", dir + "/" + file);
        };
    };
    struct Case {
        std::function<void(const std::string&)> damage;
        std::string says;
    };
    // Each message names the file or the field at fault. Two cases look alike but fail at
    // different checks: 2e9 is a floating-point number in JSON and is refused for its type, while
    // 2000000000 is a whole number and is refused for its range. The plan's 2 careers over 2
    // shards leave 1 in this shard, hence "its plan has 1" and the range 0 to 1 for done.
    const std::vector<Case> cases = {
        {studyWith([](nlohmann::json& s) { s["shard"]["index"] = 0; }),
         "study.json: shard/index: 0 is outside 1 to 2"},
        {studyWith([](nlohmann::json& s) { s["shard"]["index"] = -1; }), "shard/index: -1 is outside 1 to 2"},
        {studyWith([](nlohmann::json& s) { s["shard"]["index"] = 2e9; }),
         "shard/index: expected a whole number"},
        {studyWith([](nlohmann::json& s) { s["shard"]["index"] = 2000000000; }),
         "shard/index: 2000000000 is outside"},
        {studyWith([](nlohmann::json& s) { s["shard"]["index"] = 5; }), "shard/index: 5 is outside 1 to 2"},
        {studyWith([](nlohmann::json& s) { s["shard"]["count"] = 0; }), "shard/count: 0 is outside"},
        {studyWith([](nlohmann::json& s) { s["shard"]["count"] = -1; }), "shard/count: -1 is outside"},
        {studyWith([](nlohmann::json& s) { s["careers"] = -3; }), "careers: -3 is outside"},
        {studyWith([](nlohmann::json& s) { s["skills"] = nlohmann::json::array(); }),
         "skills: expected a list"},
        {studyWith([](nlohmann::json& s) {
             // Two plain strings in braces become a JSON array; nlohmann makes an object only of a
             // list whose elements are all pairs starting with a string. The path in the message
             // counts from 0, so skills/1 is the second entry.
             s["skills"] = {"average", "average"};
         }),
         "skills/1: \"average\" is named twice"},
        {studyWith([](nlohmann::json& s) { s["total"] = 7; }), "total: 7 careers, but its plan has 1"},
        {studyWith([](nlohmann::json& s) { s["done"] = 9; }), "done: 9 is outside 0 to 1"},
        {studyWith([](nlohmann::json& s) { s.erase("stopped"); }), "stopped: missing"},
        {[](const std::string& dir) { writeText(dir + "/study.json", "{\"careers\": "); }, "not valid JSON"},
        {linkToZeros("study.json"), "study.json: larger than 64 KB"},
        {linkToZeros("matches.csv"), "matches.csv: line 1: longer than"},
        {[](const std::string& dir) {
             // Takes out stage 2 of career 0. The file still reads well row by row, and only a
             // comparison with the stage count in careers.csv reveals the gap.
             dropLine(dir + "/stages.csv",
                      [](const std::string& l) { return l.rfind("0,average,2,", 0) == 0; });
         },
         "stages.csv: career 0 (average) has 1 stages, careers.csv says 2"},
        {[](const std::string& dir) {
             dropLine(dir + "/matches.csv",
                      [](const std::string& l) { return l.rfind("0,average,1,", 0) == 0; });
         },
         "matches.csv: line 2: game"},
        {[](const std::string& dir) {
             // Removes this shard's one career and leaves the header, so the file is well formed
             // but contradicts the count in study.json.
             dropLine(dir + "/careers.csv", [](const std::string& l) { return l.rfind("0,", 0) == 0; });
         },
         "careers.csv: 0 careers, but study.json says 1 were played"},
        {[](const std::string& dir) {
             std::string careers = readText(dir + "/careers.csv");
             // ",average," is nine characters long, so this is the first digit of the seed, the
             // column after the skill.
             char& digit = careers[careers.find(",average,") + 9];
             // 9 becomes 1 and any other digit goes up by one, 4 to 5 for example. The digit
             // therefore always changes, stays a digit and never turns into a leading zero.
             digit = digit == '9' ? '1' : static_cast<char>(digit + 1);
             writeText(dir + "/careers.csv", careers);
         },
         "careers.csv: line 2: seed"},
    };
    const std::string damaged = scratch.file("damaged");
    for (const Case& c : cases) {
        // Each case has to start from an undamaged shard, and the copy below would fail on files
        // left by the case before. Links are removed themselves, not the device they point to.
        std::filesystem::remove_all(damaged);
        std::filesystem::copy(scratch.file("s1"), damaged);
        c.damage(damaged);
        const Ran ran = balance({"merge", "--out", scratch.file("merged"), damaged, scratch.file("s2")});
        EXPECT_EQ(ran.exitCode, 2) << c.says << "\n" << ran.err;
        EXPECT_NE(ran.err.find(damaged + "/"), std::string::npos) << "names the folder: " << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        // As long as this holds, every case can use the same output folder without meeting the
        // remains of an earlier one.
        EXPECT_FALSE(std::filesystem::exists(scratch.file("merged"))) << c.says << ": nothing is merged";
    }
}

// Covers both ends of --levels: an accepted table has to reach the rows, the study's record of its
// data and the report, and a refused one has to stop the run before an output folder exists.
TEST(BalanceStudy, AWhatIfLevelsTableIsPlayedAndABrokenOneRefusedWithItsName) {
    ScratchFolder scratch;
    const std::string whatIf = scratch.file("what-if.json");
    // A name with a separator and quotes survives the CSV and the report's page.
    const std::string name = "WHAT IF, \"CUP\" </script>";
    // Every row gets the name, so the one stage played shows it whichever level it is on.
    writeText(whatIf, levelsWith([&name](nlohmann::json& l) {
                  for (nlohmann::json& row : l["levels"])
                      row["tournament"] = name;
              }));
    const Ran played =
        balance({"--careers", "1", "--stages", "1", "--levels", whatIf, "--out", scratch.file("whatif")});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const balance::StudyRows rows = balance::readStudyRows(scratch.file("whatif"));
    ASSERT_EQ(rows.stages.size(), 1u);
    EXPECT_EQ(rows.stages[0].tournament, name);
    const balance::StudyInfo info = balance::readStudyInfo(scratch.file("whatif"));
    const balance::PlayedFile* levels = balance::playedFile(info, "levels.json");
    // An ASSERT, because the pointer is dereferenced right after it.
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->path, whatIf);
    const std::string page = readText(scratch.file("whatif/report.html"));
    // Counts the closing tags in the page. If the name were written into the page's data as it
    // stands, its own tag would be counted too and the total would pass three.
    size_t scriptEnds = 0;
    for (size_t at = page.find("</script>"); at != std::string::npos; at = page.find("</script>", at + 1))
        ++scriptEnds;
    EXPECT_EQ(scriptEnds, 3u) << "a name in the data must not end one of the page's three scripts";

    struct Case {
        std::string text;
        std::string says;
    };
    // Messages number the levels by their index in the table: entry 7 is reported as level 7. The
    // table runs from 0 to 40, so erasing index 40 leaves 40 of the 41 entries.
    const std::vector<Case> broken = {
        {levelsWith([](nlohmann::json& l) { l["levels"][7]["dodge"] = 2; }), "level 7: dodge number 2"},
        {levelsWith([](nlohmann::json& l) { l["levels"][12].erase("stage"); }),
         "level 12: missing stage name"},
        {levelsWith([](nlohmann::json& l) { l["levels"].erase(40); }), "has 40 entries, needs 41"},
        {"{ \"levels\": [", "not valid JSON"},
    };
    for (const Case& c : broken) {
        const std::string file = scratch.file("broken.json");
        writeText(file, c.text);
        const Ran ran =
            balance({"--careers", "1", "--stages", "1", "--levels", file, "--out", scratch.file("refused")});
        EXPECT_EQ(ran.exitCode, 1) << c.says;
        EXPECT_NE(ran.err.find(file + ": "), std::string::npos) << "names the file: " << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        EXPECT_FALSE(std::filesystem::exists(scratch.file("refused"))) << "nothing is played";
    }
    // This path was never written, so the table cannot even be opened; the message must still
    // carry its name.
    const Ran missing = balance({"--levels", scratch.file("none.json"), "--out", scratch.file("refused")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find(scratch.file("none.json") + ": cannot be read"), std::string::npos)
        << missing.err;
    // A file with no end is refused at its bound, not read until memory runs out.
    const Ran endless = balance({"--levels", "/dev/zero", "--out", scratch.file("refused")});
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_NE(endless.err.find("/dev/zero: larger than 4 MB"), std::string::npos) << endless.err;
}

// The interrupt is sent while the study runs, so how many careers finish varies from run to run.
// The checks are therefore bounds and agreement between the files, not exact counts.
TEST(BalanceStudy, CtrlCStopsAndKeepsTheFinishedCareers) {
    ScratchFolder scratch;
    const std::string out = scratch.file("stopped");
    apptest::RunOptions options;
    options.interruptOnceErrorHas = "[###"; // a tenth of the careers are done
    const Ran ran = apptest::runBinary(
        {"balance", "--careers", "20", "--stages", "3", "--jobs", "2", "--out", out}, options);
    // 130 is the shell's convention for a program ended by Ctrl+C: 128 plus 2, the number of
    // SIGINT.
    EXPECT_EQ(ran.exitCode, 130) << "a job runner must not take it for a finished study\n" << ran.err;
    EXPECT_NE(ran.out.find("stopped"), std::string::npos) << ran.out;
    const balance::StudyInfo info = balance::readStudyInfo(out);
    EXPECT_TRUE(info.stopped);
    // The interrupt waits for a tenth of 20 careers, so at least 2 are finished; the upper bound
    // below shows that the study really was cut short.
    EXPECT_GE(info.done, 2);
    EXPECT_LT(info.done, 20);
    const balance::StudyRows rows = balance::readStudyRows(out);
    // The count in study.json and the rows in careers.csv have to agree after a stop too, or the
    // folder would contradict itself.
    EXPECT_EQ(static_cast<int>(rows.careers.size()), info.done);
    for (const balance::CareerRow& career : rows.careers)
        EXPECT_EQ(career.stages, 3) << "only whole careers are kept";
    EXPECT_TRUE(std::filesystem::exists(out + "/report.html"));
}

TEST(BalanceStudy, OutRefusesAFolderHoldingAStudyUnlessReplaceIsGiven) {
    ScratchFolder scratch;
    const std::vector<std::string> tiny = {"--careers", "2", "--stages", "1"};
    for (const std::string shard : {"1", "2"})
        ASSERT_EQ(balance(with(tiny, {"--shard", shard + "/2", "--out", scratch.file("s" + shard)})).exitCode,
                  0);
    // Taken before any refused run, as the reference for the check at the end that the folder was
    // not touched.
    const std::string kept = readText(scratch.file("s1/careers.csv"));
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    // The cases run in this order on the same two folders. The replacing one stands last because
    // it overwrites s2, which the merge before it names as a shard.
    for (const Case& c : std::vector<Case>{
             {with(tiny, {"--seed", "4", "--out", scratch.file("s1")}), 1, "already holds a study"},
             {{"merge", "--out", scratch.file("s1"), scratch.file("s1"), scratch.file("s2")},
              1,
              "already holds a study"},
             {with(tiny, {"--seed", "4", "--replace", "--out", scratch.file("s2")}), 0, ""},
         }) {
        const Ran ran = balance(c.arguments);
        EXPECT_EQ(ran.exitCode, c.exitCode) << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
    EXPECT_EQ(readText(scratch.file("s1/careers.csv")), kept) << "a refused --out is left as it was";
    // The first study was run without --seed and the new one with 4, so the seed in study.json
    // tells which of them the folder holds now.
    EXPECT_EQ(balance::readStudyInfo(scratch.file("s2")).plan.seed, 4u) << "--replace wrote the new study";
}

// Careers that ended stuck are data the game cannot play: the lab says so in the same words as the
// headless game, exits 1, and the report's header says it before anything else.
TEST(BalanceStudy, StuckCareersMakeTheLabExitNonZeroAndHeadTheReport) {
    ScratchFolder scratch;
    const std::vector<std::string> tiny = {"--careers", "2", "--stages", "1"};
    for (const std::string shard : {"1", "2"})
        ASSERT_EQ(balance(with(tiny, {"--shard", shard + "/2", "--out", scratch.file("s" + shard)})).exitCode,
                  0);
    // The shard as a study whose second career got stuck would have written it.
    std::string careers = readText(scratch.file("s2/careers.csv"));
    // ",complete," is ten characters long, so the whole field is replaced along with its commas,
    // and the new text brings both commas back.
    careers.replace(careers.find(",complete,"), 10, ",stuck,");
    writeText(scratch.file("s2/careers.csv"), careers);
    const Ran merged =
        balance({"merge", "--out", scratch.file("merged"), scratch.file("s1"), scratch.file("s2")});
    // The merge still writes its files, as the report read below shows; the exit code alone marks
    // the result as one not to be relied on.
    EXPECT_EQ(merged.exitCode, 1) << merged.err;
    EXPECT_NE(
        merged.err.find("no match has ended in 30 minutes of play in 1 of 2 careers; the game is stuck at "
                        "level"),
        std::string::npos)
        << merged.err;
    const std::string page = readText(scratch.file("merged/report.html"));
    // The count is looked for in the data embedded in the page, apart from the warning element
    // whose place is checked next.
    EXPECT_NE(page.find("\"stuck\":1"), std::string::npos);
    EXPECT_LT(page.find("id=\"stuck\""), page.find("id=\"study\"")) << "the warning comes first";
}

// Any career of a study plays again in the game itself from its row: its seed, skill and starting level.
TEST(BalanceStudy, EveryCareerPlaysAgainInTheGameFromItsSeedSkillAndStartingLevel) {
    ScratchFolder scratch;
    const std::string out = scratch.file("study");
    // Starting at level 5 makes the starting save part of what has to be reproduced, not just the
    // seed and the skill. Two careers at two skills give the four rows expected below.
    ASSERT_EQ(balance({"--careers", "2", "--stages", "3", "--skill", "weak,strong", "--from-level", "5",
                       "--out", out})
                  .exitCode,
              0);
    const balance::StudyRows rows = balance::readStudyRows(out);
    ASSERT_EQ(rows.careers.size(), 4u);
    for (const balance::CareerRow& career : rows.careers) {
        // The two figures are gathered differently from the career's rows: coins is overwritten by
        // each stage, so the last one's amount remains, while won adds up. Rows are matched by
        // number and skill together, because the same career number is played at both skills.
        int coins = 0, won = 0;
        for (const balance::StageRow& stage : rows.stages)
            if (stage.career == career.career && stage.skill == career.skill) {
                coins = stage.coins;
                won += stage.won;
            }
        // Plays the career in the headless game with nothing but what its row and the study's
        // options give. Stages won and lost, coins and final level in the summary must then agree
        // with the lab's files.
        const Ran game = apptest::runBinary({"--headless", "--quiet", "--seed", std::to_string(career.seed),
                                             "--skill", career.skill, "--from-level", "5", "--stages", "3"});
        ASSERT_EQ(game.exitCode, 0) << game.err;
        const std::string expected =
            "summary: 3 stages (" + std::to_string(won) + " won, " + std::to_string(3 - won) + " lost)";
        EXPECT_NE(game.out.find(expected), std::string::npos)
            << career.skill << " " << career.career << ": " << game.out;
        EXPECT_NE(
            game.out.find("coins " + std::to_string(coins) + ", level " + std::to_string(career.finalLevel)),
            std::string::npos)
            << career.skill << " " << career.career << ": " << game.out;
    }
    // --from-level brings its own starting save, so giving a save file as well is refused as a
    // command-line fault, with exit code 2.
    const Ran refused =
        apptest::runBinary({"--headless", "--from-level", "5", "--save", scratch.file("p.db")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("does not go with --save"), std::string::npos) << refused.err;
}

TEST(BalanceStudy, CommandLineFaultsAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // Most cases pass an --out so that its absence is not the fault reported. The numbers sit just
    // outside their ranges: shard 3 of 2, level 41 of 40, 0 and 10000001 careers where 1 to
    // 10000000 are allowed.
    for (const Case& c : std::vector<Case>{
             {{"--careers", "3"}, "--out DIR is needed"},
             {{"--skill", "expert", "--out", "x"}, "no skill 'expert'"},
             {{"--skill", "weak,weak", "--out", "x"}, "named twice"},
             {{"--shard", "3/2", "--out", "x"}, "--shard needs K/N"},
             {{"--from-level", "41", "--out", "x"}, "a level from 1 to 40"},
             {{"--careers", "0", "--out", "x"}, "from 1 to 10000000"},
             {{"--careers", "10000001", "--out", "x"}, "from 1 to 10000000"},
             {{"--jobs", "many", "--out", "x"}, "not 'many'"},
             {{"merge", "--out", "x"}, "merge needs the shards' folders"},
             {{"merge", "--careers", "2", "--out", "x", "a"}, "merge takes only --out"},
         }) {
        const Ran ran = balance(c.arguments);
        EXPECT_EQ(ran.exitCode, 2) << c.says;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
    // Help that was asked for is no fault: it exits with 0 and goes to the standard output, where
    // the faults above go to the error output. The game's general help has to mention the lab as
    // well.
    const Ran help = apptest::runBinary({"balance", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--shard K/N"), std::string::npos);
    EXPECT_NE(apptest::runBinary({"--help"}).out.find("dodgeball balance"), std::string::npos);
}

} // namespace
