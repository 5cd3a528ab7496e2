// The dodge draw: the level's three winning numbers, the 3 in DodgeChance success, the opponents' limit
// of two dodges between knock-outs, and the sideways offset a failed home roll gives the incoming throw.

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

// Fixes the random draws in advance and checks what a dodge does with them. Randomazer spends them
// first, on a rebound marker and a middle winning number; Uklon then spends one on the roll and,
// if it wins, one on the side. A won roll shows as a disabled BodyCollider, a lost home roll as a
// changed BallTarget. Draws left in the queue would feed the next call, so the loops and the limit
// test empty it.
struct NumbersCase {
    int dodgeChance;
    std::vector<int> draws; // the rebound marker first, then the draws of the middle number
    int marker;
    int rnd2;
};

class DodgeNumbers : public MatchTest, public ::testing::WithParamInterface<NumbersCase> {
  protected:
    // A template, so one set of expectations covers both the opponent and the home controller
    // through their like-named members.
    template <class C> void check(C& character) {
        const NumbersCase& c = GetParam();
        character.DodgeChance = c.dodgeChance;
        // The queue is filled one value at a time because the number of draws differs from case to
        // case.
        game.random().scriptInts({});
        for (int v : c.draws)
            game.random().scriptInts({v});
        character.Randomazer();
        EXPECT_EQ(character.Rnd1, 0);
        EXPECT_EQ(character.Rnd3, c.dodgeChance - 1);
        EXPECT_EQ(character.Rnd2, c.rnd2);
        EXPECT_EQ(character.BallOtskokTransform,
                  character.BallOtskokTransformBox[static_cast<size_t>(c.marker)]);
        // With chance 10 and draws 0, 9, 0, 5, the marker takes 0, then 9 (Rnd3) and 0 (Rnd1) are
        // refused and 5 is kept. Accepting a duplicate would leave draws behind.
        EXPECT_TRUE(game.random().scriptEmpty()) << "every scripted draw was needed";
    }
};

TEST_P(DodgeNumbers, OpponentDrawsThreeDistinctWinningNumbers) { check(*s.enemies[1]); }
TEST_P(DodgeNumbers, HomeCharacterDrawsTheSameWay) { check(*s.players[1]); }

INSTANTIATE_TEST_SUITE_P(Dodge, DodgeNumbers,
                         ::testing::Values(NumbersCase{3, {2, 0, 2, 1}, 2, 1}, // only 1 is left
                                           NumbersCase{10, {0, 9, 0, 5}, 0, 5},
                                           NumbersCase{10, {1, 8}, 1, 8}),
                         [](const ::testing::TestParamInfo<NumbersCase>& info) {
                             // The three numbers together keep the test names distinct, as in
                             // Chance3Marker2Middle1.
                             return "Chance" + std::to_string(info.param.dodgeChance) + "Marker" +
                                    std::to_string(info.param.marker) + "Middle" +
                                    std::to_string(info.param.rnd2);
                         });

// Every draw of the range is tried once: exactly the three winning numbers dodge.
TEST_F(MatchTest, OpponentDodgesForExactlyItsThreeNumbers) {
    readyStanding();
    EnemyController& e = *s.enemies[1];
    e.DodgeChance = 10;
    // Marker 0 and middle number 4, so the winning numbers are 0, 4 and 9.
    game.random().scriptInts({0, 4});
    e.Randomazer();
    std::vector<int> dodged;
    for (int d = 0; d < e.DodgeChance; ++d) {
        // The team's limit of two would otherwise swallow the third winning roll, 9.
        gc.EnemyUklonInt = 0;
        e.BodyCollider->setEnabled(true);
        game.random().scriptInts({d, 0});
        e.Uklon();
        if (!e.BodyCollider->enabled()) dodged.push_back(d);
        game.random().scriptInts({}); // drop the unused side draw of a failed roll
        while (!game.random().scriptEmpty())
            game.random().range(0, 2);
    }
    EXPECT_EQ(dodged, (std::vector<int>{0, 4, 9}));
}

TEST_F(MatchTest, HomeCharacterDodgesOrMakesTheThrowGoWide) {
    readyStanding();
    PlayersController& p = *s.players[1];
    p.DodgeChance = 4;
    // The winning numbers become 0, 2 and 3, leaving 1 as the only losing roll.
    game.random().scriptInts({0, 2});
    p.Randomazer();
    int dodges = 0;
    int reaimed = 0;
    for (int d = 0; d < p.DodgeChance; ++d) {
        p.BodyCollider->setEnabled(true);
        // Aims at the character again before each roll; otherwise the re-aim of roll 1 could be
        // counted again at rolls 2 and 3.
        ball.BallTarget = &p.transform();
        game.random().scriptInts({d, 1});
        p.Uklon();
        if (!p.BodyCollider->enabled()) ++dodges;
        if (ball.BallTarget == ball.BallTagetControll) ++reaimed;
        while (!game.random().scriptEmpty())
            game.random().range(0, 2);
    }
    EXPECT_EQ(dodges, 3) << "3 in 4";
    EXPECT_EQ(reaimed, 1);
}

