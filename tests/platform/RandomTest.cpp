/*
 * Checks the seeded number source: integers leave out their maximum, floats may reach both ends,
 * and a seed fixes the whole sequence. Scripted values are used up before generated ones and are
 * fitted into the range asked for. Integers and floats draw from one generator, so the order of
 * calls is part of the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/random/Random.h"

using namespace platform;

TEST(RandomDraws, IntegersCoverTheRangeWithoutItsMaximum) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(random.range(0, 5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    // An empty range and a reversed one both answer the minimum.
    EXPECT_EQ(random.range(3, 3), 3);
    EXPECT_EQ(random.range(3, 1), 3);
}

TEST(RandomDraws, FloatsStayWithinBothEnds) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(random.range(4.0f, 4.0f), 4.0f);
}

TEST(RandomDraws, TheSameSeedRepeatsTheRun) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.range(0, 1000));
        fromB.push_back(b.range(0, 1000));
        fromC.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Reseeding starts the sequence over, so the next draw equals the first of the run.
    a.reseed(42);
    EXPECT_EQ(a.range(0, 1000), fromA[0]);
}

TEST(RandomDraws, ScriptedValuesComeFirstInOrderAndFitTheDraw) {
    Random random(1);
    random.scriptInts({2, 9, -4});
    random.scriptFloats({0.25f, 7.0f});
    EXPECT_EQ(random.range(0, 5), 2);
    // 9 becomes 4, the largest value the range 0 to 5 can give, and -4 below becomes 0. For floats
    // the maximum itself is allowed, so 7 becomes 1.
    EXPECT_EQ(random.range(0, 5), 4) << "clamped below the excluded maximum";
    EXPECT_FALSE(random.scriptEmpty());
    EXPECT_EQ(random.range(0, 5), 0);
    EXPECT_EQ(random.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(random.range(0.0f, 1.0f), 1.0f);
    EXPECT_TRUE(random.scriptEmpty());
}

// A seed means one game in every build: the draws are fixed numbers, whichever standard library maps them.
TEST(RandomDraws, ASeedGivesTheSameNumbersInEveryBuild) {
    // Inserting, removing or swapping a draw here shifts every number after it.
    Random random(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(random.range(-3, 1000));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i)
        floats.push_back(random.range(-1.0f, 1.0f));
    // Worked out apart from this code, from the generator's definition in the C++ standard.
    EXPECT_EQ(ints, (std::vector<int>{965, 168, 345, 221, 632, 231, 392, 851}));
    EXPECT_EQ(floats, (std::vector<float>{-0.847847104f, 0.278194904f, 0.810904264f, -0.879472971f}));
}

// The widest ranges an int allows still draw uniformly and inside their ends.
TEST(RandomDraws, WidestIntegerRangeStaysInside) {
    Random random(5);
    int negative = 0;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows an int if computed as one.
        const int v = random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
        negative += v < 0 ? 1 : 0;
    }
    // About 500 of 1000 are expected below zero, with a spread near 16, so these limits are wide.
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);
}
