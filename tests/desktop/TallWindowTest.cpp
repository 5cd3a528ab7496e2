// A tall, phone-shaped window (9 : 19.5, as 540 x 1170): the canvas grows taller instead of leaving the
// screens floating in its middle. The score board and the screens' title rows keep to the top edge, the coin
// bar, the fire-shot bar and the back button to the bottom edge; each is drawn where the canvas takes its
// presses, and a press on one still reaches it.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include "game/core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace {

using desktoptest::DesktopTest;
using platform::Rect;
using platform::Vec2;

struct Rgb {
    int r, g, b;
};

class TallWindowTest : public DesktopTest {
  protected:
    void SetUp() override {
        windowSettings.width = 540;
        windowSettings.height = 1170;
        DesktopTest::SetUp();
    }

    // Where a widget is drawn and hit, in window pixels (the test's window has no high-density scaling).
    Rect windowRectOf(const char* name) const {
        const platform::Canvas& canvas = *game->scene().canvas;
        const Rect r = platform::canvasRectOf(*game->world().find(name));
        return {canvas.canvasToScreen(r.min, window->pixels()),
                canvas.canvasToScreen(r.max, window->pixels())};
    }

    Rgb pixelAt(Vec2 at) {
        int width = 0, height = 0;
        const std::vector<uint8_t> rgb = picture("tall-probe", width, height);
        const size_t i =
            (static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }

    // On the reference canvas the score board's panels start 40 units below the top (20 pixels here) and
    // the coin bar ends 35 units above the bottom; floating, they were 125 pixels further in.
    static constexpr float kNearEdge = 40.0f;

    std::string menuState() const { return game->scene().game->MainMenuAnim->currentState(); }
};

TEST_F(TallWindowTest, TopPanelsAndBottomBarsKeepToTheEdgesAndTakePresses) {
    startGame();
    int width = 0, height = 0;
    play(20, true);
    picture("tall-menu", width, height);
    ASSERT_EQ(height, 1170);

    const Rect panel = windowRectOf("TeamPanelPlayer");
    EXPECT_GE(panel.min.y, 0.0f);
    EXPECT_LT(panel.min.y, kNearEdge) << "the home team's panel floats below the top edge";
    const Rect coins = windowRectOf("CoinBar");
    EXPECT_LE(coins.max.y, static_cast<float>(height));
    EXPECT_GT(coins.max.y, static_cast<float>(height) - kNearEdge) << "the coin bar floats above the bottom";
    // Drawn where it is placed: the home panel's blue frame just inside its top edge.
    const Rgb frame = pixelAt({panel.center().x, panel.min.y + 4.0f});
    EXPECT_GT(frame.b, frame.r + 60);

    click(windowPointOf("ShopButton"));
    ASSERT_TRUE(playUntil([&] { return menuState() == "Shop"; }, 2.0)) << menuState();
    play(40, true);
    picture("tall-shop", width, height);
    EXPECT_LT(windowRectOf("ShopCloseButton").min.y, kNearEdge);
    click(windowPointOf("ShopCloseButton"));
    ASSERT_TRUE(playUntil([&] { return menuState() == "Menu"; }, 2.0))
        << "the top close button took the press";

    play(20, true);
    click(windowPointOf("StatsButton"));
    ASSERT_TRUE(playUntil([&] { return menuState() == "Stats"; }, 2.0)) << menuState();
    play(40, true);
    picture("tall-stats", width, height);
    const Rect back = windowRectOf("StatsCloseButton");
    EXPECT_GT(back.max.y, static_cast<float>(height) - kNearEdge);
    const Rgb face = pixelAt(back.center() + Vec2{0.0f, 15.0f});
    EXPECT_LT(std::abs(face.r - face.b), 40) << "the grey back button is drawn where it is hit";
    click(back.center());
    EXPECT_TRUE(playUntil([&] { return menuState() == "Menu"; }, 2.0))
        << "the bottom back button took the press";
}

TEST_F(TallWindowTest, TheMatchsClockAndFireBarKeepToTheEdgesAndThePauseButtonPauses) {
    startGame();
    play(20, true);
    click(windowPointOf("PlayButton"));
    ASSERT_TRUE(playUntil([&] { return game->pause().matchInPlay(); }, 3.0));
    play(30, true);
    int width = 0, height = 0;
    picture("tall-match", width, height);
    // 85 units below the top, as on the reference canvas; floating, it stood 105 pixels lower.
    EXPECT_NEAR(windowRectOf("TimeText").min.y, 42.5f, 1.0f);
    EXPECT_GT(windowRectOf("FireBar").max.y, static_cast<float>(height) - kNearEdge);
    click(windowPointOf("PauseButton"));
    EXPECT_TRUE(game->pause().paused()) << "the pause button, kept to the top, took the press";
}

} // namespace

#endif
