// The statistics screen: its figures, the history rows it adds, and the showroom it opens into.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/support/MenuSteps.h"
#include "platform/animation/Animator.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

using menustest::press;

// Each case seeds the win and loss counters in the store before the game starts, opens the screen
// and compares the finished texts. The two shares in every row add up to 100, also where both are
// halves: 1 of 8 is 12.5 and 7 of 8 is 87.5, shown as 12 and 88.
TEST(StatisticsFiguresTest, MatchCountAndRatesRoundHalfToEven) {
    struct Case {
        int won, lost;
        const char *matches, *win, *fail;
    };
    const Case cases[] = {
        {3, 1, "matches played: 4", "75% win", "25% fail"},
        {1, 7, "matches played: 8", "12% win", "88% fail"}, // 12.5 goes down to the even 12
        {3, 5, "matches played: 8", "38% win", "62% fail"}, // 37.5 goes up to the even 38
        {1, 2, "matches played: 3", "33% win", "67% fail"},
        {0, 2, "matches played: 2", "0% win", "100% fail"},
        {5, 0, "matches played: 5", "100% win", "0% fail"},
        // Divided in single precision 59 / 200 lies just under 0.295, so the share is 29; in double it
        // would round to 29.5 and then to 30.
        {59, 141, "matches played: 200", "29% win", "71% fail"},
        // Counts at the top of their range: the sum is taken wide and never turns negative.
        {INT_MAX, INT_MAX, "matches played: 4294967294", "50% win", "50% fail"},
    };
    // The counters go in through the setup, so every case needs a game of its own. The trace names
    // a failing case by its score, such as 59-141.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << "-" << c.lost);
        GameSetup setup;
        setup.ints.emplace_back("WinRateInt", c.won);
        setup.ints.emplace_back("FailRateInt", c.lost);
        GameFixture game(setup);
        press(game, "StatsButton");
        EXPECT_EQ(game.text("MatchesText"), c.matches);
        EXPECT_EQ(game.text("WinRateText"), c.win);
        EXPECT_EQ(game.text("FailRateText"), c.fail);
    }
}

// With no match there is nothing to divide by, so opening the screen must leave both rate texts
// alone. They are read before the press and compared after it, which keeps the test independent of
// the wording the scene starts with.
TEST(StatisticsFiguresTest, WithNoMatchPlayedTheRatesKeepWhatTheyShow) {
    GameFixture game;
    const std::string win = game.text("WinRateText");
    const std::string fail = game.text("FailRateText");
    press(game, "StatsButton");
    EXPECT_EQ(game.text("MatchesText"), "matches played: 0");
    EXPECT_EQ(game.text("WinRateText"), win);
    EXPECT_EQ(game.text("FailRateText"), fail);
}

// Starts each test from a stored history of two tournaments and reaches the built rows by child
// position. Row 0 is the newest. Within a row, child 0 holds the name and child 1 the place
// picture, whose own child 0 is the place number, so reordering those children breaks the lookups
// here.
class HistoryRowsTest : public ::testing::Test {
  protected:
    platform::Transform& list() const { return *game.scene().game->PtPanelContent; }
    platform::GameObject& row(int index) const { return list().child(index)->gameObject(); }
    static platform::GameObject& part(platform::GameObject& object, int index) {
        return object.transform().child(index)->gameObject();
    }

    // The const helpers above work on this object, which mutable lets them use as non-const.
    mutable GameFixture game{menustest::withHistory()};
};

