// The real executable without a window: what it prints, where it keeps the progress, how it stops, and
// that a seed repeats a run exactly.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/support/Play.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"
#include "platform/store/SqliteStore.h"
#include "scene/SceneData.h"

namespace {

using apptest::Ran;
using apptest::runBinary;

// Runs never touch the tester's own save or display.
apptest::RunOptions noDisplay() {
    apptest::RunOptions options;
    // Both are blanked because either an X11 or a Wayland session may be running where the tests
    // are run. Leaving one set could let a run open a real window.
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    return options;
}
// Shared by the tests below. Those that need an interrupt, a closed pipe or more environment
// change a copy of it.
const apptest::RunOptions kNoDisplay = noDisplay();

// getline drops the line break and makes no extra entry for a break at the very end, so "a\nb\n"
// gives two lines. The tests rely on this when they count lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Keeps the lines in printed order, so front() is the first match or stage played and back() the
// last.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(text))
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

// readSave gives each value as text with its type in front, so "int:7" is read from its fifth
// character on and gives 7. A key that is absent or of another type gives 0; a check that expects
// 0 could therefore not tell it from a stored zero.
int64_t intIn(const std::map<std::string, std::string>& save, const std::string& key) {
    const auto found = save.find(key);
    if (found == save.end() || found->second.rfind("int:", 0) != 0) return 0;
    return std::stoll(found->second.substr(4));
}

TEST(HeadlessBinary, PrintsOneLinePerMatchAndStageThenASummary) {
    apptest::ScratchFolder folder;
    const Ran ran = runBinary({"--headless", "--seed", "3", "--stages", "2", "--save", folder.file("p.db")});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const std::vector<std::string> lines = linesOf(ran.out);
    const auto matches = linesStartingWith(ran.out, "match: ");
    const auto stages = linesStartingWith(ran.out, "stage: ");
    // Over two stages, 6 to 10 matches means three to five matches a stage on average.
    EXPECT_GE(matches.size(), 6u);
    EXPECT_LE(matches.size(), 10u);
    ASSERT_EQ(stages.size(), 2u);
    // The matches, the stages and one summary must account for the whole output, so a stray line
    // of any other kind fails here.
    EXPECT_EQ(lines.size(), matches.size() + stages.size() + 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("summary: 2 stages (", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("seed 3"), std::string::npos) << lines.back();
    // A first match reads like this: stage, game number, result, clock, score.
    EXPECT_EQ(matches.front().rfind("match: 1/8 STAGE, game 1, ", 0), 0u) << matches.front();
    // The seed decides who wins the first match, so the expected score is taken from the result on
    // the same line: 1-0 after a win, 0-1 otherwise.
    const bool firstWon = matches.front().find(", won, ") != std::string::npos;
    EXPECT_NE(matches.front().find(firstWon ? ", 1-0" : ", 0-1"), std::string::npos) << matches.front();
    EXPECT_NE(stages.front().find("coins "), std::string::npos) << stages.front();
    EXPECT_NE(stages.front().find("next level "), std::string::npos) << stages.front();
    // The save holds the consent and the progress the lines told of.
    const auto save = apptest::readSave(folder.file("p.db"));
    EXPECT_EQ(intIn(save, "AgreementInt"), 1);
    // Each match raises one of the two counters, so on a fresh save their sum is the number of
    // match lines printed.
    EXPECT_EQ(intIn(save, "WinRateInt") + intIn(save, "FailRateInt"), static_cast<int64_t>(matches.size()));
}

// Two separate processes share nothing but the save file. The second has another seed, so its
// starting level and its totals can only have come from what the first one stored.
TEST(HeadlessBinary, ASecondRunContinuesTheFirstsSave) {
    apptest::ScratchFolder folder;
    const std::string save = folder.file("progress.db");
    const Ran first = runBinary({"--headless", "--seed", "21", "--stages", "2", "--save", save});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto afterFirst = apptest::readSave(save);
    const int64_t level = intIn(afterFirst, "Lvl");
    const auto firstStages = linesStartingWith(first.out, "stage: ");
    ASSERT_EQ(firstStages.size(), 2u);
    EXPECT_NE(firstStages.back().find("next level " + std::to_string(level)), std::string::npos)
        << firstStages.back();

    const Ran second = runBinary({"--headless", "--seed", "22", "--stages", "1", "--save", save});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // No consent notice again, and the first match is one of the level the first run reached.
    const auto matches = linesStartingWith(second.out, "match: ");
    ASSERT_FALSE(matches.empty());
    // The saved level is the index into the table of stage names. at() throws if the level lies
    // outside that table, so a bad level fails the test instead of reading past the end.
    const std::string stageName = apptest::sceneData().levels.StageNameTextBox.at(static_cast<size_t>(level));
    EXPECT_EQ(matches.front().rfind("match: " + stageName + ", game 1, ", 0), 0u) << matches.front();
    const auto afterSecond = apptest::readSave(save);
    // The counters must go on from the first run's values. Had the second run started them afresh,
    // the sum would hold its own matches only.
    const int64_t allMatches =
        static_cast<int64_t>(linesStartingWith(first.out, "match: ").size() + matches.size());
    EXPECT_EQ(intIn(afterSecond, "WinRateInt") + intIn(afterSecond, "FailRateInt"), allMatches);
    EXPECT_GE(intIn(afterSecond, "NuDavaiDavaiVzlamivai"), intIn(afterFirst, "NuDavaiDavaiVzlamivai"));
}

TEST(HeadlessBinary, OneSeedGivesTheSameRunAndTheSameSave) {
    apptest::ScratchFolder folder;
    const std::vector<std::string> common = {"--headless", "--seed", "6", "--stages", "3", "--save"};
    // The common list ends with --save, so the path has to be the very next argument.
    auto with = [&](const std::string& file) {
        std::vector<std::string> arguments = common;
        arguments.push_back(folder.file(file));
        return arguments;
    };
    // Each run gets a file of its own, so both start with no progress. With one shared file the
    // second would continue from the first and could not repeat it.
    const Ran a = runBinary(with("a.db"));
    const Ran b = runBinary(with("b.db"));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // The save paths differ between the runs, so this also requires that the output does not print
    // them.
    EXPECT_EQ(a.out, b.out);
    const auto saveA = apptest::readSave(folder.file("a.db"));
    const auto saveB = apptest::readSave(folder.file("b.db"));
    // A run with lost matches and a lost stage leaves more to compare than a perfect one.
    EXPECT_GT(intIn(saveA, "FailRateInt"), 0) << "choose a seed whose run loses matches";
    EXPECT_TRUE(saveA.count("PTplace1")) << "choose a seed whose run loses a stage";
    // Compares the whole save, each key with its typed value, so a difference that is not printed
    // is found as well.
    EXPECT_EQ(saveA, saveB);
}

// Each of the three signals must lead to the same orderly end: a summary as the last line and a
// save that agrees with the matches printed. No --stages is given, which leaves the signal to end
// the run.
TEST(HeadlessBinary, AStopSignalSavesAndEndsCleanly) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        apptest::ScratchFolder folder;
        apptest::RunOptions interrupt = kNoDisplay;
        // Once a stage is over the run is well under way (and past setting up its signal handling).
        interrupt.interruptOnceOutputHas = "stage: ";
        interrupt.interruptSignal = signal;
        const Ran ran = runBinary({"--headless", "--seed", "9", "--save", folder.file("p.db")}, interrupt);
        // A signal that is not handled would end the process by itself and show up here. Zero,
        // together with exit code 0 below, means the program returned on its own.
        EXPECT_EQ(ran.killedBy, 0);
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        const std::vector<std::string> lines = linesOf(ran.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("summary: ", 0), 0u) << lines.back();
        // Whatever was played up to the interrupt is in the save.
        const auto save = apptest::readSave(folder.file("p.db"));
        EXPECT_EQ(intIn(save, "AgreementInt"), 1);
        EXPECT_EQ(intIn(save, "WinRateInt") + intIn(save, "FailRateInt"),
                  static_cast<int64_t>(linesStartingWith(ran.out, "match: ").size()));
    }
}

