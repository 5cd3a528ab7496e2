#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "game/core/Slots.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "support/CaseName.h"

namespace {

constexpr bool X = true;  // slot present
constexpr bool o = false; // slot empty

struct ScriptedDraw {
    const char* what;
    slots::SlotPresence present;
    std::vector<int> script; // values the random draws return, in order
    int expected;
    int drawsUsed; // how many of the scripted values the draw consumed
};

void PrintTo(const ScriptedDraw& c, std::ostream* os) { *os << c.what; }

class SlotDrawScripted : public ::testing::TestWithParam<ScriptedDraw> {};

TEST_P(SlotDrawScripted, TakesTheFirstPresentSlotDrawnInTheGroup) {
    const ScriptedDraw& c = GetParam();
    SCOPED_TRACE(c.what);
    platform::Random random(1);
    for (int v : c.script)
        random.scriptInts({v});
    // A sentinel after the script shows exactly how many draws were made.
    random.scriptInts({-100});

    const std::optional<int> slot = slots::drawSlot(c.present, random);

    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(*slot, c.expected);
    const int left = random.range(-1000, 1000);
    if (c.drawsUsed == static_cast<int>(c.script.size()))
        EXPECT_EQ(left, -100) << "the draw used more or fewer values than expected";
    else
        EXPECT_EQ(left, c.script[static_cast<size_t>(c.drawsUsed)]) << "the draw used too few values";
}

INSTANTIATE_TEST_SUITE_P(
    SlotDraw, SlotDrawScripted,
    ::testing::Values(
        ScriptedDraw{"all present: the first draw stands", {X, X, X, X, X}, {1}, 1, 1},
        ScriptedDraw{"redraws past empty slots", {o, X, o, X, X}, {0, 2, 0, 1}, 1, 4},
        // Slots 3 and 4 are present, but slot 2 keeps the draw in the first group: a scripted 4 is
        // clamped into [0, 3) and comes out as 2.
        ScriptedDraw{"first group has priority", {o, o, X, X, X}, {4}, 2, 1},
        ScriptedDraw{"first group has priority after redraws", {o, o, X, X, X}, {0, 1, 2}, 2, 3},
        ScriptedDraw{"second group once the first is empty", {o, o, o, X, X}, {4}, 4, 1},
        // A draw in [3, 5) never returns 0..2: a scripted 0 is clamped to 3.
        ScriptedDraw{"second group draws from 3 up", {o, o, o, X, X}, {0}, 3, 1},
        ScriptedDraw{"second group redraws past an empty slot", {o, o, o, X, o}, {4, 4, 3}, 3, 3},
        ScriptedDraw{"only slot 4 left", {o, o, o, o, X}, {3, 4}, 4, 2}),
    [](const auto& info) { return testsupport::caseName(info.param.what); });

TEST(SlotDraw, NobodyPresentDrawsNothing) {
    platform::Random random(1);
    random.scriptInts({0});
    EXPECT_FALSE(slots::drawSlot({o, o, o, o, o}, random).has_value());
    EXPECT_FALSE(random.scriptEmpty()) << "no draw may be made when no slot is present";
}

// Counts which slots a seeded generator's draws land on.
std::array<int, slots::kSlotCount> tally(const slots::SlotPresence& present, int draws) {
    platform::Random random(20240611);
    std::array<int, slots::kSlotCount> counts{};
    for (int i = 0; i < draws; ++i) {
        const std::optional<int> slot = slots::drawSlot(present, random);
        EXPECT_TRUE(slot.has_value());
        ++counts[static_cast<size_t>(*slot)];
    }
    return counts;
}

TEST(SlotDraw, UniformAmongPresentSlotsOfTheFirstGroup) {
    constexpr int kDraws = 30000;
    const auto counts = tally({X, o, X, X, X}, kDraws);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[3], 0) << "slots 3 and 4 must wait while slot 0 or 2 is present";
    EXPECT_EQ(counts[4], 0);
    EXPECT_NEAR(counts[0], kDraws / 2, kDraws * 0.02);
    EXPECT_NEAR(counts[2], kDraws / 2, kDraws * 0.02);

    const auto all = tally({X, X, X, X, X}, kDraws);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NEAR(all[static_cast<size_t>(slot)], kDraws / 3, kDraws * 0.02) << "slot " << slot;
}

TEST(SlotDraw, UniformAmongTheSecondGroup) {
    constexpr int kDraws = 20000;
    const auto counts = tally({o, o, o, X, X}, kDraws);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 0);
    EXPECT_NEAR(counts[3], kDraws / 2, kDraws * 0.02);
    EXPECT_NEAR(counts[4], kDraws / 2, kDraws * 0.02);
}

TEST(SlotDraw, PresenceFollowsTheHandList) {
    platform::World world;
    platform::Transform& hand0 = world.createObject("Hand0").transform();
    platform::Transform& hand3 = world.createObject("Hand3").transform();

    const std::vector<platform::Transform*> hands = {&hand0, nullptr, nullptr, &hand3, nullptr};
    EXPECT_EQ(slots::presentHands(hands), (slots::SlotPresence{X, o, o, X, o}));

    // A list shorter than five leaves the missing slots empty rather than reading past its end.
    EXPECT_EQ(slots::presentHands({&hand0}), (slots::SlotPresence{X, o, o, o, o}));
}

} // namespace