TEST_F(HistoryRowsTest, RowsOfStartUpAreDressedByPlacingAndOpeningAddsNone) {
    // Both rows exist before the screen has ever been opened. The assertion stops the test here if
    // they don't, since row(0) and row(1) are dereferenced further down.
    ASSERT_EQ(list().childCount(), 2);
    press(game, "StatsButton");
    press(game, "StatsCloseButton");
    press(game, "StatsButton");
    ASSERT_EQ(list().childCount(), 2);
    EXPECT_FALSE(game.shown("NoStatsText"));

    const GameController& gc = *game.scene().game;
    // The two rows cover both kinds of dressing: seventh place gets the common picture with its
    // number showing, while a win gets the gold panel, its own picture at a set size, and the
    // number hidden.
    platform::GameObject& newest = row(0);
    EXPECT_EQ(part(newest, 0).getComponent<platform::Text>()->text(), "SUMMER CUP");
    EXPECT_EQ(part(newest, 1).getComponent<platform::Image>()->picture(), gc.OtherPlace);
    EXPECT_TRUE(part(part(newest, 1), 0).activeSelf());
    EXPECT_EQ(part(part(newest, 1), 0).getComponent<platform::Text>()->text(), "7");

    platform::GameObject& won = row(1);
    EXPECT_EQ(part(won, 0).getComponent<platform::Text>()->text(), "SPRING CUP");
    EXPECT_EQ(won.getComponent<platform::Image>()->picture(), gc.GoldPanel);
    EXPECT_EQ(part(won, 1).getComponent<platform::Image>()->picture(), gc.st1Place);
    EXPECT_EQ(part(won, 1).getComponent<platform::Widget>()->size(), platform::Vec2(198.0f, 198.0f));
    EXPECT_FALSE(part(part(won, 1), 0).activeSelf());
}

// Follows one tournament from the store to the list: finishing it writes entry 3, the list stays
// at two rows until the screen opens, and a second opening must not add the same entry again.
TEST_F(HistoryRowsTest, ATournamentFinishedSinceStartUpAddsExactlyOneRowOnTopAndTheFiguresFollow) {
    GameController& gc = *game.scene().game;
    menustest::playAndLoseAStage(game); // writes history entry 3
    ASSERT_EQ(gc.TournamentInt, 3);
    ASSERT_TRUE(game.store().hasKey("PTname3"));
    press(game, "NextLvlButton");
    EXPECT_EQ(list().childCount(), 2); // rows wait for the screen

    press(game, "StatsButton");
    EXPECT_EQ(game.text("MatchesText"), "matches played: 3");
    EXPECT_EQ(game.text("FailRateText"), "100% fail");
    ASSERT_EQ(list().childCount(), 3);
    // Compared with the name the game stored for entry 3, so the test does not depend on which
    // name this tournament was given.
    EXPECT_EQ(part(row(0), 0).getComponent<platform::Text>()->text(), game.store().getString("PTname3"));
    press(game, "StatsCloseButton");
    press(game, "StatsButton");
    EXPECT_EQ(list().childCount(), 3);
}

TEST(HistoryRowsFreshTest, NoHistoryKeepsTheNoticeAndBuildsNoRow) {
    GameFixture game;
    press(game, "StatsButton");
    EXPECT_TRUE(game.shown("NoStatsText"));
    EXPECT_EQ(game.scene().game->PtPanelContent->childCount(), 0);
}

