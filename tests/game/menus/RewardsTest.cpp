// Rewarded advertising: each offer records its kind, the stand-in advertisement completes and grants it;
// the replay takes back the last lost match, once, and only while there is one.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "game/core/GameController.h"
#include "game/support/MenuSteps.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace {

using menustest::loseTheMatch;
using menustest::playAndWinAStage;
using menustest::press;
using menustest::winTheMatch;

// Drives the coin, boost and replay rewards of the game controller, mostly by pressing its buttons
// in a fresh GameFixture, and compares controller fields, stored values and displayed text. The
// advertising service in the fixture grants within the press, so most tests assert the result
// straight after it; one test swaps in a service that holds the grant back. The replay tests first
// lose a match or stage, then check that its effects are taken back, or that a refused replay
// changes nothing. This accessor refers to the service installed at the time of the call, so ask
// again after replacing it.
platform::Advertising& advertising(GameFixture& game) { return *game.world().services().advertising; }

TEST(CoinRewardTest, TheShopOfferShowsTheNewCoinsAtOnceAndRecoloursThePrices) {
    GameSetup setup;
    // 100 coins cannot pay 150, so the price starts red; the reward of 100 makes 200, which can,
    // and the same text must turn white without reopening the shop.
    setup.ints.emplace_back("NuDavaiDavaiVzlamivai", 100); // the first price is 150
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    press(game, "ShopButton");
    EXPECT_EQ(gc.SkinUnlocktText->color(), gc.ColorRed->color());

    // Taken before the press, so the later comparison shows that the grant flushed the store and
    // did not merely set the value in it.
    const int flushes = game.store().flushCount();
    press(game, "ShopAdsSkinButtonz1");
    EXPECT_EQ(gc.AdType, "AdsForGetCoinsShop");
    EXPECT_EQ(advertising(game).shown, 1);
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, 200);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 200);
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_EQ(game.text("MoneyText"), "200");
    EXPECT_EQ(gc.SkinUnlocktText->color(), gc.ColorWhite->color());
}

TEST(CoinRewardTest, ABalanceAtTheTopOfItsRangeStaysThereInsteadOfTurningNegative) {
    GameSetup setup;
    // Only 47 below the largest 32-bit signed value: adding the full 100 would pass it by 53, so
    // the sum has to stop at 2147483647 in both the field and the store.
    setup.ints.emplace_back("NuDavaiDavaiVzlamivai", 2147483600); // an edited save
    GameFixture game(setup);
    press(game, "ShopButton");
    press(game, "ShopAdsSkinButtonz1");
    EXPECT_EQ(game.scene().game->NuDavaiDavaiVzlamivai, 2147483647);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), 2147483647);
}

TEST(CoinRewardTest, TheStageWinOfferStoresTheCoinsAndClosesTheStageWinScreen) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    playAndWinAStage(game);
    ASSERT_TRUE(gc.MainMenuAnim->getBool("FullWinBool"));
    const int coins = gc.NuDavaiDavaiVzlamivai;
    // The display is remembered separately from the coins because this offer raises the balance by
    // 100 while the old text stays on screen.
    const std::string shown = game.text("MoneyText");

    const int flushes = game.store().flushCount();
    press(game, "GetCoinsAdsButton");
    EXPECT_EQ(gc.AdType, "AdsForGetCoinsPlayMode");
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, coins + 100);
    EXPECT_EQ(game.store().getInt("NuDavaiDavaiVzlamivai"), coins + 100);
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_FALSE(gc.MainMenuAnim->getBool("FullWinBool"));
    EXPECT_FALSE(gc.MainMenuAnim->getBool("FinalWinBool"));
    EXPECT_EQ(game.text("MoneyText"), shown);

    // On through the meter to the next level, whose start rewrites the display.
    press(game, "CoinsRewardContinueButton");
    // Long enough for the meter screen to run its course; the text must still be the old one
    // afterwards, so the change below comes from leaving that screen.
    game.advanceSeconds(3.0);
    EXPECT_EQ(game.text("MoneyText"), shown);
    press(game, "UnlockNoThanksButton");
    EXPECT_EQ(game.text("MoneyText"), std::to_string(coins + 100));
}

