// Tournament progression: the level step after a won stage, the fall-back after a lost one, the year and
// the four-year cycle, the history entry, and matches of a stage decided 3-2 both ways.

#include "game/support/FlowSteps.h"

#include <limits>

#include "platform/animation/Animator.h"

namespace flow_test {
namespace {

// The stored values that place a game within the tournaments: level, year of the four-year cycle,
// calendar year and stages lost so far. The case tables fill them in by position, so reordering
// the fields would silently change what the cases mean.
struct Position {
    int Lvl, OlympicGamesInt, YearInt, LoosePodryadInt;
};

// The fixture is built straight into the caller's variable: from C++17 on, returning a temporary
// made in the return statement needs no copy or move.
GameFixture startAt(const Position& at) {
    return GameFixture(storedInts({{"Lvl", at.Lvl},
                                   {"OlympicGamesInt", at.OlympicGamesInt},
                                   {"YearInt", at.YearInt},
                                   {"LoosePodryadInt", at.LoosePodryadInt}}));
}

// Checks the live fields and, for the level and the lost-stage count, the store too. The stored
// year and cycle are left to the callers, which know when these should have changed.
void expectPosition(GameFixture& game, const Position& expected) {
    const GameController& g = gc(game);
    EXPECT_EQ(g.Lvl, expected.Lvl);
    EXPECT_EQ(g.OlympicGamesInt, expected.OlympicGamesInt);
    EXPECT_EQ(g.YearInt, expected.YearInt);
    EXPECT_EQ(g.LoosePodryadInt, expected.LoosePodryadInt);
    EXPECT_EQ(game.store().getInt("Lvl"), expected.Lvl);
    EXPECT_EQ(game.store().getInt("LoosePodryadInt"), expected.LoosePodryadInt);
}

struct WonCase {
    Position before, after;
    bool yearChanges;
};

// Three wins decide a stage. Tournaments have four stages, so 28, 36 and 40 are finals and 5 opens
// a tournament. When a year ends, play returns to level 29: from {36, 2, 2023} the cycle goes to 3
// and the year to 2024, while cycle year 4 wraps to 1.
TEST(Progression, TheLevelStepAfterAWonStage) {
    const WonCase cases[] = {
        {{5, 4, 2020, 2}, {6, 4, 2020, 2}, false},   // a 1/8 stage keeps the lost-stage count
        {{28, 4, 2020, 2}, {29, 4, 2020, 0}, false}, // a won final clears it
        {{36, 4, 2020, 1}, {37, 4, 2020, 0}, false}, // the Olympic year goes on to the Olympics
        {{36, 2, 2023, 0}, {29, 3, 2024, 0}, true},  // any other year ends
        {{40, 4, 2020, 0}, {29, 1, 2021, 0}, true},  // the Olympic final ends the cycle
        {{40, 4, 2020, 2}, {29, 1, 2021, 0}, true},
    };
    for (const WonCase& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.before.Lvl) + " in cycle year " +
                     std::to_string(c.before.OlympicGamesInt));
        GameFixture game = startAt(c.before);
        playMatches(game, "WWW");
        expectPosition(game, c.after);
        if (c.yearChanges) {
            EXPECT_EQ(game.store().getInt("YearInt"), c.after.YearInt);
            EXPECT_EQ(game.store().getInt("OlympicGamesInt"), c.after.OlympicGamesInt);
        }
    }
}

TEST(Progression, AWonFinalIsWrittenToTheHistoryWithFirstPlace) {
    GameFixture game = startAt({28, 4, 2020, 2});
    // Read before playing, because winning moves Lvl on and the history has to name the tournament
    // that was won.
    const std::string tournament = gc(game).TournamentNameString;
    playMatches(game, "WWW");
    const GameController& g = gc(game);
    EXPECT_EQ(g.TournamentInt, 1);
    EXPECT_EQ(game.store().getInt("TournamentInt"), 1);
    EXPECT_EQ(game.store().getString("PTname1"), tournament);
    EXPECT_EQ(tournament, game.data().levels.TournamentNameTextBox[28]);
    EXPECT_EQ(game.store().getInt("PTplace1"), 1);
    EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::FinalWinBool));
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::FullWinBool));
    EXPECT_FALSE(g.Medal1->activeSelf());
}

