// REPORT A PROBLEM beside the privacy policy: only a front end that can hand over a file shows it; its press
// hands over the recording and leaves the player where they were, also in a paused match.

#include <gtest/gtest.h>

#include "app/frontend/MatchPause.h"
#include "app/frontend/ProblemReport.h"
#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

namespace {

struct ProblemReportTest : ::testing::Test {
    std::unique_ptr<headless::GameSession> session =
        apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), 3);
    platform::World& world = session->world();
    const scene::Scene& scene = session->scene();
    frontend::MatchPause pause{world, scene};

    ProblemReportTest() { world.pointer().setScreenSize(platform::Canvas::kReferenceSize); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            pause.beforeFrame();
            world.frame(headless::kFrameSeconds);
        }
    }
    void tap(const char* name) {
        const platform::Vec2 at = platform::canvasRectOf(*world.find(name)).center();
        world.pointer().press(at);
        world.pointer().release(at);
        frames(2);
    }
    bool shown(const char* name) const { return world.find(name)->activeInHierarchy(); }
};

TEST_F(ProblemReportTest, ItStandsBesideThePolicyWhereADownloadIsOfferedAndKeepsAPausedMatchPaused) {
    frames(2);
    tap("SettingsButton");
    tap("PrivacyButton");
    ASSERT_TRUE(shown("PrivacyPolicyButton"));
    EXPECT_FALSE(shown("ReportProblemButton")) << "the window offers no download";
    tap("PPpanelCloseButton");
    tap("SettingsCloseButton");

    int downloads = 0;
    frontend::offerProblemReport(scene, [&downloads] { ++downloads; });
    tap("SettingsButton");
    tap("PrivacyButton");
    ASSERT_TRUE(shown("ReportProblemButton"));
    tap("ReportProblemButton");
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(shown("PPpanel")) << "the player stays on the privacy page";
    tap("PPpanelCloseButton");
    tap("SettingsCloseButton");
    EXPECT_FALSE(world.find("PauseRecordingButton")) << "the pause screen holds no download any more";

    // From a paused match: the report downloads and the match stays paused, standing still.
    tap("PlayButton");
    frames(60);
    ASSERT_TRUE(pause.matchInPlay());
    pause.pause();
    frames(2);
    tap("PauseSettingsButton");
    tap("PrivacyButton");
    const double time = world.time();
    tap("ReportProblemButton");
    EXPECT_EQ(downloads, 2);
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(world.time(), time);
    pause.resume();
    frames(3);
    EXPECT_FALSE(shown("PPpanel"));
    EXPECT_GT(world.time(), time);
}

} // namespace
