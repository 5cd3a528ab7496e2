/*
 * Checks how text is made fit for the log and how the browser and advertising services answer,
 * with nothing opened in the outside world. The log tests call the escaping and clipping functions
 * directly on plain strings. The others share a fixture that puts recorders into a fresh Services
 * for each test, so a call is judged by its return value and by what the recorders kept. Log lines
 * are compared by index and by count, so an extra line logged along the way would break those
 * tests.
 */
#include <gtest/gtest.h>

#include "platform/services/Services.h"
#include "support/RecordingServices.h"

using namespace platform;

TEST(LogEscaping, EverythingThatCouldPassForAnotherLineIsEscaped) {
    const struct {
        std::string text, logged;
    } cases[] = {
        {"MY TEAM", "MY TEAM"},
        {"two\nlines", "two\\nlines"},
        {"tab\there\r", "tab\\there\\r"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"КОМАНДА 😀", "КОМАНДА 😀"},
        {"c1 \xC2\x9B"
         "2J",
         "c1 \\u009b2J"},
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},
        {"bad \xFF\xC3", "bad \\xff\\xc3"},
        // A typed backslash is doubled, so that "back\nslash" never reads like a line break.
        {"back\\nslash", "back\\\\nslash"},
        // Bidirectional controls turn the rest of a line around; U+2028 and U+2029 break it.
        {"abc\u202Edef", "abc\\u202edef"},
        {"\u2066x\u2069 \u200F \u061C", "\\u2066x\\u2069 \\u200f \\u061c"},
        {"one\u2028two\u2029three", "one\\u2028two\\u2029three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(escapeForLog(c.text), c.logged);
    }
}

TEST(LogEscaping, LongValuesAreCutWithAMark) {
    EXPECT_EQ(clipForLog("short"), "short");
    const std::string name(10 * 1024 * 1024, 'A');
    const std::string clipped = clipForLog(name);
    // The mark is added on top of the limit and gives the full length: 10 * 1024 * 1024 =
    // 10485760.
    EXPECT_EQ(clipped, std::string(kLongestLoggedValue, 'A') + "...[cut: 10485760 bytes in all]");
    // A cut never splits a character: four-byte emoji, and the 200-byte limit falls inside the 51st.
    std::string emoji;
    for (int i = 0; i < 60; ++i)
        emoji += "😀";
    const std::string cutEmoji = clipForLog(emoji);
    EXPECT_EQ(cutEmoji.substr(0, cutEmoji.find("...")).size(), 200u);
    // Escaping writes a byte that is not valid UTF-8 as \xNN, so finding no \x shows that no
    // partial emoji is left.
    EXPECT_EQ(escapeForLog(cutEmoji).find("\\x"), std::string::npos) << "no broken bytes left behind";

    // Whatever a message holds, one line of the log stays short.
    EXPECT_LT(logLine("stored: " + name).size(), 5000u);
}

struct ServicesFixture : ::testing::Test {
    Services services;
    // Declared after services, so it is initialised from a Services that is already constructed.
    testsupport::Recorders seen = testsupport::installRecorders(services);
};

TEST_F(ServicesFixture, TheBrowserOpensWebAddressesOnlyAndLogsTheRest) {
    Browser& browser = *services.browser;
    EXPECT_TRUE(browser.open("https://example.org/privacy"));
    EXPECT_TRUE(browser.open("HTTP://example.org/"));
    // Covers other schemes, an empty address, text after a space, a line break, a scheme that only
    // begins like https, and no scheme at all.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "",
                                "https://example.org/ --new-window", "https://a.org/\nhttps://b.org/",
                                "httpss://x", "//example.org"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(browser.open(refused));
    }
    EXPECT_EQ(seen.browser->opened,
              (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org/"}));
    const auto& lines = seen.log->lines;
    // 2 opened + 8 refused = 10, in call order: the first refusal is lines[2], and the address
    // with the line break, sixth in the list, is lines[7].
    ASSERT_EQ(lines.size(), 10u) << "two would-open lines and one refusal for each refused address";
    EXPECT_EQ(lines[0], "browser: would open https://example.org/privacy");
    EXPECT_EQ(
        lines[2],
        "browser: refused to open \"file:///etc/passwd\": only plain http and https addresses are opened");
    EXPECT_EQ(
        lines[7],
        "browser: refused to open \"https://a.org/\\nhttps://b.org/\": only plain http and https addresses "
        "are opened");
}

// A page of the game's own is named by a plain file name: nothing that could climb out of the game's data.
TEST_F(ServicesFixture, TheBrowserOpensTheGamesOwnPagesByPlainFileNameOnly) {
    Browser& browser = *services.browser;
    EXPECT_TRUE(browser.openShipped("privacy-policy.html"));
    for (const char* refused : {"", "../privacy-policy.html", "/etc/passwd", ".hidden", "a/b.html",
                                "a b.html", "policy.html\n", "..", "C:policy"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(browser.openShipped(refused));
    }
    // The recorder marks a shipped page with a prefix, which tells it apart from a web address.
    EXPECT_EQ(seen.browser->opened, std::vector<std::string>{"shipped:privacy-policy.html"});
    EXPECT_EQ(seen.log->lines.front(), "browser: would open the game's page privacy-policy.html");
    EXPECT_EQ(seen.log->lines.size(), 10u) << "one line for the page and one for each refusal";
}

TEST_F(ServicesFixture, TheBrowserFollowsAReplacedLogAndAReplacedBrowserIsWired) {
    auto replaced = std::make_unique<testsupport::RecordingLog>();
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference holds as long as services keeps that log.
    const testsupport::RecordingLog& log = *replaced;
    services.log = std::move(replaced);
    // A refused address is enough here: it opens nothing but writes one line, which shows which
    // log the browser uses now.
    services.browser->open("mailto:someone");
    EXPECT_EQ(log.lines.size(), 1u);

    // The new browser must write to the same replaced log, so its count goes from 1 to 2.
    services.setBrowser(std::make_unique<Browser>());
    services.browser->open("mailto:someone");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ServicesFixture, TheStandInAdvertisementCompletesAtOnceThenRewards) {
    int rewards = 0;
    // The callback runs before showRewarded returns, so the counter can be read on the next line
    // with no frame or wait between.
    services.advertising->showRewarded([&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(services.advertising->shown, 1);
    EXPECT_FALSE(services.advertising->busy());
}
