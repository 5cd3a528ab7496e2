// The level build: fixed first level, the colour and name draws, the year suffix, the difficulty, the meter
// in the shop and the opponents' garments.

#include "game/support/FlowSteps.h"

#include <algorithm>

#include "game/core/UI_Script.h"
#include "platform/random/Random.h"
#include "platform/ui/Ui.h"

namespace flow_test {
namespace {

// The draws the field reset at start-up makes before the build: two random orders of five celebration
// poses and two of three warm-up numbers.
void scriptTheFieldReset(GameFixture& game, std::initializer_list<int> buildDraws) {
    // Sixteen values, used up by the reset in this order: five poses for each team, then three
    // warm-up numbers for each. A reset that draws more or fewer times shifts the values that
    // follow, and the build tests then read the wrong draws.
    std::vector<int> draws{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 1, 2, 3};
    draws.insert(draws.end(), buildDraws);
    for (int draw : draws)
        game.random().scriptInts({draw});
}

// Holds the start-up back so that a test can script the draws and note the scene's first look
// before calling start.
GameSetup notStarted(GameSetup setup) {
    setup.startUp = false;
    return setup;
}

// Player colour 0 leaves the fixed opponent colour 1 free, while player colour 1 clashes with it.
// The clash does not change the opponent's colour number; it just keeps the panel and body
// material from being replaced.
TEST(LevelBuild, TheFirstLevelAlwaysHasOpponentColourOneAndStadiumZero) {
    for (const int playerColor : {0, 1}) {
        SCOPED_TRACE("player colour " + std::to_string(playerColor));
        GameFixture game(notStarted(storedInts({{"PlayerColor", playerColor}})));
        GameController& g = gc(game);
        // Noted before start, since afterwards the scene no longer tells whether the look was kept
        // or set again.
        const platform::Picture* panelBefore = g.TeamPanelEnemy->picture();
        const platform::Material* bodyBefore = g.EnemySCbox[0]->MeshRendererEnemy->material();
        // Two build draws are enough here because the opponent's colour and the stadium are fixed
        // on this level.
        scriptTheFieldReset(game, {5, 3});
        game.start();
        EXPECT_EQ(g.EnemyColor, 1);
        EXPECT_EQ(g.StadiumColorInt, 0);
        EXPECT_EQ(g.StaiumColor1[0]->material(), g.StaiumColor1Box[0]);
        // The score text takes colour 1 in both cases, even when the panel and the bodies keep
        // their look.
        EXPECT_EQ(g.EnemyScoreText->color(), g.ScoreTextColorBox[1]->color());
        if (playerColor == 1) {
            EXPECT_EQ(g.TeamPanelEnemy->picture(), panelBefore)
                << "a clash with the player's colour keeps the look";
            EXPECT_EQ(g.EnemySCbox[0]->MeshRendererEnemy->material(), bodyBefore);
            EXPECT_EQ(g.PlayerScoreText->color(), g.ScoreTextColorBox[1]->color());
        } else {
            EXPECT_EQ(g.TeamPanelEnemy->picture(), g.TeamPanelEnemyBox[1]);
            for (const EnemyController* enemy : g.EnemySCbox)
                EXPECT_EQ(enemy->MeshRendererEnemy->material(), g.MaterialBox[1]);
        }
    }
}

// Every draw is scripted to fail twice before a value that is allowed, so a build that redraws
// just once would accept a forbidden value and be caught.
TEST(LevelBuild, DrawsAreRepeatedUntilTheyDifferFromThePlayerAndTheStageBefore) {
    GameSetup setup = notStarted(storedInts({{"Lvl", 5}, {"PlayerColor", 3}}));
    // A throwaway game, needed because the player's name must be in the setup before the real game
    // is built, and the name table can be read only from a built one.
    GameFixture probe;
    const std::vector<std::string> names = gc(probe).TeamEnemyNameBox;
    // Naming the player after entry 2 is what makes the two scripted 2s of the name draw clash.
    setup.texts.emplace_back("TeamPlayerName", names[2]);
    GameFixture game(setup);
    GameController& g = gc(game);
    // Colour: the player's 3 twice, then 6. Stadium: the previous 0 twice, then 4. Name: the player's
    // twice, then entry 5. Garment colour: 6 clashes with team colour 6 twice, then 2.
    scriptTheFieldReset(game, {3, 3, 6, 0, 0, 4, 2, 2, 5, 6, 6, 2});
    game.start();
    EXPECT_EQ(g.EnemyColor, 6);
    EXPECT_EQ(g.StadiumColorInt, 4);
    EXPECT_EQ(game.text("TeamEnemyNameText"), names[5]);
    EXPECT_EQ(g.EnemyWearColor, 2);
    // Shirts and hats take their materials from different tables, but with the same garment index.
    for (const auto* mesh : g.EnemyShirts2)
        EXPECT_EQ(mesh->material(), g.WearMaterialBox2[2]);
    for (const auto* mesh : g.EnemyHat1s)
        EXPECT_EQ(mesh->material(), g.WearMaterialBox1[2]);
    EXPECT_EQ(g.TeamPanelEnemy->picture(), g.TeamPanelEnemyBox[6]);
    EXPECT_EQ(g.StaiumColor3[0]->material(), g.StaiumColor3Box[4]);
}

// Runs on seeded draws instead of scripted ones, rebuilding one game thirty times so that each
// build has a real stadium before it to differ from.
TEST(LevelBuild, SuccessiveBuildsNeverRepeatTheStadiumOrUseThePlayersColourOrName) {
    GameSetup setup = storedInts({{"Lvl", 9}, {"PlayerColor", 4}});
    GameFixture probe;
    setup.texts.emplace_back("TeamPlayerName", gc(probe).TeamEnemyNameBox[0]);
    GameFixture game(setup);
    GameController& g = gc(game);
    for (int build = 0; build < 30; ++build) {
        // The build overwrites this field, so the old stadium has to be read first.
        const int stadiumBefore = g.StadiumColorInt;
        g.NextLvlVoid();
        EXPECT_NE(g.StadiumColorInt, stadiumBefore);
        EXPECT_NE(g.EnemyColor, g.PlayerColor);
        EXPECT_NE(game.text("TeamEnemyNameText"), g.TeamPlayerName);
        // The garment colour to avoid is looked up from the team colour instead of being compared
        // with it directly.
        EXPECT_NE(g.EnemyWearColor, GameController::ExcludedWearColor(g.EnemyColor));
        EXPECT_GE(g.EnemyWearColor, 1);
        EXPECT_LE(g.EnemyWearColor, 8);
    }
}

// Level 32 is the last without the year and 33 the first with it; 36 and 40 show that it stays on
// later levels.
TEST(LevelBuild, TheYearFollowsTheTournamentNameFromLevelThirtyThreeOn) {
    const struct {
        int level;
        bool withYear;
    } cases[] = {{32, false}, {33, true}, {36, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameFixture game(storedInts({{"Lvl", c.level}, {"YearInt", 2023}}));
        const std::string name = game.data().levels.TournamentNameTextBox[static_cast<size_t>(c.level)];
        const std::string shown = c.withYear ? name + " 2023" : name;
        EXPECT_EQ(gc(game).TournamentNameString, shown);
        for (const char* text : {"TournamentNameText", "FinalNameTournament", "TournamentNameTextFullWin"})
            EXPECT_EQ(game.text(text), shown) << text;
    }
}

// One level number indexes every table, so level 23 must show up in the stage name, the throw
// accuracy and the dodge chance, which is the same for both teams.
TEST(LevelBuild, TheLevelTablesSetTheStageAndTheDifficulty) {
    GameFixture game(storedInts({{"Lvl", 23}}));
    const GameController& g = gc(game);
    const auto& levels = game.data().levels;
    EXPECT_EQ(g.StageName, levels.StageNameTextBox[23]);
    EXPECT_EQ(game.text("StageNameText"), levels.StageNameTextBox[23]);
    EXPECT_EQ(game.scene().ui->StageNameAnim, levels.StageNameTextBox[23]);
    EXPECT_EQ(g.BCSC->RandomXAccuracyMIN, levels.RandomXAccuracyMINbox[23]);
    EXPECT_EQ(g.BCSC->RandomXAccuracyMAX, levels.RandomXAccuracyMAXbox[23]);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(game.scene().players[i]->DodgeChance, levels.ChanseDodgeIntBox[23]);
        EXPECT_EQ(game.scene().enemies[i]->DodgeChance, levels.ChanseDodgeIntBox[23]);
    }
}

// The meter counts in tenths, so 5 is the half that puts the garment on the opponents and 4 falls
// just short. An open category is worn even with the meter at 0.
TEST(LevelBuild, OpponentsWearWhatIsOpenOrAtLeastHalfEarnedAndTheShopShowsTheMeter) {
    GameFixture probe;
    const std::vector<std::string>& order = gc(probe).UnlockerGroup;
    // Looked up by name, so the test follows the garment if the unlock order changes.
    const int shortsIndex = static_cast<int>(std::find(order.begin(), order.end(), "Shorts") - order.begin());
    ASSERT_LT(shortsIndex, 5);
    const struct {
        bool open;
        int meter;
        bool worn;
    } cases[] = {{true, 0, true}, {false, 5, true}, {false, 4, false}, {false, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("open " + std::to_string(c.open) + ", meter " + std::to_string(c.meter));
        GameSetup setup = storedInts({{"UnlockerIndex", shortsIndex}, {"UnlockerInt", c.meter}});
        if (c.open) setup.ints.emplace_back("UnlockerCategoryGroup0", 1);
        GameFixture game(setup);
        const GameController& g = gc(game);
        for (const auto* mesh : g.EnemyShorsts1)
            EXPECT_EQ(mesh->enabled(), c.worn);
        for (const auto* mesh : g.EnemyShorsts2)
            EXPECT_EQ(mesh->enabled(), c.worn);
        if (c.open) {
            EXPECT_FALSE(g.UnlockSliderShop[0]->gameObject().activeSelf());
            // Asks about the hierarchy because the text disappears through its parent, whatever
            // its own switch says.
            EXPECT_FALSE(g.SliderValueTextShop[0]->gameObject().activeInHierarchy())
                << "hidden with its meter";
            EXPECT_FALSE(g.WinMoreText[0]->gameObject().activeSelf());
            EXPECT_FALSE(g.CategoryButtonblocker[0]->activeSelf());
            EXPECT_TRUE(g.ShopCategoryButtonBox[1]->gameObject().activeSelf());
        } else {
            // A meter of 7 gives a slider value of 70 and the text "70 %".
            EXPECT_EQ(g.UnlockSliderShop[0]->value(), 10.0f * static_cast<float>(c.meter));
            EXPECT_EQ(g.SliderValueTextShop[0]->text(), std::to_string(10 * c.meter) + " %");
        }
        // Checked for open and closed categories alike: the picture follows the saved index, not
        // the meter.
        EXPECT_EQ(g.UnblockImage->picture(), g.UnblockImageBox[static_cast<size_t>(shortsIndex)]);
    }
}

} // namespace
} // namespace flow_test