// The reading end is closed after the first full line, while the run is still playing. It must
// notice that nobody reads any more, stop and still write its progress.
TEST(HeadlessBinary, AClosedOutputPipeEndsTheRunWithItsSave) {
    apptest::ScratchFolder folder;
    apptest::RunOptions options = kNoDisplay;
    options.closeOutputOnceItHas = "\n"; // what `| head -1` does
    const Ran ran = runBinary({"--headless", "--seed", "9", "--save", folder.file("p.db")}, options);
    // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process before
    // it could save.
    EXPECT_EQ(ran.killedBy, 0);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    const auto save = apptest::readSave(folder.file("p.db"));
    EXPECT_EQ(intIn(save, "AgreementInt"), 1);
    EXPECT_GE(intIn(save, "WinRateInt") + intIn(save, "FailRateInt"), 2)
        << "the match after the one printed is saved too";
}

TEST(HeadlessBinary, WithoutADisplayItPlaysHeadlessAndQuietPrintsTheSummaryOnly) {
    apptest::ScratchFolder folder;
    // --headless is left out on purpose: having no display must be enough to choose it.
    const Ran ran =
        runBinary({"--quiet", "--seed", "4", "--stages", "1", "--save", folder.file("p.db")}, kNoDisplay);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const std::vector<std::string> lines = linesOf(ran.out);
    ASSERT_EQ(lines.size(), 1u) << ran.out;
    EXPECT_EQ(lines.front().rfind("summary: 1 stages (", 0), 0u) << lines.front();
    // The notice goes to the error stream, so the output stays at the single summary line even
    // when the mode was chosen by the program.
    EXPECT_NE(ran.err.find("no display"), std::string::npos) << ran.err;
}

