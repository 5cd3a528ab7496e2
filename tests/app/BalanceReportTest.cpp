// The balance report: the numbers behind its charts, and the page itself opened in headless Chromium,
// where the charts must have drawn.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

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

// Charts that do not mislead: each coins point says how many careers it rests on and the curve stops where
// too few remain, instead of falling with the last careers; the share of careers that reached each level
// tells stopping from running out of stages; every table stands whole under its chart.
TEST(BalanceSummary, CurvesStopWhereTooFewCareersRemainAndSayOnHowMany) {
    balance::StudyInfo info;
    info.plan.careers = 10;
    info.plan.stages = 1;
    info.plan.skills = {bot::Skill::Average};
    balance::StudyRows rows;
    for (int k = 0; k < 10; ++k) {
        balance::CareerRow career;
        career.career = k;
        career.skill = "average";
        career.stages = 1;
        career.highestLevel = k + 1;
        career.finalLevel = k + 1;
        career.playTime = 100.0 * (k + 1); // the longest career plays 1000 s, the shortest 100 s
        rows.careers.push_back(career);
        balance::StageRow stage;
        stage.career = k;
        stage.skill = "average";
        stage.stage = 1;
        stage.level = 1;
        stage.nextLevel = 2;
        stage.matches = 3;
        stage.won = true;
        stage.coins = 50;
        stage.playTime = 50.0;
        rows.stages.push_back(stage);
    }
    const nlohmann::json summary = nlohmann::json::parse(balance::summaryJson(info, rows));
    const nlohmann::json& skill = summary["skills"][0];
    const nlohmann::json& coins = skill["coins"];
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.front()["n"], 10);
    for (const nlohmann::json& point : coins) {
        EXPECT_GE(point["n"].get<int>(), 3) << "a point on fewer than 3 careers, at " << point["minutes"];
        // The careers still playing then: those of 100 s x (k + 1) at least (minutes are rounded to 0.01).
        const double t = point["minutes"].get<double>() * 60.0 - 0.5;
        int playing = 0;
        for (int k = 0; k < 10; ++k)
            playing += 100.0 * (k + 1) >= t;
        EXPECT_EQ(point["n"].get<int>(), playing) << point;
    }
    EXPECT_LE(coins.back()["minutes"].get<double>(), 800.0 / 60.0 + 0.01)
        << "stops once only two careers play on";
    EXPECT_GT(coins.back()["minutes"].get<double>(), 700.0 / 60.0) << "but not before";
    const nlohmann::json& reached = skill["reachedShare"];
    ASSERT_EQ(reached.size(), 40u);
    EXPECT_EQ(reached[0], 1.0); // every career stands at level 1
    EXPECT_EQ(reached[4], 0.6); // six reached level 5
    EXPECT_EQ(reached[9], 0.1); // one reached level 10
    EXPECT_EQ(reached[10], 0.0);

    std::ifstream in(std::string(DODGEBALL_SOURCE_DIR) + "/app/balance/report/page.html");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(page.find("overflow: auto"), std::string::npos) << "no table in a scroll box";
}

// The meter in the report: a garment category opens at every tenth won stage; the share of careers that
// open each within the study, and the stage that does it.
TEST(BalanceSummary, SaysWhenEachGarmentCategoryOpensAndForWhatShareOfCareers) {
    balance::StudyInfo info;
    info.plan.careers = 2;
    info.plan.stages = 30;
    info.plan.skills = {bot::Skill::Average};
    balance::StudyRows rows;
    // Career 0 wins 25 of its 30 stages (losing every sixth), career 1 wins its first 5 and loses the rest.
    for (int k = 0; k < 2; ++k) {
        balance::CareerRow career;
        career.career = k;
        career.skill = "average";
        career.stages = 30;
        career.highestLevel = career.finalLevel = 2;
        career.playTime = 3000.0;
        rows.careers.push_back(career);
        for (int n = 1; n <= 30; ++n) {
            balance::StageRow stage;
            stage.career = k;
            stage.skill = "average";
            stage.stage = n;
            stage.level = stage.nextLevel = 1;
            stage.matches = 3;
            stage.won = k == 0 ? n % 6 != 0 : n <= 5;
            stage.playTime = 100.0 * n;
            rows.stages.push_back(stage);
        }
    }
    const nlohmann::json meter =
        nlohmann::json::parse(balance::summaryJson(info, rows))["skills"][0]["meter"];
    ASSERT_EQ(meter.size(), 5u);
    struct Case {
        int category, wonStages, opened;
        double share;
        int stage; // the stage that opens it, for career 0
    };
    for (const Case& c : std::vector<Case>{{1, 10, 1, 0.5, 11}, {2, 20, 1, 0.5, 23}, {3, 30, 0, 0.0, 0}}) {
        const nlohmann::json& m = meter[static_cast<size_t>(c.category - 1)];
        EXPECT_EQ(m["wonStages"], c.wonStages);
        EXPECT_EQ(m["opened"], c.opened) << "category " << c.category;
        EXPECT_EQ(m["share"], c.share) << "category " << c.category;
        if (c.opened) {
            EXPECT_EQ(m["stages"]["median"], c.stage) << "category " << c.category;
        }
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
                          scratch.file("profile") + " --window-size=1280,14000 --screenshot=" + shot +
                          " file://" + page + " >/dev/null 2>&1";
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (geteuid() == 0) command.insert(command.find(" --headless"), " --no-sandbox");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const long coloured = colouredPixels(shot);
    ASSERT_GE(coloured, 0) << "no picture at " << shot;
    // Eight charts of three skills draw tens of thousands of coloured pixels; the page alone none. The window
    // is as tall as the whole page, every table standing under its chart.
    EXPECT_GT(coloured, 20000) << "the charts did not draw (see " << shot << ")";
}

} // namespace