// Dresses one garment on each side, so closing can be told apart from simply switching every mesh
// back on: the worn shorts and shoes must return, while the hat and the opponents' shorts stay
// hidden.
TEST(ShowroomTest, OpeningShowsTheShowroomAndClosingRestoresTheCourtByTheGarmentRules) {
    GameSetup setup;
    setup.ints.emplace_back("ShortsUnlockBox2", 1);
    setup.ints.emplace_back("ShortsColor", 2);            // the home team wears shorts, nothing else
    setup.ints.emplace_back("UnlockerCategoryGroup2", 1); // the opponents wear shoes
    GameFixture game(setup);
    GameController& gc = *game.scene().game;

    press(game, "StatsButton");
    EXPECT_TRUE(gc.MainMenuAnim->getBool("StatsBool"));
    EXPECT_TRUE(game.shown("StatsPanel"));
    EXPECT_TRUE(gc.StatsPlayersOn->activeSelf());
    EXPECT_FALSE(gc.BallMesh->enabled());
    for (platform::MeshDisplay* mesh : gc.StatsPlayersOff)
        EXPECT_FALSE(mesh->enabled());
    // The list mixes worn garments with a hat that is not worn, because the showroom has to hide
    // all of them alike.
    for (const auto* meshes : {&gc.PlayerShorsts1, &gc.EnemyShoes1, &gc.PlayerHat1s})
        for (platform::MeshDisplay* mesh : *meshes)
            EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(gc.CMSC->CamPlayerPos->position(), platform::Vec3(12.8f, -57.3f, 15.6f));
    EXPECT_EQ(gc.CMSC->Centr->position(), platform::Vec3(-14.7f, -7.7f, 18.5f));
    EXPECT_TRUE(gc.BBanim1->getBool("Razminka2"));
    EXPECT_FLOAT_EQ(gc.BBanim2->getFloat("Speed"), -1.0f);
    EXPECT_FLOAT_EQ(gc.BBanim3->getFloat("Speed"), 0.8f);
    for (platform::ParticleEffect* cloud : gc.CloudPS)
        EXPECT_TRUE(cloud->isPlaying());

    press(game, "StatsCloseButton");
    EXPECT_FALSE(gc.MainMenuAnim->getBool("StatsBool"));
    EXPECT_FALSE(gc.StatsPlayersOn->activeSelf());
    EXPECT_TRUE(gc.BallMesh->enabled());
    for (platform::MeshDisplay* mesh : gc.StatsPlayersOff)
        EXPECT_TRUE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc.PlayerShorsts1)
        EXPECT_TRUE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc.PlayerHat1s)
        EXPECT_FALSE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc.EnemyShoes1)
        EXPECT_TRUE(mesh->enabled());
    for (platform::MeshDisplay* mesh : gc.EnemyShorsts1)
        EXPECT_FALSE(mesh->enabled());
    // The camera and its centre go back to entry 0 of the ball controller's position lists, read
    // from there instead of repeated as numbers.
    EXPECT_EQ(gc.CMSC->CamPlayerPos->position(), gc.BCSC->CameraPosBox.at(0)->position());
    EXPECT_EQ(gc.CMSC->Centr->position(), gc.BCSC->CentrPosBox.at(0)->position());
    for (platform::ParticleEffect* cloud : gc.CloudPS)
        EXPECT_FALSE(cloud->isPlaying());
}

TEST(HistoryScrollTest, EveryFinishedTournamentCanBeScrolledIntoTheList) {
    GameSetup setup;
    constexpr int kTournaments = 12;
    setup.ints.emplace_back("TournamentInt", kTournaments);
    // Entries are numbered from 1 and the list shows the newest first, so CUP 12 is child 0 and
    // CUP 1 is child 11, the row the test has to bring into view.
    for (int n = 1; n <= kTournaments; ++n) {
        setup.texts.emplace_back("PTname" + std::to_string(n), "CUP " + std::to_string(n));
        setup.ints.emplace_back("PTplace" + std::to_string(n), 3);
    }
    GameFixture game(setup);
    press(game, "StatsButton");
    game.advanceFrames(2);
    const platform::Rect box = platform::canvasRectOf(game.object("PtPanelContent"));
    platform::Transform& list = *game.scene().game->PtPanelContent;
    platform::GameObject& oldest = list.child(kTournaments - 1)->gameObject();
    ASSERT_EQ(oldest.transform().child(0)->gameObject().getComponent<platform::Text>()->text(), "CUP 1");
    // Canvas y grows downward here: a row whose top edge is greater than the box's bottom edge
    // lies wholly below it. Without this check the test could pass on a list that needs no
    // scrolling.
    EXPECT_GT(platform::canvasRectOf(oldest).min.y, box.max.y) << "below the list's end at first";

    // Drags up over the list, as a finger would, until the oldest row is in view.
    for (int i = 0; i < 6 && platform::canvasRectOf(oldest).max.y > box.max.y; ++i) {
        // One drag carries the finger 500 units upward, with a frame after the press, the move and
        // the release so that the game handles each by itself. Six drags are the limit, so a list
        // that does not move fails the checks below instead of looping forever.
        game.pressAt(box.center() + platform::Vec2{0, 250});
        game.advanceFrames(1);
        game.dragTo(box.center() - platform::Vec2{0, 250});
        game.advanceFrames(1);
        game.releaseAt(box.center() - platform::Vec2{0, 250});
        game.advanceFrames(1);
    }
    // The bottom edge may overshoot by half a unit, and the top edge must be inside too, so the
    // whole row is visible and has not been scrolled past.
    EXPECT_LE(platform::canvasRectOf(oldest).max.y, box.max.y + 0.5f);
    EXPECT_GE(platform::canvasRectOf(oldest).min.y, box.min.y);
    EXPECT_EQ(game.screen(), "Stats") << "dragging the list pressed nothing";
}

} // namespace