TEST_F(MatchTest, HomeTeamHasNoDodgeLimit) {
    readyStanding();
    PlayersController& p = *s.players[0];
    for (int i = 0; i < 4; ++i) {
        p.BodyCollider->setEnabled(true);
        // Rnd1 is 0 after Randomazer, so a roll of 0 wins whatever the middle number is.
        game.random().scriptInts({0, 0});
        p.Uklon();
        EXPECT_FALSE(p.BodyCollider->enabled()) << "dodge " << i;
    }
}

TEST_F(MatchTest, OpponentsDodgeAtMostTwiceBetweenKnockOuts) {
    readyStanding();
    // Two opponents dodge; the team's third request is ignored without a draw.
    for (int slot : {1, 2}) {
        game.random().scriptInts({0, 0});
        s.enemies[static_cast<size_t>(slot)]->Uklon();
    }
    EXPECT_EQ(gc.EnemyUklonInt, 2);
    game.random().scriptInts({0, 0});
    s.enemies[3]->Uklon();
    EXPECT_TRUE(s.enemies[3]->BodyCollider->enabled());
    EXPECT_FALSE(game.random().scriptEmpty()) << "an ignored request makes no draw";
    // Takes the two refused draws out by hand, so the throw below does not consume them.
    game.random().range(0, 2);
    game.random().range(0, 2);

    // The opponent in front cannot dodge either, so the throw knocks it out, which clears the count.
    tap();
    waitForRelease();
    game.advanceSeconds(0.5);
    ASSERT_FALSE(s.enemies[0]->ActiveBool);
    EXPECT_EQ(gc.EnemyUklonInt, 0);
    game.random().scriptInts({0, 0});
    // The same opponent that was refused above, its collider still enabled, so only the cleared
    // count can explain the dodge.
    s.enemies[3]->Uklon();
    EXPECT_FALSE(s.enemies[3]->BodyCollider->enabled()) << "dodges are allowed again";
}

TEST_F(MatchTest, KnockedOutOpponentIgnoresADodgeRequest) {
    readyStanding();
    s.enemies[4]->ActiveBool = false;
    // A winning roll is queued, so a refusal cannot be put down to a lost draw.
    game.random().scriptInts({0, 0});
    s.enemies[4]->Uklon();
    EXPECT_TRUE(s.enemies[4]->BodyCollider->enabled());
    EXPECT_EQ(gc.EnemyUklonInt, 0);
}

struct OffsetCase {
    float min, max, scripted, expected;
};

class MissOffset : public MatchTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(MissOffset, MovesTheTargetSidewaysOnly) {
    const OffsetCase c = GetParam();
    readyStanding();
    ball.RandomXAccuracyMIN = c.min;
    ball.RandomXAccuracyMAX = c.max;
    // Holds on to the original target, since MissVoid points BallTarget elsewhere and the shift is
    // measured from here.
    platform::Transform& aimed = s.players[2]->transform();
    ball.BallTarget = &aimed;
    game.random().scriptFloats({c.scripted});
    ball.MissVoid();
    EXPECT_EQ(ball.BallTarget, ball.BallTagetControll);
    EXPECT_FLOAT_EQ(ball.RandomXAccuracy, c.expected);
    const platform::Vec3 shift = ball.BallTagetControll->position() - aimed.position();
    EXPECT_NEAR(shift.x, c.expected, 1e-4f);
    EXPECT_NEAR(shift.y, 0.0f, 1e-4f);
    EXPECT_NEAR(shift.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Dodge, MissOffset,
                         ::testing::Values(OffsetCase{0.0f, 0.0f, 0.0f, 0.0f}, // aimed where it was
                                           OffsetCase{1.0f, 2.0f, 1.5f, 1.5f},
                                           OffsetCase{-2.0f, -1.0f, -2.0f, -2.0f}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) {
                             // Named by sign, because a minus or a decimal point is not allowed in
                             // a test name; a second case with the same sign would clash.
                             const float e = info.param.expected;
                             return std::string(e == 0.0f ? "None" : e > 0.0f ? "Right" : "Left");
                         });

} // namespace