TEST(BoostRewardTest, ABoostWithTheMeterAtNineStepsOpensTheCategory) {
    GameSetup setup;
    // The count goes from 8 to 9 with the stage win, and the boost then completes the meter: the
    // index moves from 0 to 1 and the count returns to 0.
    setup.ints.emplace_back("UnlockerInt", 8); // the stage win below takes it to 9
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    playAndWinAStage(game);
    press(game, "StageNoThanksButton");
    game.advanceSeconds(3.0); // the meter's own climb
    ASSERT_EQ(gc.UnlockerInt, 9);
    ASSERT_EQ(gc.UnlockerIndex, 0);

    press(game, "BoostAdsButton");
    EXPECT_EQ(gc.AdType, "AdsForBoostUnlocking");
    EXPECT_EQ(gc.UnlockerIndex, 1);
    EXPECT_EQ(gc.UnlockerInt, 0);
    EXPECT_TRUE(gc.MainMenuAnim->getBool("FullUnlock"));
    // The index and count above are already final while this routine is still running, so the
    // reward does not depend on the animation reaching its end.
    EXPECT_TRUE(gc.isRoutineRunning("AdsUnlockNachislenieIE"));
    EXPECT_EQ(gc.bolshenepokaz, 0);
}

TEST(BoostRewardTest, TheBoostThatOpensTheLastCategorySkipsTheMeterFromThenOn) {
    GameSetup setup;
    setup.ints.emplace_back("UnlockerIndex", 4);
    // The last step of the last category: the index goes from 4 to 5 and the skip flag becomes 1,
    // whereas opening an earlier category in the test above leaves it 0.
    setup.ints.emplace_back("UnlockerInt", 9);
    GameFixture game(setup);
    GameController& gc = *game.scene().game;
    gc.AdsForBoostUnlocking(); // the meter screen is skipped once every category is open: no button to reach
    EXPECT_EQ(gc.UnlockerIndex, 5);
    EXPECT_EQ(gc.bolshenepokaz, 1);
}

TEST(RewardTest, ARewardWithNoRequestSinceStartUpGrantsNothing) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    // A copy of the whole store, so a write to any key shows up, not just one to the coins.
    const auto stored = game.store().values();
    const int coins = gc.NuDavaiDavaiVzlamivai;
    gc.AdsReward();
    EXPECT_EQ(game.store().values(), stored);
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, coins);
    EXPECT_EQ(gc.UnlockerInt, 0);
}

// An advertisement that is still playing until the test completes it, as the desktop's countdown.
class PlayingAdvertisement : public platform::Advertising {
  public:
    // Keeps the callback instead of running it, and marks the service busy. A second call would
    // overwrite the first callback, so the count of calls matters to the test below.
    void showRewarded(std::function<void()> onReward) override {
        ++shown;
        busy_ = true;
        pending = std::move(onReward);
    }
    // Clears the busy mark before the callback, so code run by the reward already finds the
    // advertisement finished. Needs an earlier showRewarded, since calling an empty std::function
    // throws; the callback is kept, so a second call would grant again.
    void complete() {
        busy_ = false;
        pending();
    }
    std::function<void()> pending;
};

TEST(RewardTest, AnOfferWhileAnAdvertisementPlaysIsIgnoredAndTheFirstKindIsGranted) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    auto owned = std::make_unique<PlayingAdvertisement>();
    // Taken before the move below, which leaves the local pointer null; the reference stays valid
    // as long as the world's services own the object.
    PlayingAdvertisement& ad = *owned;
    game.world().services().advertising = std::move(owned);
    press(game, "ShopButton");
    const int coins = gc.NuDavaiDavaiVzlamivai;

    press(game, "ShopAdsSkinButtonz1");
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, coins); // granted only once watched
    // A different kind of offer during the first advertisement: it must neither reach the service
    // nor replace the recorded kind, so completion adds 100 coins and leaves the unlock meter at
    // 0.
    gc.AdsForBoostUnlocking();
    EXPECT_EQ(ad.shown, 1);
    EXPECT_EQ(gc.AdType, "AdsForGetCoinsShop");
    ad.complete();
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, coins + 100);
    EXPECT_EQ(gc.UnlockerInt, 0);
}