TEST(Progression, AWonStageShowsTheMedalsOfItsStageAndRaisesItsScreen) {
    // The medals follow the stage within the tournament: none for the first, one for the second,
    // two for the third. Level 39 is the third stage of 37 to 40 and so shows two. A won final
    // shows none here and raises its own screen.
    const struct {
        int level, medals;
        bool final;
    } cases[] = {{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 0, true}, {39, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.level));
        GameFixture game = startAt({c.level, 4, 2020, 1});
        playMatches(game, "WWW");
        const GameController& g = gc(game);
        const bool medals[] = {g.Medal1->activeSelf(), g.Medal2->activeSelf(), g.Medal3->activeSelf()};
        const bool bars[] = {g.Palka1->activeSelf(), g.Palka2->activeSelf(), g.Palka3->activeSelf()};
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(medals[m], m < c.medals) << "Medal" << m + 1;
            EXPECT_EQ(bars[m], m < c.medals) << "Palka" << m + 1;
        }
        EXPECT_EQ(g.MainMenuAnim->getBool(menuflags::FullWinBool), !c.final);
        EXPECT_EQ(g.MainMenuAnim->getBool(menuflags::FinalWinBool), c.final);
        EXPECT_EQ(g.TournamentInt, c.final ? 1 : 0) << "only a won final is written to the history";
        // The count starts at 1, so 0 after a final shows that it was cleared, and 1 after the
        // other stages that it was kept.
        EXPECT_EQ(g.LoosePodryadInt, c.final ? 0 : 1);
        EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 50);
    }
}

TEST(Progression, AnEditedBalanceAtTheTopOfItsRangeStaysThereInsteadOfTurningNegative) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // The 50 coins for the stage would pass the top by 40, and the three wins would push
    // WinRateInt over it. Signed overflow is undefined in C++, so the sums have to stop at the
    // limit.
    GameFixture game(storedInts({{"NuDavaiDavaiVzlamivai", kTop - 10}, {"WinRateInt", kTop}}));
    playMatches(game, "WWW");
    EXPECT_EQ(gc(game).NuDavaiDavaiVzlamivai, kTop);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), kTop);
    EXPECT_EQ(gc(game).WinRateInt, kTop);
}

struct LostCase {
    Position before, after;
    // The placing is a range because early losses draw it at random. A lost semi-final or final
    // has one fixed place, so there both ends are equal.
    int placingMin, placingMax, medals;
};

