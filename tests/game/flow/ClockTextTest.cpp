/*
 * Checks the clock text at both padded fields, past ten minutes and at the last second before a
 * full hour.
 */
#include <gtest/gtest.h>

#include "game/flow/MatchClock.h"

TEST(ClockText, TwoDigitsForMinutesAndSeconds) {
    EXPECT_EQ(flow::clockText(0), "00:00");
    EXPECT_EQ(flow::clockText(5), "00:05");
    EXPECT_EQ(flow::clockText(65), "01:05");
    EXPECT_EQ(flow::clockText(605), "10:05");
    EXPECT_EQ(flow::clockText(59 * 60 + 59), "59:59");
}