TEST(ReplayTest, ReplayAfterLosingTheFirstGameTakesItBackAndPlaysItAgain) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    menustest::playAndLoseAMatch(game);
    // The loss has already counted the opponents' point and moved on to game 2, so the replay has
    // to undo both: the score goes from 1 to 0 and the game from 2 to 1.
    ASSERT_EQ(gc.EnemyScore, 1);
    ASSERT_EQ(gc.GameInt, 2);
    ASSERT_TRUE(gc.EnemyCnobeY[0]->activeSelf());

    press(game, "ReplayAdsButton");
    EXPECT_EQ(gc.AdType, "AdsForReplayGame");
    EXPECT_EQ(gc.EnemyScore, 0);
    EXPECT_FALSE(gc.EnemyCnobeY[0]->activeSelf());
    EXPECT_EQ(game.text("EnemyScoreText"), "0");
    EXPECT_EQ(gc.FailRateInt, 0);
    EXPECT_EQ(game.store().getInt("FailRateInt"), 0);
    EXPECT_EQ(gc.GameInt, 1);
    EXPECT_EQ(game.text("GameNumberText"), "Game 1");
    EXPECT_EQ(game.text("GameNumberTextSemiWin"), "Game 1");
    EXPECT_FALSE(gc.MainMenuAnim->getBool("SemiLooseBool"));
    // The same game starts again at once.
    EXPECT_FALSE(gc.LoseBool);
    EXPECT_TRUE(gc.MainMenuAnim->getBool("PlayBool2"));
    EXPECT_TRUE(gc.isRoutineRunning("TimerIe"));
    EXPECT_EQ(gc.PlayerInt, 5);
}

