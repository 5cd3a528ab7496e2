// Start-up: the consent gate, the loader's fresh-installation state, damaged stored values, the team name.

#include "game/support/FlowSteps.h"

#include "game/menus/AdManager.h"
#include "game/menus/Example.h"
#include "platform/ui/Ui.h"

namespace flow_test {
namespace {

// Starts the game from chosen stored contents and checks what the loader leaves in the controller,
// the on-screen texts, the store and the log. A test fills a GameSetup, builds a GameFixture from
// it, which has run the start-up by the time it is constructed, and then reads the state through
// gc(game). The team-name tests go one step further and type into the running game's input field.
// The helper here picks out the log lines that contain a given text, so a test can require exactly
// one line per repaired key, or none.
std::vector<std::string> linesMentioning(GameFixture& game, std::string_view what) {
    std::vector<std::string> found;
    for (const std::string& line : game.log().lines)
        if (line.find(what) != std::string::npos) found.push_back(line);
    return found;
}

TEST(StartUp, AnEmptyStoreGivesTheFreshInstallation) {
    GameFixture game;
    const GameController& g = gc(game);
    EXPECT_EQ(g.Lvl, 1);
    EXPECT_EQ(g.YearInt, 2020);
    EXPECT_EQ(g.OlympicGamesInt, 4);
    EXPECT_EQ(g.LoosePodryadInt, 0);
    EXPECT_EQ(g.TournamentInt, 0);
    EXPECT_EQ(g.WinRateInt, 0);
    EXPECT_EQ(g.FailRateInt, 0);
    EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 0);
    EXPECT_EQ(game.text("MoneyText"), "0");
    EXPECT_EQ(g.TeamPlayerName, "MY TEAM");
    EXPECT_EQ(g.IFtext->text(), "MY TEAM");
    for (const char* shown : {"StatsTeamName", "TeamNamePanelText", "TeamNameSemiWinText", "FinalWinTeamName",
                              "TeamNamePanelText2"})
        EXPECT_EQ(game.text(shown), "MY TEAM") << shown;
    EXPECT_EQ(g.PlayerColor, 0);
    EXPECT_FALSE(g.SkinButtonBox1[0]->interactable()) << "the worn skin cannot be chosen again";
    for (int price : {g.SkinUnlockCost, g.ShortsUnlockCost, g.ShirtslockCost, g.ShooseUnlockCost,
                      g.HatUnlockCost, g.GlovesUnlockCost})
        EXPECT_EQ(price, 150);
    // The store began empty, so finding the key proves the loader wrote it and did not merely
    // assume ownership in memory.
    EXPECT_TRUE(game.store().hasKey("SkinUnlockBox0"));
    EXPECT_EQ(game.store().getInt("SkinUnlockBox0"), 1);
    EXPECT_EQ(game.store().flushCount(), 0) << "the owned first skin waits for the next flush";
    EXPECT_EQ(g.SkinUnlockBox[0], 1);
    EXPECT_EQ(g.PtPanelContent->childCount(), 0);
    EXPECT_TRUE(g.NoStatsText->activeSelf());
    EXPECT_EQ(g.Zvuk, 1);
    EXPECT_EQ(g.VibrSc->Vibration, 1);
    EXPECT_EQ(g.UnlockerInt, 0);
    EXPECT_EQ(g.UnlockerIndex, 0);
    EXPECT_EQ(g.bolshenepokaz, 0);
    // Level 1 is built.
    EXPECT_EQ(g.GameInt, 1);
    EXPECT_EQ(game.text("GameNumberText"), "Game 1");
    // The level tables are read at the level number itself, with no minus one: level 1 takes entry
    // 1.
    EXPECT_EQ(g.StageName, game.data().levels.StageNameTextBox[1]);
    EXPECT_EQ(game.text("TournamentNameText"), game.data().levels.TournamentNameTextBox[1]);
    EXPECT_EQ(g.EnemyColor, 1);
    EXPECT_EQ(g.StadiumColorInt, 0);
    // A repaired value logs a line with this word, as the damaged-values test below counts, so
    // absent keys must take their defaults silently.
    EXPECT_TRUE(linesMentioning(game, "stored").empty());
    EXPECT_TRUE(linesMentioning(game, "not built").empty());
}

// The parameter is the stored consent value. An empty optional means the key is missing
// altogether, which is a different case from a stored 0.
class ConsentGate : public ::testing::TestWithParam<std::optional<int>> {};

TEST_P(ConsentGate, WithoutAcceptedConsentNothingLoadsAndTheNoticeWaits) {
    GameSetup setup = GameSetup::freshInstall();
    if (GetParam()) setup.ints.emplace_back("AgreementInt", *GetParam());
    // Both values differ from what an unloaded game holds, which is 1 and 1, so a loader that ran
    // too early would show up below as vibration 0 or level 7.
    setup.ints.emplace_back("Vibration", 0);
    setup.ints.emplace_back("Lvl", 7);
    GameFixture game(setup);
    const GameController& g = gc(game);
    EXPECT_TRUE(g.AgreementMenu->activeSelf());
    EXPECT_TRUE(g.LoadImage->activeSelf());
    // Stored values such as 2 and -1 also end up as 0 here, so only an accepted consent is carried
    // into the game.
    EXPECT_EQ(g.ADSC->AgreementInt, 0);
    EXPECT_FALSE(g.ADSC->AgreementBool);
    EXPECT_EQ(g.VibrSc->Vibration, 1) << "the consent buttons pulse before the settings are loaded";
    EXPECT_EQ(g.TeamPlayerName, "") << "nothing is loaded yet";
    EXPECT_EQ(g.Lvl, 1);
}

// A value the game never writes must not lock the player out: it is asked again like a refusal.
INSTANTIATE_TEST_SUITE_P(AbsentZeroOrDamaged, ConsentGate,
                         ::testing::Values(std::nullopt, std::optional<int>(0), std::optional<int>(2),
                                           std::optional<int>(-1)),
                         [](const ::testing::TestParamInfo<std::optional<int>>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the minus sign is spelled out: -1 becomes Minus1 and 2
                             // becomes Stored2. The empty case must return first because the next
                             // line dereferences the optional.
                             if (!info.param) return std::string("Absent");
                             return *info.param < 0 ? "Minus" + std::to_string(-*info.param)
                                                    : "Stored" + std::to_string(*info.param);
                         });

TEST(StartUp, AcceptedConsentLoadsAtOnce) {
    // The list names no consent key, yet consent reads as accepted below: storedInts describes a
    // player who has already agreed.
    GameFixture game(storedInts({{"Lvl", 7}, {"Vibration", 0}}));
    const GameController& g = gc(game);
    EXPECT_EQ(g.ADSC->AgreementInt, 1);
    EXPECT_TRUE(g.ADSC->AgreementBool);
    EXPECT_FALSE(g.AgreementMenu->activeSelf());
    EXPECT_EQ(g.Lvl, 7);
    EXPECT_EQ(g.VibrSc->Vibration, 0);
}

TEST(StartUp, DamagedValuesAreClampedWithOneLogLinePerKey) {
    // Seven of the nine values lie outside their range, some above and some below. Level 57 falls
    // to 40, colour 12 to 8 and index 9 to 5, while negative values rise to 0. The two zeros at
    // the end are taken as read and log nothing, hence seven lines and not nine.
    GameFixture game(storedInts({{"Lvl", 57},
                                 {"PlayerColor", 12},
                                 {"ShortsColor", -3},
                                 {"UnlockerIndex", 9},
                                 {"UnlockerInt", 15},
                                 {"NuDavaiDavaiVzlamivai", -5},
                                 {"FailRateInt", -1},
                                 {"YearInt", 0},
                                 {"OlympicGamesInt", 0}}));
    const GameController& g = gc(game);
    EXPECT_EQ(g.Lvl, 40);
    EXPECT_EQ(g.PlayerColor, 8);
    EXPECT_EQ(g.ShortsColor, 0);
    EXPECT_EQ(g.UnlockerIndex, 5);
    // A fresh start, with the index at 0, leaves this at 0; here the index sits at its ceiling of
    // 5.
    EXPECT_EQ(g.bolshenepokaz, 1);
    EXPECT_EQ(g.UnlockerInt, 9);
    EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 0);
    EXPECT_EQ(g.FailRateInt, 0);
    EXPECT_EQ(g.YearInt, 0) << "an unusual year is used as read";
    EXPECT_EQ(g.OlympicGamesInt, 0);
    EXPECT_EQ(linesMentioning(game, "stored").size(), 7u);
    // The quotes are part of the search text, so a key is matched as a whole and a longer key that
    // starts the same way is not counted.
    for (const char* key : {"\"Lvl\"", "\"PlayerColor\"", "\"ShortsColor\"", "\"UnlockerIndex\"",
                            "\"UnlockerInt\"", "\"NuDavaiDavaiVzlamivai\"", "\"FailRateInt\""})
        EXPECT_EQ(linesMentioning(game, key).size(), 1u) << key;
    // The worn skin follows the clamped colour 8, not the stored 12, which keeps the button index
    // inside the range.
    EXPECT_FALSE(g.SkinButtonBox1[8]->interactable());
    // The name is looked up with the clamped level 40, and a number follows it, here 0. Level 1
    // shows its name without one.
    EXPECT_EQ(game.text("TournamentNameText"), game.data().levels.TournamentNameTextBox[40] + " 0");
}

