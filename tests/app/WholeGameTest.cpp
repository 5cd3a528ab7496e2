// Whole games in the test process, played by the autoplay player through the pointer alone: the first
// start with its consent notice, a whole tournament, lost stages falling back, and the game's invariants
// after every frame of a long run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "platform/services/Services.h"
#include "scene/SceneData.h"

namespace {

using apptest::Played;

const std::vector<std::string> kStagesInOrder = {"1/8 STAGE", "1/4 STAGE", "SEMIFINAL", "FINAL"};

// The matches of one stage, as the result lines told them: numbered from 1, one more won or lost each
// time, ended by the first side to win three.
void expectStageWellFormed(const std::vector<headless::MatchEnd>& matches, const headless::StageEnd& stage) {
    ASSERT_FALSE(matches.empty());
    int home = 0, away = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        const headless::MatchEnd& match = matches[i];
        EXPECT_EQ(match.stage, stage.stage);
        EXPECT_EQ(match.game, static_cast<int>(i) + 1) << stage.stage;
        (match.won ? home : away) += 1;
        EXPECT_EQ(match.homeScore, home) << stage.stage << " game " << match.game;
        EXPECT_EQ(match.awayScore, away) << stage.stage << " game " << match.game;
        EXPECT_GT(match.clockSeconds, 0) << stage.stage << " game " << match.game;
    }
    EXPECT_EQ(std::max(home, away), 3) << stage.stage;
    EXPECT_LT(std::min(home, away), 3) << stage.stage;
    EXPECT_EQ(stage.won, home == 3) << stage.stage;
    EXPECT_EQ(stage.won, matches.back().won) << stage.stage;
}

TEST(WholeGame, FirstStartPassesTheConsentNoticeAndWinsATournament) {
    auto session = apptest::startGame(apptest::storeWith(), 11, bot::BotSettings{.aimErrorDegrees = 0.0f});
    GameController& game = session->game();
    platform::KeyValueStore& store = session->store();
    ASSERT_TRUE(game.AgreementMenu->activeInHierarchy()) << "a fresh save starts with the consent notice";
    EXPECT_FALSE(store.hasKey("SkinUnlockBox0")) << "nothing is loaded before consent";

    const Played played = apptest::playUntil(
        *session, [&game](const Played&) { return game.TournamentInt >= 1; }, 40 * 60.0);
    ASSERT_TRUE(played.finished) << "no tournament finished in 40 minutes of play";

    EXPECT_EQ(store.getInt("AgreementInt"), 1);
    EXPECT_FALSE(game.AgreementMenu->activeInHierarchy());
    // The four stages in their order, each well formed, all won.
    ASSERT_EQ(played.stages.size(), 4u);
    size_t first = 0;
    for (size_t s = 0; s < played.stages.size(); ++s) {
        const headless::StageEnd& stage = played.stages[s];
        EXPECT_EQ(stage.stage, kStagesInOrder[s]);
        EXPECT_TRUE(stage.won) << stage.stage;
        EXPECT_EQ(stage.coins, 50 * static_cast<int>(s + 1)) << stage.stage;
        EXPECT_EQ(stage.nextLevel, static_cast<int>(s) + 2) << stage.stage;
        size_t last = first;
        while (last < played.matches.size() && played.matches[last].stage == stage.stage &&
               (last == first || played.matches[last].game > played.matches[last - 1].game))
            ++last;
        expectStageWellFormed({played.matches.begin() + first, played.matches.begin() + last}, stage);
        first = last;
    }
    EXPECT_EQ(first, played.matches.size());
    // The won final is in the history with placing 1, and the stored progress agrees.
    EXPECT_EQ(store.getString("PTname1"), apptest::sceneData().levels.TournamentNameTextBox[4]);
    EXPECT_EQ(store.getInt("PTplace1"), 1);
    EXPECT_EQ(store.getInt("TournamentInt"), 1);
    EXPECT_EQ(store.getInt("Lvl"), 5);
    EXPECT_EQ(store.getInt("NuDavaiDavaiVzlamivai"), 200);
    EXPECT_EQ(store.getInt("LoosePodryadInt"), 0);
    EXPECT_EQ(store.getInt("WinRateInt") + store.getInt("FailRateInt"),
              static_cast<int64_t>(played.matches.size()));
    // The player took no reward offer on the way.
    EXPECT_TRUE(game.AdType.empty()) << game.AdType;
}

