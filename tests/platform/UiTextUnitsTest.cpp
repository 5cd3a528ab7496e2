/*
 * Pins how UTF-8 text is measured and cut in UTF-16 units, including malformed input. One table
 * feeds both the cut and the length check, so a row must hold for both.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextUnits.h"

using namespace platform;

namespace {

struct CutCase {
    const char* what;
    std::string text;
    size_t units;
    std::string kept;
    size_t length; // of the whole text, in UTF-16 units
};

// U+FFFD takes three bytes here but counts as one UTF-16 unit, so a replaced byte uses one unit of
// the limit.
const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

TEST(TextUnits, CutsToUtf16UnitsWithoutSplittingACharacter) {
    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600, two units
    // In the row across the boundary, 11 letters leave one unit and the emoji needs two, so it is
    // dropped whole and 11 units remain. Malformed input is replaced byte by byte: "A" plus two
    // stranded bytes measures 3.
    const CutCase cases[] = {
        {"ascii, longer", "ABCDEFGHIJKLMNO", 12, "ABCDEFGHIJKL", 15},
        {"ascii, shorter", "MY TEAM", 12, "MY TEAM", 7},
        {"ascii, exactly", "ABCDEFGHIJKL", 12, "ABCDEFGHIJKL", 12},
        {"empty", "", 12, "", 0},
        {"cut to nothing", "ABC", 0, "", 3},
        {"cyrillic", "КОМАНДАПОБЕДИТЕЛЕЙ", 12, "КОМАНДАПОБЕД", 18},
        {"emoji fits whole", "ABCDEFGHIJ" + emoji, 12, "ABCDEFGHIJ" + emoji, 12},
        {"emoji across the boundary", "ABCDEFGHIJK" + emoji, 12, "ABCDEFGHIJK", 13},
        {"three-byte character",
         "\xE2\x82\xAC"
         "1",
         1, "\xE2\x82\xAC", 2},
        {"stray continuation byte",
         "A\x80"
         "B",
         12, "A" + kReplacement + "B", 3},
        {"cut sequence", "A\xE2\x82", 12, "A" + kReplacement + kReplacement, 3},
        {"overlong form", "\xC0\xAF", 1, kReplacement, 2},
        {"surrogate", "\xED\xA0\x80", 12, kReplacement + kReplacement + kReplacement, 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 12, kReplacement + kReplacement + kReplacement + kReplacement,
         4},
        {"invalid byte at the boundary",
         "ABCDEFGHIJK\xFF"
         "Z",
         12, "ABCDEFGHIJK" + kReplacement, 13},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(truncateUtf16Units(c.text, c.units), c.kept);
        EXPECT_EQ(utf16Length(c.text), c.length);
        EXPECT_LE(utf16Length(truncateUtf16Units(c.text, c.units)), c.units);
    }
}

TEST(TextUnits, CharacterLengthNeverReadsPastTheEnd) {
    // The lead byte announces four bytes but only two exist, so the length is 0, as it is at index
    // 2, the end of the string.
    const std::string text = "\xF0\x9F";
    EXPECT_EQ(utf8CharacterLength(text, 0), 0u);
    EXPECT_EQ(utf8CharacterLength(text, 2), 0u);
    EXPECT_EQ(utf8CharacterLength("\xD0\x9A", 0), 2u);
}