TEST(StartUp, AStoredTeamNameIsShownAndADamagedOneRepaired) {
    struct Case {
        std::string stored, shown;
    };
    // One name passes unchanged, one is cut to its first 12 characters, and an empty one falls
    // back to the default.
    for (const Case& c : {Case{"DREAM TEAM", "DREAM TEAM"}, Case{"A NAME FAR TOO LONG", "A NAME FAR T"},
                          Case{"", "MY TEAM"}}) {
        GameSetup setup;
        setup.texts.emplace_back("TeamPlayerName", c.stored);
        GameFixture game(setup);
        EXPECT_EQ(gc(game).TeamPlayerName, c.shown);
        EXPECT_EQ(game.text("TeamNamePanelText2"), c.shown);
        // Only a name that had to be changed is logged, so the intact one must leave no line.
        EXPECT_EQ(linesMentioning(game, "TeamPlayerName").size(), c.stored == c.shown ? 0u : 1u);
    }
}

TEST(StartUp, WornGarmentsAreRestoredOnTheCourtAndThePreview) {
    GameFixture game(storedInts({{"ShortsColor", 3}, {"PlayerColor", 2}}));
    const GameController& g = gc(game);
    for (auto* mesh : g.PlayerShorsts1) {
        EXPECT_TRUE(mesh->enabled());
        EXPECT_EQ(mesh->material(), g.WearMaterialBox1[3]);
    }
    // The second set of meshes takes the same index 3, but from its own material table.
    for (auto* mesh : g.PlayerShorsts2BB) {
        EXPECT_TRUE(mesh->enabled());
        EXPECT_EQ(mesh->material(), g.WearMaterialBox2[3]);
    }
    for (auto* mesh : g.PlayerShirts1)
        EXPECT_FALSE(mesh->enabled()) << "no shirt worn: left as the scene has it";
    for (auto* mesh : g.PlayerSkinMesh)
        EXPECT_EQ(mesh->material(), g.MaterialBox[2]);
    EXPECT_FALSE(g.SkinButtonBox1[2]->interactable());
    EXPECT_FALSE(g.SkinButtonBox2[3]->interactable());
    // Only the worn entry is blocked: with shorts 3 on, entry 0 can be chosen.
    EXPECT_TRUE(g.SkinButtonBox2[0]->interactable());
}

