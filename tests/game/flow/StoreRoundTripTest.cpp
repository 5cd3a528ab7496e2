// Every stored key through a real database file: written, loaded by the game, changed by play, and read
// back by the next start.

#include "game/support/FlowSteps.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "game/menus/Example.h"
#include "platform/store/SqliteStore.h"

namespace flow_test {
namespace {

// Runs the game on a real SQLite file and checks that stored values survive from one start to the
// next. A test first fills the file through a store of its own and flushes it, then calls
// startOnFile to load it, plays, drops the game and starts another on the same path. The inner
// blocks matter: each closes one user of the file before the next opens it. SetUp and TearDown
// remove the folder, so no test sees another's progress.
class StoreRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's files.
        folder =
            std::filesystem::path(::testing::TempDir()) / ("flow-round-trip-" + std::to_string(::getpid()));
        // Clears what an interrupted earlier run with the same id may have left. The folder is not
        // created here; that is left to opening the store.
        std::filesystem::remove_all(folder);
        path = (folder / "progress.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A started game that reads and writes the database file.
    std::unique_ptr<GameFixture> startOnFile() {
        // The automatic start-up is held back because the loader must read the database: the store
        // is swapped in first, and only then does start() run. The store reports to the game's own
        // log, where the last test looks for its message.
        GameSetup setup = GameSetup::freshInstall();
        setup.startUp = false;
        auto game = std::make_unique<GameFixture>(setup);
        game->world().setStore(std::make_unique<platform::SqliteStore>(path, &game->log()));
        game->start();
        return game;
    }

    std::filesystem::path folder;
    std::string path;
};

// The values differ from the fresh-installation defaults, so a key that is not read shows up. The
// six worn colours also differ from one another, which exposes two swapped keys. SkinUnlockBox0 is
// left out on purpose of the list's keys, as the loader supplies it.
const std::pair<const char*, int> kInts[] = {
    {"AgreementInt", 1},
    {"Lvl", 14},
    {"OlympicGamesInt", 2},
    {"YearInt", 2024},
    {"LoosePodryadInt", 1},
    {"TournamentInt", 2},
    {"WinRateInt", 30},
    {"FailRateInt", 12},
    {"NuDavaiDavaiVzlamivai", 420},
    {"PlayerColor", 5},
    {"ShortsColor", 2},
    {"ShirtsColor", 3},
    {"ShooseColor", 4},
    {"HatColor", 6},
    {"GlovesColor", 7},
    {"UnlockerInt", 6},
    {"UnlockerIndex", 2},
    {"Zvuk", 0},
    {"Vibration", 0},
    {"SkinUnlockBox1", 1},
    {"SkinUnlockBox5", 1},
    {"ShortsUnlockBox0", 1},
    {"ShortsUnlockBox2", 1},
    {"ShirtUnlockBox3", 1},
    {"ShooseUnlockBox4", 1},
    {"HatUnlockBox6", 1},
    {"GlovesUnlockBox7", 1},
    {"UnlockerCategoryGroup0", 1},
    {"UnlockerCategoryGroup1", 1},
    {"PTplace1", 2},
    {"PTplace2", 12},
};
// The team name is 14 bytes long and must load uncut, which shows that the limit of 12 does not
// count bytes. PTname1 and PTname2 pair with PTplace1 and PTplace2 above to form two history
// entries.
const std::pair<const char*, const char*> kTexts[] = {
    {"TeamPlayerName", "\xD0\x9F\xD0\x9E\xD0\x91\xD0\x95\xD0\x94\xD0\x90 7"},
    {"PTname1", "CUP ONE"},
    {"PTname2", "CUP TWO"},
};

TEST_F(StoreRoundTrip, EveryKeyIsLoadedAndWhatPlayChangesIsThereAtTheNextStart) {
    {
        platform::SqliteStore file(path);
        for (const auto& [key, value] : kInts)
            file.setInt(key, value);
        for (const auto& [key, value] : kTexts)
            file.setString(key, value);
        ASSERT_TRUE(file.flush());
    }
    {
        auto game = startOnFile();
        const GameController& g = gc(*game);
        EXPECT_EQ(g.Lvl, 14);
        EXPECT_EQ(g.OlympicGamesInt, 2);
        EXPECT_EQ(g.YearInt, 2024);
        EXPECT_EQ(g.LoosePodryadInt, 1);
        EXPECT_EQ(g.TournamentInt, 2);
        EXPECT_EQ(g.WinRateInt, 30);
        EXPECT_EQ(g.FailRateInt, 12);
        EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 420);
        EXPECT_EQ(game->text("MoneyText"), "420");
        EXPECT_EQ(g.TeamPlayerName, kTexts[0].second);
        EXPECT_EQ((std::array{g.PlayerColor, g.ShortsColor, g.ShirtsColor, g.ShooseColor, g.HatColor,
                              g.GlovesColor}),
                  (std::array{5, 2, 3, 4, 6, 7}));
        EXPECT_EQ(g.UnlockerInt, 6);
        EXPECT_EQ(g.UnlockerIndex, 2);
        EXPECT_EQ(g.Zvuk, 0);
        EXPECT_EQ(g.VibrSc->Vibration, 0);
        // Entry 0 is owned although no key for it was written; entries 1 and 5 come from the file.
        EXPECT_EQ(g.SkinUnlockBox, (std::vector<int>{1, 1, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(g.ShortsUnlockBox, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
        // With flags of 0 or 1, the sum is 4 only if all four were loaded into the right slot.
        EXPECT_EQ(g.ShirtUnlockBox[3] + g.ShooseUnlockBox[4] + g.HatUnlockBox[6] + g.GlovesUnlockBox[7], 4);
        // Prices follow the number of items owned: three skins (0, 1 and 5) give 350, two pairs of
        // shorts (0 and 2) give 250, and a single hat gives 150.
        EXPECT_EQ(g.SkinUnlockCost, 350);
        EXPECT_EQ(game->text("SkinUnlocktText"), "350$");
        EXPECT_EQ(g.ShortsUnlockCost, 250);
        EXPECT_EQ(g.HatUnlockCost, 150);
        EXPECT_EQ(g.UnlockerCategoryGroup, (std::vector<int>{1, 1, 0, 0, 0}));
        ASSERT_EQ(g.PtPanelContent->childCount(), 2);
        // Entries are numbered from 1, so after two of them the next number is 3.
        EXPECT_EQ(g.PTloadInt, 3);

        playMatches(*game, "WWW"); // a won 1/4 stage; the meter step that closes it flushes
        // Typing a name flushes by itself, so the new name is on file before this game goes away.
        game->typeInto("IFtext", "NEW NAME");
    }
    {
        auto game = startOnFile();
        const GameController& g = gc(*game);
        EXPECT_EQ(g.Lvl, 15);
        // One won stage adds 50 coins, 420 + 50 = 470, its three matches raise the wins from 30 to
        // 33, and the meter moves from 6 to 7.
        EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 470);
        EXPECT_EQ(g.WinRateInt, 33);
        EXPECT_EQ(g.FailRateInt, 12);
        EXPECT_EQ(g.LoosePodryadInt, 1);
        EXPECT_EQ(g.UnlockerInt, 7);
        EXPECT_EQ(g.TeamPlayerName, "NEW NAME");
        EXPECT_EQ(g.YearInt, 2024);
        EXPECT_EQ(g.PlayerColor, 5);
        EXPECT_EQ(g.SkinUnlockBox[0], 1);
        EXPECT_EQ(g.PtPanelContent->childCount(), 2);
    }
}

// With every garment category open the meter takes no step and so no longer saves a won stage: the stage
// is saved by its own win, so a crash right after it (the store closed unflushed) keeps the level step, the
// coins, the won match and, for a final, the tournament's history entry.
TEST_F(StoreRoundTrip, AWonStageSurvivesACrashRightAfterItOnceEveryCategoryIsOpen) {
    // Winning at level 28 closes a tournament, so it must also add one to the count and one
    // history entry; level 5 adds neither.
    const struct { int level, nextLevel, tournaments; } cases[] = {{5, 6, 0}, {28, 29, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // SetUp runs once per test, not once per case. Without this, the three wins saved by the
        // first case would still be on file and the second would end with 6.
        std::filesystem::remove_all(folder);
        {
            platform::SqliteStore file(path);
            for (const auto& [key, value] : {std::pair{"AgreementInt", 1},
                                             {"Lvl", c.level},
                                             {"NuDavaiDavaiVzlamivai", 100},
                                             {"UnlockerIndex", 5}})
                file.setInt(key, value);
            for (int group = 0; group < 5; ++group)
                file.setInt("UnlockerCategoryGroup" + std::to_string(group), 1);
            ASSERT_TRUE(file.flush());
        }
        {
            auto game = startOnFile();
            playMatches(*game, "WWW");
            // Confirms the win in memory first, so that a mismatch after the restart points to the
            // saving and not to the play.
            ASSERT_EQ(gc(*game).Lvl, c.nextLevel);
        } // no result screen left, no flush: as if the game had crashed here
        auto game = startOnFile();
        const GameController& g = gc(*game);
        EXPECT_EQ(g.Lvl, c.nextLevel);
        EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 150);
        // No win count was written to the file, so it starts from 0 and the three matches make 3.
        EXPECT_EQ(g.WinRateInt, 3);
        EXPECT_EQ(g.TournamentInt, c.tournaments);
        EXPECT_EQ(g.PtPanelContent->childCount(), c.tournaments);
    }
}

TEST_F(StoreRoundTrip, ValuesOfTheOtherTypeAreTheLoadersOwnDefaults) {
    {
        platform::SqliteStore file(path);
        file.setInt("AgreementInt", 1);
        // The text consists of digits, so the check for 2020 also rules out a silent conversion to
        // 2031.
        file.setString("YearInt", "2031");
        file.setInt("TeamPlayerName", 5);
        file.setInt("PTname1", 7);
        // The place is a valid number, so the wrong type of the name alone is what drops the
        // entry.
        file.setInt("PTplace1", 2);
        ASSERT_TRUE(file.flush());
    }
    auto game = startOnFile();
    const GameController& g = gc(*game);
    EXPECT_EQ(g.YearInt, 2020) << "not 0: the text counts as absent";
    EXPECT_EQ(g.TeamPlayerName, "MY TEAM");
    EXPECT_EQ(g.PtPanelContent->childCount(), 0) << "a history name that is a number is no entry";
    const auto& lines = game->log().lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"YearInt\" is the text \"2031\"") != std::string::npos;
    })) << "the log names the value actually found";
}

} // namespace
} // namespace flow_test
