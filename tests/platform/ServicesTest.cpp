#include <gtest/gtest.h>

#include "platform/services/Services.h"

using namespace platform;

TEST(LogEscaping, ControlCharactersAndBrokenBytesAreEscaped) {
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
        {"already \\n escaped", "already \\n escaped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(escapeForLog(c.text), c.logged);
        EXPECT_EQ(escapeForLog(escapeForLog(c.text)), c.logged) << "escaping twice changes nothing";
    }
}

TEST(LogEscaping, EveryLineIsRecordedEscaped) {
    Log log;
    log.toStandardError = false;
    log.line("name\nFAKE LINE");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "name\\nFAKE LINE");
}

struct ServicesFixture : ::testing::Test {
    Services services;
    ServicesFixture() { services.log->toStandardError = false; }
};

TEST_F(ServicesFixture, TheBrowserOpensWebAddressesOnlyAndLogsTheRest) {
    Browser& browser = *services.browser;
    EXPECT_TRUE(browser.open("https://example.org/privacy"));
    EXPECT_TRUE(browser.open("HTTP://example.org/"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "",
                                "https://example.org/ --new-window", "https://a.org/\nhttps://b.org/",
                                "httpss://x", "//example.org"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(browser.open(refused));
    }
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org/"}));
    const auto& lines = services.log->lines;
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

TEST_F(ServicesFixture, TheBrowserFollowsAReplacedLogAndAReplacedBrowserIsWired) {
    services.log = std::make_unique<Log>();
    services.log->toStandardError = false;
    services.browser->open("mailto:someone");
    EXPECT_EQ(services.log->lines.size(), 1u);

    services.setBrowser(std::make_unique<Browser>());
    services.browser->open("mailto:someone");
    EXPECT_EQ(services.log->lines.size(), 2u);
}

TEST_F(ServicesFixture, RecordingStandIns) {
    services.haptics->pulse(HapticPulse::Heavy);
    services.haptics->pulse(HapticPulse::Selection);
    EXPECT_EQ(services.haptics->pulses,
              (std::vector<HapticPulse>{HapticPulse::Heavy, HapticPulse::Selection}));

    services.audio->play(SoundEffect::Throw);
    services.audio->muted = true;
    services.audio->play(SoundEffect::Hit);
    EXPECT_EQ(services.audio->played, std::vector<SoundEffect>{SoundEffect::Throw}) << "silent while muted";

    int rewards = 0;
    services.advertising->showRewarded([&] { ++rewards; });
    EXPECT_EQ(rewards, 1) << "the stand-in completes at once and then rewards";
    EXPECT_EQ(services.advertising->shown, 1);
    EXPECT_FALSE(services.advertising->busy());
}
