// Reading the stored progress: defaults for absent keys, clamping of damaged values, the team name's cut,
// composed keys.

#include <gtest/gtest.h>

#include "game/core/StoredProgress.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "support/RecordingServices.h"

namespace {

// Each test gets a fresh store and log, so an unset key is truly absent and the log holds nothing
// but the test's own reads.
struct StoredProgressTest : ::testing::Test {
    platform::MemoryStore store;
    testsupport::RecordingLog log;
};

struct IntCase {
    const stored::IntKey* entry;
    int64_t stored;
    int expected;
    // Whether the read must report that it replaced the stored value.
    bool logged;
};

// The limits themselves are legal: a stored 57 for Lvl is lowered to 40 and logged, while a stored
// 40 passes silently. The last case, 2 to the power 40, lies far above INT_MAX and must saturate
// rather than wrap to its low 32 bits, which are 0.
TEST_F(StoredProgressTest, ClampsOnlyValuesThatWouldBreakATable) {
    const IntCase cases[] = {
        {&stored::Lvl, 0, 1, true},
        {&stored::Lvl, 57, 40, true},
        {&stored::Lvl, 40, 40, false},
        {&stored::PlayerColor, 9, 8, true},
        {&stored::ShortsColor, -1, 0, true},
        {&stored::UnlockerIndex, 6, 5, true},
        {&stored::UnlockerInt, 10, 9, true},
        {&stored::NuDavaiDavaiVzlamivai, -20, 0, true},
        {&stored::TournamentInt, -1, 0, true},
        {&stored::LoosePodryadInt, 7, 7, false},
        // Unusual but harmless values are used as read: the default only stands for an absent key.
        {&stored::YearInt, 0, 0, false},
        {&stored::OlympicGamesInt, 0, 0, false},
        // A 32-bit field cannot hold more.
        {&stored::YearInt, int64_t{1} << 40, INT_MAX, true},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry->key) + " = " + std::to_string(c.stored));
        store.setInt(c.entry->key, c.stored);
        // Cleared for each case, so the count below belongs to this single read.
        log.lines.clear();
        EXPECT_EQ(stored::readInt(store, log, *c.entry), c.expected);
        ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(log.lines[0].find(c.entry->key), std::string::npos);
        }
    }
}

// An absent key is the normal state of a new game, so it gives the default without a log line.
TEST_F(StoredProgressTest, AbsentKeysGiveTheGamesDefaults) {
    EXPECT_EQ(stored::readInt(store, log, stored::Lvl), 1);
    EXPECT_EQ(stored::readInt(store, log, stored::YearInt), 2020);
    EXPECT_EQ(stored::readInt(store, log, stored::OlympicGamesInt), 4);
    EXPECT_EQ(stored::readInt(store, log, stored::Zvuk), 1);
    EXPECT_EQ(stored::readInt(store, log, stored::Vibration), 1);
    EXPECT_EQ(stored::readInt(store, log, stored::NuDavaiDavaiVzlamivai), 0);
    EXPECT_EQ(stored::readText(store, log, stored::TeamPlayerName), "MY TEAM");
    EXPECT_TRUE(log.lines.empty());
}

// Text is not parsed as a number, even when it looks like one: "2031" under YearInt gives the
// default 2020, and "0" under Zvuk gives 1.
TEST_F(StoredProgressTest, AKeyStoredWithTheOtherTypeReadsAsAbsentAndTheLogNamesWhatWasFound) {
    const struct {
        const stored::IntKey* entry;
        const char* stored;
        int expected;
    } texts[] = {{&stored::YearInt, "2031", 2020}, {&stored::Lvl, "twelve", 1}, {&stored::Zvuk, "0", 1}};
    for (const auto& c : texts) {
        SCOPED_TRACE(c.entry->key);
        store.setString(c.entry->key, c.stored);
        log.lines.clear();
        EXPECT_EQ(stored::readInt(store, log, *c.entry), c.expected) << "the loader's own default";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::string("the text \"") + c.stored + "\""), std::string::npos)
            << log.lines[0];
    }
    // The reverse mismatch: the number 5 under a text key is not turned into the name "5".
    store.setInt("TeamPlayerName", 5);
    log.lines.clear();
    EXPECT_EQ(stored::readText(store, log, stored::TeamPlayerName), "MY TEAM");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("the number 5"), std::string::npos) << log.lines[0];
}