struct FallBack {
    const char* what;
    int level, lostBefore, yearBefore, cycleBefore;
    int nextLevel, lostAfter, yearAfter, cycleAfter;
    int lowestPlacing, highestPlacing;
};

class LostStage : public testing::TestWithParam<FallBack> {};

// A player who throws anywhere but at the opponents loses; the stage then falls back as the rules say,
// the tournament goes into the history, and CONTINUE leads into the level fallen back to.
TEST_P(LostStage, FallsBackAndGoesOnFromThere) {
    const FallBack& c = GetParam();
    auto session =
        apptest::startGame(apptest::storeWith({{"AgreementInt", 1},
                                               {"Lvl", c.level},
                                               {"LoosePodryadInt", c.lostBefore},
                                               {"YearInt", c.yearBefore},
                                               {"OlympicGamesInt", c.cycleBefore}}),
                           35 + static_cast<uint64_t>(c.level), bot::BotSettings{.aimErrorDegrees = 180.0f});
    const scene::LevelTables& levels = apptest::sceneData().levels;
    size_t matchesToTheLoss = 0;
    const Played played = apptest::playUntil(
        *session,
        [&matchesToTheLoss](const Played& p) {
            if (!p.stages.empty() && matchesToTheLoss == 0) matchesToTheLoss = p.matches.size();
            return matchesToTheLoss > 0 && p.matches.size() > matchesToTheLoss;
        },
        60 * 60.0);
    ASSERT_FALSE(played.stages.empty()) << c.what << ": the stage did not end";
    const headless::StageEnd& stage = played.stages.front();
    ASSERT_FALSE(stage.won) << c.what;
    EXPECT_EQ(stage.stage, levels.StageNameTextBox[c.level]) << c.what;
    EXPECT_EQ(stage.nextLevel, c.nextLevel) << c.what;

    platform::KeyValueStore& store = session->store();
    EXPECT_EQ(store.getInt("LoosePodryadInt"), c.lostAfter) << c.what;
    EXPECT_EQ(store.getInt("YearInt"), c.yearAfter) << c.what;
    EXPECT_EQ(store.getInt("OlympicGamesInt"), c.cycleAfter) << c.what;
    EXPECT_EQ(store.getInt("TournamentInt"), 1) << c.what;
    // From level 33 on a tournament's name carries the year it was played in.
    std::string tournament = levels.TournamentNameTextBox[c.level];
    if (c.level >= 33) {
        tournament += ' ';
        tournament += std::to_string(c.yearBefore);
    }
    EXPECT_EQ(store.getString("PTname1"), tournament) << c.what;
    EXPECT_GE(store.getInt("PTplace1"), c.lowestPlacing) << c.what;
    EXPECT_LE(store.getInt("PTplace1"), c.highestPlacing) << c.what;
    // The next match is the first of the level it fell back to.
    ASSERT_TRUE(played.finished) << c.what << ": no match after the lost stage";
    expectStageWellFormed({played.matches.begin(), played.matches.begin() + matchesToTheLoss}, stage);
    const headless::MatchEnd& after = played.matches[matchesToTheLoss];
    EXPECT_EQ(after.stage, levels.StageNameTextBox[c.nextLevel]) << c.what;
    EXPECT_EQ(after.game, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    WholeGame, LostStage,
    testing::Values(
        FallBack{"a first-tournament stage goes back to level 1", 2, 0, 2020, 4, 1, 1, 2020, 4, 4, 8},
        FallBack{"a 1/4 stage goes back to its tournament's start", 14, 0, 2020, 4, 13, 1, 2020, 4, 4, 8},
        FallBack{"the third lost stage goes back a tournament", 14, 2, 2020, 4, 9, 0, 2020, 4, 4, 8},
        FallBack{"a lost semifinal of the year's first tournament", 31, 2, 2020, 4, 25, 0, 2020, 4, 3, 3},
        FallBack{"a lost stage of the second tournament ends the year", 35, 0, 2020, 4, 29, 1, 2021, 1, 3, 3},
        FallBack{"a lost Olympic stage ends the year", 38, 1, 2023, 4, 29, 2, 2024, 1, 4, 8}),
    [](const testing::TestParamInfo<FallBack>& info) {
        std::string name = "Level";
        name += std::to_string(info.param.level);
        name += "Lost";
        name += std::to_string(info.param.lostBefore);
        return name;
    });

// The game's invariants, checked after every frame once the game is loaded (before the consent nothing
// is loaded and no field has been reset).
class Invariants {
  public:
    explicit Invariants(headless::GameSession& session) : session_(session) {}
    int framesChecked() const { return frames_; }
    int framesHeld() const { return held_; }

    void check() {
        const GameController& game = session_.game();
        const BallController& ball = *session_.scene().ball;
        platform::KeyValueStore& store = session_.store();
        loaded_ = loaded_ || store.hasKey("SkinUnlockBox0");
        if (!loaded_) return;
        ++frames_;
        int enemiesIn = 0, playersIn = 0;
        for (const EnemyController* enemy : session_.scene().enemies)
            enemiesIn += enemy->ActiveBool ? 1 : 0;
        for (const PlayersController* player : session_.scene().players)
            playersIn += player->ActiveBool ? 1 : 0;
        EXPECT_EQ(game.EnemyInt, enemiesIn) << "frame " << frames_;
        EXPECT_EQ(game.PlayerInt, playersIn) << "frame " << frames_;
        // One ball: when it is in a hand, that is its holder's hand, and the holder is still in play.
        if (const platform::Transform* hand = ball.transform().parent()) {
            ++held_;
            EXPECT_EQ(hand, ball.Hand) << "frame " << frames_;
            const bool home = present(ball.PlayersHands, hand), away = present(ball.EnemyHands, hand);
            EXPECT_TRUE(home || away)
                << "frame " << frames_ << ": the ball is in the hand of a character out of play";
            EXPECT_EQ(ball.Team, home ? "Player" : "Enemy") << "frame " << frames_;
        }
        EXPECT_GE(game.NuDavaiDavaiVzlamivai, 0) << "frame " << frames_;
        EXPECT_GE(store.getInt("NuDavaiDavaiVzlamivai"), 0) << "frame " << frames_;
        EXPECT_EQ(store.getInt("TournamentInt"), game.TournamentInt) << "frame " << frames_;
        for (int k = 1; k <= game.TournamentInt; ++k) {
            EXPECT_TRUE(store.hasKey("PTname" + std::to_string(k))) << "frame " << frames_ << " entry " << k;
            EXPECT_TRUE(store.hasKey("PTplace" + std::to_string(k))) << "frame " << frames_ << " entry " << k;
        }
        EXPECT_FALSE(store.hasKey("PTname" + std::to_string(game.TournamentInt + 1))) << "frame " << frames_;
    }

  private:
    static bool present(const std::vector<platform::Transform*>& hands, const platform::Transform* hand) {
        return hand && std::find(hands.begin(), hands.end(), hand) != hands.end();
    }

    headless::GameSession& session_;
    bool loaded_ = false;
    int frames_ = 0, held_ = 0;
};

// Plays until `tournaments` have finished, checking the invariants after every frame; the first fault
// ends the run, as every later frame would only repeat it.
Played playCheckingInvariants(headless::GameSession& session, Invariants& invariants, int tournaments) {
    const GameController& game = session.game();
    return apptest::playUntil(
        session,
        [&](const Played&) { return ::testing::Test::HasFailure() || game.TournamentInt >= tournaments; },
        90 * 60.0, [&] { invariants.check(); });
}

// After every frame of a long run in which both sides win matches, the game's state stays whole.
TEST(WholeGame, LongRunKeepsTheGamesInvariantsAfterEveryFrame) {
    auto session = apptest::startGame(apptest::storeWith(), 5, bot::BotSettings{.aimErrorDegrees = 60.0f});
    Invariants invariants(*session);
    const Played played = playCheckingInvariants(*session, invariants, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(played.finished) << "two tournaments did not finish in 90 minutes of play";
    const auto wins =
        std::count_if(played.matches.begin(), played.matches.end(), [](auto& m) { return m.won; });
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, static_cast<long>(played.matches.size())) << "both sides should win matches in this run";
    EXPECT_GT(invariants.framesHeld(), invariants.framesChecked() / 4)
        << "the ball should mostly be held between throws";
    EXPECT_EQ(session->world().services().advertising->shown, 0);
}

// A player who presses NEXT GAME the moment a match is won, while the winning throw still waits for its
// resolution: the next match must not get the old throw's hand-off.
TEST(WholeGame, GoingOnAtOnceAfterTheLastKnockOutKeepsTheNextMatchWhole) {
    auto session = apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), 2,
                                      bot::BotSettings{.aimErrorDegrees = 2.5f, .readingSeconds = 0.0f});
    Invariants invariants(*session);
    const Played played = playCheckingInvariants(*session, invariants, 1);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(played.finished) << "the tournament did not finish in 90 minutes of play";
}

} // namespace
