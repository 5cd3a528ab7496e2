// The balance report: the numbers behind its charts, and the page itself opened in headless Chromium,
// where the charts must have drawn.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/balance/Summary.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"

namespace {

TEST(BalanceSummary, WilsonIntervalMatchesKnownValues) {
    struct Case {
        int successes, trials;
        double low, high;
    };
    for (const Case& c : std::vector<Case>{{0, 10, 0.0, 0.2775},
                                           {5, 10, 0.2366, 0.7634},
                                           {10, 10, 0.7225, 1.0},
                                           {81, 263, 0.2553, 0.3662},
                                           {0, 0, 0.0, 1.0}}) {
        const balance::Interval ci = balance::wilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(ci.low, c.low, 5e-4) << c.successes << "/" << c.trials;
        EXPECT_NEAR(ci.high, c.high, 5e-4) << c.successes << "/" << c.trials;
    }
}

TEST(BalanceSummary, LostStagesAreSortedByWhereTheySendThePlayer) {
    using balance::FallBack;
    struct Case {
        int level, nextLevel;
        FallBack expected;
    };
    for (const Case& c : std::vector<Case>{{1, 1, FallBack::SameTournament},
                                           {2, 1, FallBack::SameTournament},
                                           {14, 13, FallBack::SameTournament},
                                           {14, 9, FallBack::TournamentBefore},
                                           {31, 25, FallBack::TournamentBefore},
                                           {32, 29, FallBack::SameTournament},
                                           {33, 29, FallBack::YearEnd},
                                           {38, 29, FallBack::YearEnd}}) {
        balance::StageRow lost;
        lost.level = c.level;
        lost.nextLevel = c.nextLevel;
        EXPECT_EQ(balance::fallBackOf(lost), c.expected) << c.level << " -> " << c.nextLevel;
    }
}

// Pixels of the page that are clearly coloured: the charts' lines and bars. The page's text and rules
// are black and grey, so a page whose charts failed to draw has next to none.
long colouredPixels(const std::string& png) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (!pixels) return -1;
    long coloured = 0;
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        const int r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2];
        if (std::max({r, g, b}) - std::min({r, g, b}) > 80) ++coloured;
    }
    stbi_image_free(pixels);
    return coloured;
}

TEST(BalanceReport, OpensInHeadlessChromiumWithItsChartsDrawn) {
    apptest::ScratchFolder scratch;
    const std::string out = scratch.file("study");
    const apptest::Ran study = apptest::runBinary({"balance", "--careers", "3", "--stages", "3", "--skill",
                                                   "weak,average,strong", "--out", out, "--quiet"});
    ASSERT_EQ(study.exitCode, 0) << study.err;
    const std::string page = out + "/report.html";
    ASSERT_TRUE(std::filesystem::exists(page));

    const std::string shot = scratch.file("report.png");
    // A browser that hangs fails the test within a minute instead of holding it to the suite's limit.
    std::string command = "timeout 60 chromium --headless --disable-gpu --disable-background-networking "
                          "--hide-scrollbars --no-first-run"
                          " --user-data-dir=" +
                          scratch.file("profile") + " --window-size=1280,4200 --screenshot=" + shot +
                          " file://" + page + " >/dev/null 2>&1";
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (geteuid() == 0) command.insert(command.find(" --headless"), " --no-sandbox");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const long coloured = colouredPixels(shot);
    ASSERT_GE(coloured, 0) << "no picture at " << shot;
    // Eight charts of three skills draw tens of thousands of coloured pixels; the page alone none.
    EXPECT_GT(coloured, 20000) << "the charts did not draw (see " << shot << ")";
}

} // namespace