TEST(HeadlessBinary, WithoutSaveTheAutoplayPlayerLeavesThePlayersProgressAlone) {
    apptest::ScratchFolder folder;
    // The place the executable would use for a player's own progress once XDG_DATA_HOME points to
    // the scratch folder, as it does below.
    const std::string own = folder.file("dodgeball/progress.db");
    {
        // The inner block closes the store before the files are counted and the runs begin. An
        // open store would hold the file as a running game does, and its side files could spoil
        // the count.
        platform::SqliteStore store(own);
        store.setInt("AgreementInt", 1);
        store.setInt("WinRateInt", 7);
        ASSERT_TRUE(store.flush());
    }
    const auto before = apptest::readSave(own);
    // Counts the entries in the folder. SQLite may put a journal next to a database it works on,
    // so an unchanged count says more than unchanged values alone.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder.file("dodgeball")),
                                           std::filesystem::directory_iterator());
    apptest::RunOptions options = kNoDisplay;
    // HOME is redirected as well, so a path built from it also stays inside the scratch folder and
    // away from the tester's files.
    options.environment.emplace_back("XDG_DATA_HOME", folder.path());
    options.environment.emplace_back("HOME", folder.path());
    // Plays once with --headless and once with no display to fall back from, since each way of
    // starting could choose its save differently.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless", "--seed", "1", "--stages", "1"},
          std::vector<std::string>{"--seed", "1", "--stages", "1"}}) {
        SCOPED_TRACE(arguments.front());
        const Ran ran = runBinary(arguments, options);
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
        EXPECT_NE(ran.err.find("demonstration"), std::string::npos) << ran.err;
        EXPECT_EQ(linesStartingWith(ran.out, "stage: ").size(), 1u);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("dodgeball")),
                            std::filesystem::directory_iterator()),
              filesBefore)
        << "no journal beside it: the file was not even opened";
    EXPECT_EQ(apptest::readSave(own), before);
}

TEST(HeadlessBinary, ASaveInUseByAnotherGameStopsTheSecondAndKeepsTheFirst) {
    apptest::ScratchFolder folder;
    const std::string path = folder.file("p.db");
    // This store stays open until the test ends and stands in for the first running game. The
    // value is flushed before the second game starts, so there is real progress to protect.
    platform::SqliteStore running(path);
    running.setInt("WinRateInt", 293);
    ASSERT_TRUE(running.flush());

    const Ran second = runBinary({"--headless", "--seed", "1", "--stages", "1", "--save", path}, kNoDisplay);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("this progress file is in use by another running game"), std::string::npos)
        << second.err;
    EXPECT_EQ(second.out.find("match: "), std::string::npos) << "the second game never plays";
    // The first game must still be able to write after the other was turned away, and its new
    // value must reach the file: 294 in place of 293.
    running.setInt("WinRateInt", 294);
    EXPECT_TRUE(running.flush());
    EXPECT_EQ(intIn(apptest::readSave(path), "WinRateInt"), 294);
}

TEST(HeadlessBinary, RefusesASaveItCannotKeepAndAScreenshotWithoutAWindow) {
    apptest::ScratchFolder folder;
    // A plain file stands where the save's folder would have to be, so the folder cannot be made
    // whatever rights the tester has. Taking away write permission would not stop a test run as
    // root.
    std::ofstream(folder.file("plain-file")) << "not a folder";
    const Ran unopenable = runBinary(
        {"--headless", "--stages", "1", "--save", folder.file("plain-file/progress.db")}, kNoDisplay);
    EXPECT_EQ(unopenable.exitCode, 1);
    EXPECT_NE(unopenable.err.find("plain-file/progress.db"), std::string::npos) << unopenable.err;
    EXPECT_EQ(unopenable.out.find("summary"), std::string::npos);

    const Ran screenshot = runBinary(
        {"--headless", "--screenshot", folder.file("x.png"), "--save", folder.file("p.db")}, kNoDisplay);
    // Asking for a screenshot without a window is a fault in the options and exits with 2; the
    // save above was a valid request that failed when tried, hence 1.
    EXPECT_EQ(screenshot.exitCode, 2);
    EXPECT_NE(screenshot.err.find("--screenshot"), std::string::npos) << screenshot.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.png")));
}

} // namespace