TEST(Progression, TheFallBackAfterALostStage) {
    // A tournament's first level is the highest 4k + 1 not above the level, so 14 belongs to 13 to
    // 16. One loss there falls back to 13; with two stages lost before, the third goes four
    // further, to 9, and clears the count. From 33 on a loss ends the year: level 29, year plus
    // one, and the cycle plus one or from 4 back to 1.
    const LostCase cases[] = {
        {{2, 4, 2020, 0}, {1, 4, 2020, 1}, 4, 8, 1},    // the first tournament always restarts
        {{2, 4, 2020, 2}, {1, 4, 2020, 3}, 4, 8, 1},    // and never resets the count
        {{13, 4, 2020, 0}, {13, 4, 2020, 1}, 9, 16, 0}, // 1/8 stage: the same stage again
        {{14, 4, 2020, 0}, {13, 4, 2020, 1}, 4, 8, 1},  // back to this tournament's first stage
        {{14, 4, 2020, 2}, {9, 4, 2020, 0}, 4, 8, 1},   // the third loss: one tournament back
        // An edited count at the top of its range counts as three and more, instead of wrapping negative.
        {{14, 4, 2020, std::numeric_limits<int>::max()}, {9, 4, 2020, 0}, 4, 8, 1},
        {{31, 4, 2020, 2}, {25, 4, 2020, 0}, 3, 3, 2}, // the year's first tournament keeps the year
        {{20, 4, 2020, 0}, {17, 4, 2020, 1}, 2, 2, 3}, // a lost final
        {{35, 2, 2022, 0}, {29, 3, 2023, 1}, 3, 3, 2}, // the second tournament ends the year
        {{35, 4, 2022, 2}, {29, 1, 2023, 0}, 3, 3, 2},
        {{38, 4, 2020, 0}, {29, 1, 2021, 1}, 4, 8, 1}, // the Olympics always close the cycle
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE("lost level " + std::to_string(c.before.Lvl) + " with " +
                     std::to_string(c.before.LoosePodryadInt) + " stages lost before");
        GameFixture game = startAt(c.before);
        // From level 33 on the name carries the year, and the loss raises YearInt, so the text is
        // saved first: level 35 in 2022 must enter the history with 2022.
        const std::string tournament = gc(game).TournamentNameString;
        playMatches(game, "LLL");
        const GameController& g = gc(game);
        expectPosition(game, c.after);
        // LvlBil and LvlPbil hold the level and the count from before the fall-back, when Lvl and
        // LoosePodryadInt have already moved.
        EXPECT_EQ(g.LvlBil, c.before.Lvl);
        EXPECT_EQ(g.LvlPbil, c.before.LoosePodryadInt);
        if (c.before.Lvl >= 33) {
            EXPECT_EQ(g.OlgameIntbil, c.before.OlympicGamesInt);
            EXPECT_EQ(game.store().getInt("YearInt"), c.after.YearInt);
            EXPECT_EQ(game.store().getInt("OlympicGamesInt"), c.after.OlympicGamesInt);
        } else {
            EXPECT_EQ(game.store().getInt("YearInt"), c.before.YearInt);
        }
        EXPECT_EQ(g.TournamentInt, 1);
        EXPECT_EQ(game.store().getString("PTname1"), tournament);
        EXPECT_GE(g.PTplace, c.placingMin);
        EXPECT_LE(g.PTplace, c.placingMax);
        EXPECT_EQ(game.store().getInt("PTplace1"), g.PTplace);
        const bool shown[] = {g.Medal1->activeSelf(), g.Medal2->activeSelf(), g.Medal3->activeSelf()};
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(shown[m], m < c.medals) << "Medal" << m + 1;
        EXPECT_EQ(g.Palka1->activeSelf(), c.medals >= 1);
        EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::FullLooseBool));
    }
}

// Level 6 is a second stage, where a loss gives places 4 to 8. Fixed seeds keep the outcome the
// same from run to run, and comparing whole sets fails both on a place that is not drawn and on
// one outside the range.
TEST(Progression, PlacingsOfEarlyLossesCoverTheirWholeRange) {
    std::set<int> quarterFinal;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        GameSetup setup = storedInts({{"Lvl", 6}});
        setup.seed = seed;
        GameFixture game(setup);
        playMatches(game, "LLL");
        quarterFinal.insert(gc(game).PTplace);
    }
    EXPECT_EQ(quarterFinal, (std::set<int>{4, 5, 6, 7, 8}));
}