// Progress before the stage is lost. The same values seed the store and serve as the expected
// result, since a replay must bring back exactly these.
struct StageLoss {
    int level, losses, year, cycle;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StageLoss; without it a failure would print the raw bytes.
void PrintTo(const StageLoss& loss, std::ostream* out) {
    *out << "level " << loss.level << ", " << loss.losses << " lost before, year " << loss.year << ", cycle "
         << loss.cycle;
}

class ReplayStageTest : public ::testing::TestWithParam<StageLoss> {};

TEST_P(ReplayStageTest, ReplayAfterALostStageRestoresLevelHistoryAndYear) {
    const StageLoss loss = GetParam();
    GameSetup setup;
    setup.ints.emplace_back("Lvl", loss.level);
    setup.ints.emplace_back("LoosePodryadInt", loss.losses);
    setup.ints.emplace_back("YearInt", loss.year);
    setup.ints.emplace_back("OlympicGamesInt", loss.cycle);
    // One finished tournament is already in the history. The loss adds a second entry, and the
    // replay must remove that one while leaving the first untouched.
    setup.ints.emplace_back("TournamentInt", 1);
    setup.texts.emplace_back("PTname1", "EARLIER CUP");
    setup.ints.emplace_back("PTplace1", 2);
    GameFixture game(setup);
    GameController& gc = *game.scene().game;

    menustest::playAndLoseAStage(game);
    ASSERT_TRUE(gc.MainMenuAnim->getBool("FullLooseBool"));
    ASSERT_EQ(gc.TournamentInt, 2);
    ASSERT_TRUE(game.store().hasKey("PTname2"));
    // Guards the test itself: if the loss had not moved the level, the restored level below would
    // prove nothing.
    ASSERT_NE(gc.Lvl, loss.level);
    const int failed = gc.FailRateInt;

    press(game, "ReplayAdsButtonFull");
    EXPECT_EQ(gc.Lvl, loss.level);
    EXPECT_EQ(game.store().getInt("Lvl"), loss.level);
    EXPECT_EQ(gc.LoosePodryadInt, loss.losses);
    EXPECT_EQ(game.store().getInt("LoosePodryadInt"), loss.losses);
    EXPECT_EQ(gc.TournamentInt, 1);
    EXPECT_EQ(game.store().getInt("TournamentInt"), 1);
    EXPECT_FALSE(game.store().hasKey("PTname2"));
    EXPECT_FALSE(game.store().hasKey("PTplace2"));
    EXPECT_EQ(game.store().getString("PTname1"), "EARLIER CUP");
    EXPECT_EQ(gc.YearInt, loss.year);
    EXPECT_EQ(game.store().getInt("YearInt"), loss.year);
    EXPECT_EQ(gc.OlympicGamesInt, loss.cycle);
    EXPECT_EQ(game.store().getInt("OlympicGamesInt"), loss.cycle);
    // Only the last loss is given back. The two earlier ones stay counted, so play resumes at game
    // 3 and not at the start of the stage.
    EXPECT_EQ(gc.EnemyScore, 2);
    EXPECT_EQ(gc.FailRateInt, failed - 1);
    EXPECT_EQ(gc.GameInt, 3); // the deciding game is played again
    EXPECT_EQ(game.text("GameNumberText"), "Game 3");
    EXPECT_FALSE(gc.MainMenuAnim->getBool("FullLooseBool"));
}

// The level alone names each case, so levels must stay distinct: GoogleTest requires unique names
// within a suite.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayStageTest,
                         ::testing::Values(StageLoss{14, 2, 2025, 2},  // a fall-back by a tournament
                                           StageLoss{6, 0, 2025, 2},   // back to the tournament's start
                                           StageLoss{35, 0, 2030, 4},  // the year ends, the cycle restarts
                                           StageLoss{38, 1, 2031, 2}), // the Olympic tournament lost
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The state a refused replay must leave untouched.
struct Snapshot {
    // Copies the store and the counters by value, so what happens to the game afterwards cannot
    // alter the earlier snapshot.
    explicit Snapshot(GameFixture& game)
        : stored(game.store().values()), enemyScore(game.scene().game->EnemyScore),
          gameInt(game.scene().game->GameInt), failRate(game.scene().game->FailRateInt),
          lvl(game.scene().game->Lvl) {}
    // Compares member by member, so a field added to the struct joins the check once the
    // constructor fills it.
    bool operator==(const Snapshot&) const = default;
    std::map<std::string, platform::MemoryStore::Value, std::less<>> stored;
    int enemyScore, gameInt, failRate, lvl;
};

TEST(ReplayRefusedTest, NothingIsUndoneWithoutALostMatchToTakeBack) {
    struct Case {
        const char* when;
        std::function<void(GameFixture&)> arrange;
    };
    const Case cases[] = {
        {"at start-up", [](GameFixture&) {}},
        {"after a won match",
         [](GameFixture& game) {
             press(game, "PlayButton");
             winTheMatch(game);
         }},
        {"a second time for one loss",
         [](GameFixture& game) {
             menustest::playAndLoseAMatch(game);
             // This first replay is granted and uses up the loss; the direct call in the loop is
             // then the second request.
             press(game, "ReplayAdsButton");
         }},
        {"once the next game has started",
         [](GameFixture& game) {
             menustest::playAndLoseAMatch(game);
             press(game, "NextGameButtonLoose");
         }},
        {"after a won match that followed a loss",
         [](GameFixture& game) {
             menustest::playAndLoseAMatch(game);
             press(game, "NextGameButtonLoose");
             // The win must also cancel the older loss, or a replay could reach back past it.
             winTheMatch(game);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        GameFixture game;
        c.arrange(game);
        // Taken after the arrangement, so the losses, wins and replays that set up the case belong
        // to the baseline.
        const Snapshot before(game);
        // The replay offer sits on the loss screens only; its operation is what a stray grant would run.
        game.scene().game->AdsForReplayGame();
        // Gives anything the call might have started two frames to take effect before the
        // comparison.
        game.advanceFrames(2);
        EXPECT_TRUE(Snapshot(game) == before);
    }
}

} // namespace