TEST(TeamName, ATypedNameIsCutShownEverywhereStoredAndFlushed) {
    struct Case {
        std::string typed, name;
    };
    // The limit of 12 counts UTF-16 units, in which this emoji takes two. After 11 characters it
    // would make 13 and is dropped; after 10 it makes exactly 12 and stays.
    const Case cases[] = {
        {"FIFTEEN LETTERS", "FIFTEEN LETT"},
        {"", "MY TEAM"},
        {"ELEVEN CHAR\xF0\x9F\x8F\x90", "ELEVEN CHAR"}, // the emoji's two units do not fit: dropped whole
        {"TEN CHARS!\xF0\x9F\x8F\x90", "TEN CHARS!\xF0\x9F\x8F\x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GameFixture game;
        const std::string opponents = game.text("TeamEnemyNameText");
        // Taken after the start-up, so that the checks below measure only what the typing adds.
        const int flushes = game.store().flushCount();
        const size_t pulses = game.haptics().pulses.size();
        game.typeInto("IFtext", c.typed);
        EXPECT_EQ(gc(game).TeamPlayerName, c.name);
        // The field itself is rewritten too, so the player sees the cut name and not what was
        // typed.
        EXPECT_EQ(gc(game).IFtext->text(), c.name);
        for (const char* shown : {"TeamNamePanelText", "TeamNameSemiWinText", "FinalWinTeamName",
                                  "TeamNamePanelText2", "StatsTeamName"})
            EXPECT_EQ(game.text(shown), c.name) << shown;
        EXPECT_EQ(game.store().getString("TeamPlayerName"), c.name);
        EXPECT_EQ(game.store().flushCount(), flushes + 1);
        // Calling back() on an empty vector is undefined, so the test must stop here if nothing
        // was logged.
        ASSERT_FALSE(game.log().lines.empty());
        EXPECT_EQ(game.log().lines.back(), c.name);
        EXPECT_EQ(game.haptics().pulses.size(), pulses + 1);
        EXPECT_EQ(game.text("TeamEnemyNameText"), opponents)
            << "the opponents keep their name until the next build";
    }
}

TEST(TeamName, ControlCharactersAreEscapedInTheLog) {
    // The cut comes before the escaping. The first name has 13 characters with its tab and line
    // break counted as one each, so only the final S is lost, although the logged text is 14
    // characters long.
    const struct {
        const char *typed, *logged;
    } cases[] = {
        {"TAB\tNEW\nLINES", "TAB\\tNEW\\nLINE"},
        // A typed backslash reads as one, never as the escape of a line break.
        {"back\\nslash", "back\\\\nslash"},
        {"RTL\u202Eeman", "RTL\\u202eeman"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        GameFixture game;
        game.typeInto("IFtext", c.typed);
        EXPECT_EQ(game.log().lines.back(), c.logged);
    }
}

} // namespace
} // namespace flow_test
