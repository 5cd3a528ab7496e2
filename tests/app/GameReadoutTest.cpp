// The game's readout over a whole stage played by the autoplay player, checked after every frame against
// what can be seen independently: the clock's text, the ball leaving a hand, the counts of characters in
// play, the result screens and the callouts.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/flow/MatchClock.h"
#include "game/match/BallController.h"
#include "platform/ui/Ui.h"

namespace {

using match::Happening;

int count(const scene::Readout& r, Happening what, match::Side side) {
    return static_cast<int>(std::count_if(r.happened.begin(), r.happened.end(), [&](const match::Event& e) {
        return e.what == what && e.side == side;
    }));
}

TEST(GameReadout, TellsWhatAStageShowedFrameByFrame) {
    const std::unique_ptr<headless::GameSession> session =
        apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), 11);
    const GameController& game = session->game();
    const platform::Transform& ball = session->scene().ball->transform();
    bool held = ball.parent() != nullptr;
    int home = game.PlayerInt, away = game.EnemyInt;
    int releases = 0, knockOuts = 0, misses = 0, fireShots = 0, fireHits = 0, inPlayFrames = 0;

    const apptest::Played played = apptest::playUntil(
        *session, [](const apptest::Played& p) { return !p.stages.empty(); }, 20 * 60.0,
        [&] {
            const scene::Readout& r = session->readout();
            EXPECT_EQ(flow::clockText(r.clockSeconds), game.TimeText->text());
            EXPECT_EQ(r.matchInPlay, game.MatchInPlay());
            inPlayFrames += r.matchInPlay;

            // A release is the ball leaving a hand; a knock-out is a character fewer on that side.
            const bool heldNow = ball.parent() != nullptr;
            const int released = count(r, Happening::BallReleased, match::Side::Home) +
                                 count(r, Happening::BallReleased, match::Side::Opponents);
            EXPECT_EQ(released, held && !heldNow ? 1 : 0);
            held = heldNow;
            if (game.PlayerInt <= home && game.EnemyInt <= away) {
                EXPECT_EQ(count(r, Happening::KnockOut, match::Side::Home), home - game.PlayerInt);
                EXPECT_EQ(count(r, Happening::KnockOut, match::Side::Opponents), away - game.EnemyInt);
            }
            home = game.PlayerInt;
            away = game.EnemyInt;

            // Each knock-out, dodge and miss has its callout where it happened.
            for (const match::Event& e : r.happened) {
                if (e.what != Happening::KnockOut && e.what != Happening::Dodge && e.what != Happening::Miss)
                    continue;
                const platform::Vec3 at = e.where->position() + platform::Vec3{0.0f, 1.6f, 0.0f};
                EXPECT_TRUE(std::any_of(r.callouts.begin(), r.callouts.end(),
                                        [&](const scene::Callout& c) { return c.at == at; }));
            }
            releases += released;
            knockOuts += count(r, Happening::KnockOut, match::Side::Home) +
                         count(r, Happening::KnockOut, match::Side::Opponents);
            misses += count(r, Happening::Miss, match::Side::Home) +
                      count(r, Happening::Miss, match::Side::Opponents);
            fireHits += count(r, Happening::FireShotHit, match::Side::Home);
            fireShots += count(r, Happening::FireShotHit, match::Side::Home) +
                         count(r, Happening::FireShotMissed, match::Side::Home);

            // A result screen comes up with the match's own number, clock and score.
            if (r.matchEnded) {
                EXPECT_FALSE(r.matchInPlay);
                EXPECT_EQ(*r.matchEnded, game.WINBool);
                EXPECT_EQ(r.clockSeconds, game.MatchClockSeconds);
                EXPECT_GT(r.gameNumber, 0);
            }
            if (r.stageEnded) {
                EXPECT_TRUE(r.matchEnded.has_value());
                EXPECT_EQ(r.level, game.Lvl);
            }
        });

    ASSERT_TRUE(played.finished);
    ASSERT_FALSE(played.matches.empty());
    EXPECT_GT(inPlayFrames, 0);
    // Every knock-out and miss ended a throw; some throws were dodged instead.
    EXPECT_GE(releases, knockOuts + misses);
    EXPECT_GT(knockOuts, 0);
    EXPECT_GT(misses, 0);
    EXPECT_LE(fireHits, fireShots);
    for (size_t i = 0; i < played.matches.size(); ++i)
        EXPECT_EQ(played.matches[i].game, static_cast<int>(i) + 1);
}

} // namespace
