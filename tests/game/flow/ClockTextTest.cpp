/*
 * Checks that clockText pads minutes and seconds to two digits, so 1 and 5 give "01:05".
 */
#include <gtest/gtest.h>

#include "game/flow/MatchClock.h"

TEST(ClockText, TwoDigitsForMinutesAndSeconds) {
    EXPECT_EQ(flow::clockText(0, 0), "00:00");
    EXPECT_EQ(flow::clockText(0, 5), "00:05");
    EXPECT_EQ(flow::clockText(1, 5), "01:05");
    EXPECT_EQ(flow::clockText(10, 5), "10:05");
    EXPECT_EQ(flow::clockText(59, 59), "59:59");
}