namespace {

// Each row costs a few KB: a history of many thousands of tournaments makes the rows as they are scrolled
// toward, and scrolling on brings every one of them, in order.
TEST(HistoryScrollTest, ALongHistoryMakesItsRowsAsTheyAreScrolledToward) {
    GameSetup setup;
    constexpr int kTournaments = 1000;
    setup.ints.emplace_back("TournamentInt", kTournaments);
    for (int n = 1; n <= kTournaments; ++n) {
        setup.texts.emplace_back("PTname" + std::to_string(n), "CUP " + std::to_string(n));
        // Places run through 1 to 16, for example 16 for n = 15 and 1 for n = 16, so winning rows
        // are mixed in among the others.
        setup.ints.emplace_back("PTplace" + std::to_string(n), 1 + n % 16);
    }
    GameFixture game(setup);
    press(game, "StatsButton");
    game.advanceFrames(2);
    platform::Transform& list = *game.scene().game->PtPanelContent;
    const auto nameAt = [&](int index) {
        return list.child(index)->child(0)->gameObject().getComponent<platform::Text>()->text();
    };
    // The limit is two batches, not one, so the test accepts a further batch made during the
    // frames that have already passed.
    EXPECT_LE(list.childCount(), 2 * GameController::kHistoryRowsAtOnce) << "only the newest rows at first";
    EXPECT_EQ(nameAt(0), "CUP 1000");

    platform::VerticalLayout& layout =
        *game.object("PtPanelContent").getComponent<platform::VerticalLayout>();
    // Every pass scrolls to the current end and gives the game a frame to make more rows, which
    // moves that end further down. The pass limit suffices if each pass adds at least one row; if
    // rows stop coming, the loop still ends and the count below fails.
    for (int scrolls = 0; scrolls < kTournaments && list.childCount() < kTournaments; ++scrolls) {
        layout.scrollBy(1e6f); // to the end, as far as the rows made so far reach
        game.advanceFrames(1);
    }
    ASSERT_EQ(list.childCount(), kTournaments);
    // Row i must hold tournament 1000 - i, so row 0 is CUP 1000 and row 999 is CUP 1. Checking
    // every index catches a row skipped, doubled or misplaced where one batch meets the next.
    for (int i = 0; i < kTournaments; ++i)
        ASSERT_EQ(nameAt(i), "CUP " + std::to_string(kTournaments - i)) << "row " << i;
    // The last rows were made after the loop's final scroll, so the list can reach further than it
    // did then, and one more scroll is needed to arrive at its true end.
    layout.scrollBy(1e6f);
    game.advanceFrames(1);
    const platform::Rect box = platform::canvasRectOf(game.object("PtPanelContent"));
    const platform::Rect oldest = platform::canvasRectOf(list.child(kTournaments - 1)->gameObject());
    EXPECT_LE(oldest.max.y, box.max.y + 0.5f) << "the oldest row can be scrolled into view";
    EXPECT_GE(oldest.min.y, box.min.y);
}

} // namespace