TEST(Stage, WonThreeToTwo) {
    GameFixture game;
    GameController& g = gc(game);
    const struct {
        char result;
        const char* number;
        bool semiWin, semiLoose;
    } matches[] = {
        {'W', "Game 1 completed", true, false},
        {'L', "Game 2 over", false, true},
        {'L', "Game 3 over", false, true},
        {'W', "Game 4 completed", true, false},
    };
    // Zero marks that no match has been played. The first match goes through playMatches; each
    // later one is started with the button that belongs to the previous result, so previous may be
    // updated only at the end of the loop body.
    char previous = 0;
    for (const auto& m : matches) {
        const int flushes = game.store().flushCount();
        playMatches(game, previous == 0 ? std::string(1, m.result) : std::string{});
        if (previous != 0) {
            game.pressButton(previous == 'W' ? "NextGameButton" : "NextGameButtonLoose");
            game.advanceSeconds(0.5);
            knockOut(game, m.result == 'W');
            game.advanceFrames(3);
        }
        EXPECT_EQ(game.text("GameNumberText"), m.number);
        EXPECT_EQ(g.MainMenuAnim->getBool(menuflags::SemiWinBool), m.semiWin);
        EXPECT_EQ(g.MainMenuAnim->getBool(menuflags::SemiLooseBool), m.semiLoose);
        EXPECT_EQ(game.text("WinOrLooseText"), m.result == 'W' ? "Winner 1/8 STAGE" : "MY TEAM lose");
        EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 0) << "no coins before the stage is decided";
        EXPECT_EQ(game.store().flushCount(), flushes + 1);
        previous = m.result;
    }
    game.pressButton("NextGameButton");
    game.advanceSeconds(0.5);
    knockOut(game, true);
    EXPECT_EQ(game.text("GameNumberText"), "Game 5 completed");
    EXPECT_EQ(g.PlayerScore, 3);
    EXPECT_EQ(g.EnemyScore, 2);
    EXPECT_EQ(game.text("PlayerScoreText"), "3");
    EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 50);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 50);
    EXPECT_EQ(game.text("MoneyText"), "0") << "the coin text waits for the next level";
    EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::FullWinBool));
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::SemiWinBool));
    EXPECT_EQ(g.WinRateInt, 3);
    EXPECT_EQ(g.FailRateInt, 2);
    EXPECT_EQ(game.store().getInt("WinRateInt"), 3);
    EXPECT_EQ(game.store().getInt("FailRateInt"), 2);
    EXPECT_EQ(g.Lvl, 2);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(g.PlayerCnobeY[i]->activeSelf());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(g.EnemyCnobeY[i]->activeSelf());
    EXPECT_FALSE(g.EnemyCnobeY[2]->activeSelf());
}

TEST(Stage, LostThreeToTwoAndGoneOnToTheNextLevel) {
    GameFixture game(storedInts({{"Lvl", 6}}));
    GameController& g = gc(game);
    // The home team leads 2-0 and still loses the stage. It is the first lost stage, so level 6
    // falls back to 5, the start of its tournament.
    playMatches(game, "WWLLL");
    EXPECT_EQ(game.text("GameNumberText"), "Game 5 over");
    EXPECT_TRUE(g.MainMenuAnim->getBool(menuflags::FullLooseBool));
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::SemiLooseBool));
    EXPECT_EQ(g.NuDavaiDavaiVzlamivai, 0);
    EXPECT_EQ(g.TournamentInt, 1);
    EXPECT_EQ(g.FailRateInt, 3);
    EXPECT_EQ(g.Lvl, 5);

    game.pressButton("NextLvlButton");
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::FullLooseBool));
    EXPECT_EQ(g.GameInt, 1);
    EXPECT_EQ(g.PlayerScore, 0);
    EXPECT_EQ(g.EnemyScore, 0);
    EXPECT_EQ(game.text("EnemyScoreText"), "0");
    EXPECT_EQ(game.text("GameNumberText"), "Game 1");
    EXPECT_EQ(g.StageName, "1/8 STAGE");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(g.PlayerCnobeY[i]->activeSelf() || g.EnemyCnobeY[i]->activeSelf());
    EXPECT_FALSE(g.Medal1->activeSelf()) << "the field reset takes the medals away";
}

TEST(Stage, TheCoinTextShowsTheNewBalanceOnTheNextLevel) {
    // UnlockerIndex 5 lies past the last garment, 4. The text keeps the old 30 until the next
    // level is built and then shows 30 + 50 = 80, though the balance itself already changes when
    // the stage is won.
    GameFixture game(storedInts({{"NuDavaiDavaiVzlamivai", 30}, {"UnlockerIndex", 5}}));
    GameController& g = gc(game);
    playMatches(game, "WWW");
    EXPECT_EQ(game.text("MoneyText"), "30");
    // With every garment open the meter screen is skipped.
    game.pressButton("StageNoThanksButton");
    EXPECT_EQ(game.text("MoneyText"), "80");
    EXPECT_EQ(g.Lvl, 2);
    EXPECT_EQ(g.StageName, "1/4 STAGE");
    EXPECT_FALSE(g.MainMenuAnim->getBool(menuflags::FullWinBool));
}

} // namespace
} // namespace flow_test