TEST_F(StoredProgressTest, TeamNameIsCutToTwelveUnitsWithoutSplittingACharacter) {
    struct Case {
        std::string stored, expected;
    };
    // Units are UTF-16 code units, not bytes. "TEN CHARS!" has 10, so the emoji fills units 11 and
    // 12 and only the X is lost. "ELEVEN CHAR" has 11, so half the emoji would fall outside and
    // all of it goes; the X behind it does not move up into the free unit.
    const Case cases[] = {
        {"FIFTEEN LETTERS", "FIFTEEN LETT"},
        {"TWELVE UNITS", "TWELVE UNITS"},
        {"", "MY TEAM"},
        // Cyrillic letters are one unit each.
        {"\xD0\x9A\xD0\x9E\xD0\x9C\xD0\x90\xD0\x9D\xD0\x94\xD0\x90 \xD0\x9C\xD0\x95\xD0\xA7\xD0\xA2\xD0\xAB",
         "\xD0\x9A\xD0\x9E\xD0\x9C\xD0\x90\xD0\x9D\xD0\x94\xD0\x90 \xD0\x9C\xD0\x95\xD0\xA7\xD0\xA2"},
        // An emoji takes two units: at units 12 and 13 it does not fit and is dropped whole.
        {"ELEVEN CHARS\xF0\x9F\x8F\x90", "ELEVEN CHARS"},
        {"ELEVEN CHAR\xF0\x9F\x8F\x90X", "ELEVEN CHAR"},
        {"TEN CHARS!\xF0\x9F\x8F\x90X", "TEN CHARS!\xF0\x9F\x8F\x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The cut is checked directly and again through a stored value, as both ways must agree.
        EXPECT_EQ(stored::fitText(c.stored, stored::TeamPlayerName), c.expected);
        store.setString("TeamPlayerName", c.stored);
        log.lines.clear();
        EXPECT_EQ(stored::readText(store, log, stored::TeamPlayerName), c.expected);
        // A line is due exactly when the name was changed. The empty name counts as changed, since
        // it becomes "MY TEAM".
        EXPECT_EQ(log.lines.size(), c.stored == c.expected ? 0u : 1u);
    }
}

TEST_F(StoredProgressTest, ALoggedDamagedNameIsEscaped) {
    store.setString("TeamPlayerName", "EVIL\nNAME\x1b[2J AND MORE");
    // The name itself keeps its control characters; just the log line is escaped. The newline is
    // unit 5 and the escape byte unit 10, so "[" and "2" fill units 11 and 12 and the rest is cut.
    EXPECT_EQ(stored::readText(store, log, stored::TeamPlayerName), "EVIL\nNAME\x1b[2");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);
    EXPECT_EQ(log.lines[0].find('\x1b'), std::string::npos);
}

TEST_F(StoredProgressTest, AHugeStoredNameIsCutInItsLogLine) {
    store.setString("TeamPlayerName", std::string(10 * 1024 * 1024, 'X'));
    EXPECT_EQ(stored::readText(store, log, stored::TeamPlayerName), std::string(12, 'X'));
    ASSERT_EQ(log.lines.size(), 1u);
    // The line must stay short whatever the stored size, yet still state the full 10 * 1024 * 1024
    // = 10485760 bytes.
    EXPECT_LT(log.lines[0].size(), 400u);
    EXPECT_NE(log.lines[0].find("[cut: 10485760 bytes in all]"), std::string::npos) << log.lines[0];
}

// The index follows the prefix without padding or separator. Another format would no longer find
// progress already saved under these keys.
TEST_F(StoredProgressTest, ComposedKeyIsPrefixAndDecimalIndex) {
    EXPECT_EQ(stored::key(stored::SkinUnlockBox, 0), "SkinUnlockBox0");
    EXPECT_EQ(stored::key(stored::ShortsUnlockBox, 3), "ShortsUnlockBox3");
    EXPECT_EQ(stored::key(stored::PTname, 12), "PTname12");
    EXPECT_EQ(stored::key(stored::UnlockerCategoryGroup, 4), "UnlockerCategoryGroup4");
}

} // namespace
