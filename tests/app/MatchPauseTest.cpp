// The front ends' pause: only a match in play pauses; while paused nothing of the match moves, the pause
// screen's buttons and the settings panel work and store as always, and resuming lets the match go on.

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/frontend/MatchPause.h"
#include "app/support/Play.h"
#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/match/EnemyController.h"
#include "platform/input/Pointer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

const platform::Vec2 kScreen = platform::Canvas::kReferenceSize;

struct MatchPauseTest : ::testing::Test {
    std::unique_ptr<headless::GameSession> session =
        apptest::startGame(apptest::storeWith({{"AgreementInt", 1}}), 3);
    platform::World& world = session->world();
    const scene::Scene& scene = session->scene();
    frontend::MatchPause pause{world, scene};

    MatchPauseTest() { world.pointer().setScreenSize(kScreen); }

    // Frames as a front end runs them, without the autoplay player (the test has the pointer).
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            pause.beforeFrame();
            world.frame(headless::kFrameSeconds);
        }
    }
    platform::Vec2 centreOf(const char* name) const {
        return platform::canvasRectOf(*world.find(name)).center(); // the screen is the reference canvas
    }
    void tap(const char* name) {
        world.pointer().press(centreOf(name));
        world.pointer().release(centreOf(name));
        frames(2);
    }
    void startMatch() {
        frames(2);
        tap("PlayButton");
        frames(60);
        ASSERT_TRUE(pause.matchInPlay());
    }
};

TEST_F(MatchPauseTest, OnlyAMatchInPlayPausesAndThePauseButtonShowsOnlyThen) {
    frames(2);
    pause.pause();
    pause.focusLost();
    EXPECT_FALSE(pause.paused()) << "nothing to pause on the menu";
    EXPECT_FALSE(scene.pause.button->activeInHierarchy());
    startMatch();
    EXPECT_TRUE(scene.pause.button->activeInHierarchy());
    EXPECT_FALSE(pause.takePress(centreOf("TimeText"), kScreen)) << "a press beside the button is the game's";
    EXPECT_FALSE(pause.paused());

    scene.game->WINBool = true; // a match already decided is over
    EXPECT_FALSE(pause.matchInPlay());
    pause.togglePause();
    EXPECT_FALSE(pause.paused());
}

TEST_F(MatchPauseTest, WhilePausedTheMatchStandsStillAndTheSettingsWork) {
    startMatch();
    ASSERT_TRUE(pause.takePress(centreOf("PauseButton"), kScreen));
    EXPECT_TRUE(pause.paused());
    const std::string clock = scene.game->TimeText->text();
    const double time = world.time();
    const platform::Vec3 opponent = scene.game->EnemySCbox[0]->gameObject().transform().position();
    frames(150);
    EXPECT_TRUE(scene.pause.panel->activeInHierarchy());
    EXPECT_FALSE(scene.pause.button->activeInHierarchy());
    EXPECT_EQ(scene.game->TimeText->text(), clock);
    EXPECT_EQ(world.time(), time);
    EXPECT_EQ(scene.game->EnemySCbox[0]->gameObject().transform().position(), opponent);

    tap("PauseSettingsButton");
    frames(2);
    ASSERT_TRUE(world.find("SettingsPanel")->activeInHierarchy()) << "the settings open over the pause";
    tap("ZvukButtonOff");
    EXPECT_EQ(world.store().getInt("Zvuk"), 0) << "the switch stores as it does from the menu";
    EXPECT_EQ(world.time(), time);

    pause.togglePause(); // Escape or P
    frames(3);
    EXPECT_FALSE(pause.paused());
    EXPECT_FALSE(scene.pause.panel->activeInHierarchy());
    EXPECT_FALSE(world.find("SettingsPanel")->activeInHierarchy()) << "the settings close with the pause";
    EXPECT_GT(world.time(), time);
    frames(120);
    EXPECT_NE(scene.game->TimeText->text(), clock) << "the clock runs on";
}

TEST_F(MatchPauseTest, TheResumeButtonAndALostFocus) {
    startMatch();
    pause.focusLost();
    EXPECT_TRUE(pause.paused());
    frames(2);
    tap("PauseResumeButton");
    EXPECT_FALSE(pause.paused());
    EXPECT_FALSE(scene.pause.panel->activeInHierarchy());
}

// The privacy page opened from the pause's settings closes with the pause, whichever way the player
// resumes, and nothing of the settings is left over the match. Its own CLOSE would bring the settings back,
// which is right for that button and wrong for a resume.
TEST_F(MatchPauseTest, ResumingFromThePrivacyPageClosesEverythingThePauseOpened) {
    const std::vector<std::pair<const char*, std::function<void(MatchPauseTest&)>>> ways = {
        {"Escape or P", [](MatchPauseTest& t) { t.pause.togglePause(); }},
        {"the resume button", [](MatchPauseTest& t) { t.scene.pause.resume->click(); }},
    };
    startMatch();
    for (const auto& [way, resume] : ways) {
        SCOPED_TRACE(way);
        pause.pause();
        frames(2);
        tap("PauseSettingsButton");
        tap("PrivacyButton");
        ASSERT_TRUE(scene.game->PPpanel->activeSelf());
        resume(*this);
        frames(3);
        EXPECT_FALSE(pause.paused());
        EXPECT_FALSE(scene.game->PPpanel->activeInHierarchy());
        EXPECT_FALSE(scene.ui->SettingActiveBool);
        EXPECT_FALSE(world.find("SettingsPanel")->activeInHierarchy())
            << "no settings over the running match";
        EXPECT_FALSE(scene.pause.panel->activeInHierarchy());
    }
}

// Consent withdrawn on the privacy page brings the consent notice up over the paused match: the match stays
// paused until it is answered, then resumes as from any pause.
TEST_F(MatchPauseTest, TheMatchStaysPausedWhileTheConsentNoticeShows) {
    startMatch();
    pause.pause();
    frames(2);
    tap("PauseSettingsButton");
    tap("PrivacyButton");
    tap("AgreementNoOkButton");
    ASSERT_TRUE(scene.game->AgreementMenu->activeInHierarchy());
    const double time = world.time();
    pause.togglePause();
    scene.pause.resume->click();
    pause.resume();
    frames(60);
    EXPECT_TRUE(pause.paused());
    EXPECT_EQ(world.time(), time) << "the opponents do not throw while the notice asks";
    EXPECT_TRUE(scene.game->AgreementMenu->activeInHierarchy());

    tap("AgreementButtonYes");
    tap("AgreementButtonOk");
    EXPECT_FALSE(scene.game->AgreementMenu->activeInHierarchy());
    EXPECT_TRUE(pause.paused()) << "answering the notice does not resume by itself";
    pause.togglePause();
    frames(3);
    EXPECT_FALSE(pause.paused());
    EXPECT_FALSE(world.find("SettingsPanel")->activeInHierarchy());
    EXPECT_GT(world.time(), time);
}

} // namespace
