// The court drawn into a smaller picture of its own: the picture keeps the screen's shape within its pixel
// budget, is stretched over the whole screen, follows the screen's size, and the interface drawn over it
// stays at the screen's full sharpness.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <imgui.h>

#include "app/render/Gl.h"

namespace {

class CourtTargetTest : public desktoptest::DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        windowSettings.vsync = false;
        windowSettings.courtPixels = 270 * 480; // a quarter of the 540 x 960 window
        window = std::make_unique<desktop::Window>(windowSettings);
    }

    static void clearTo(float r, float g, float b) {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Draws a court picture blue with its left half green, and over it a one-pixel white line of the
    // interface at x = 301.
    platform::Vec2 drawFrame() {
        const platform::Vec2 court = window->beginCourt();
        clearTo(0, 0, 1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, static_cast<GLsizei>(court.x / 2), static_cast<GLsizei>(court.y));
        clearTo(0, 1, 0);
        glDisable(GL_SCISSOR_TEST);
        window->endCourt();
        window->beginInterface();
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(301, 0), ImVec2(302, 960), IM_COL32_WHITE);
        window->endInterface();
        picture_ = window->readPixels(width_, height_);
        return court;
    }

    const uint8_t* at(int x, int y) const {
        return &picture_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
    }

    std::vector<uint8_t> picture_;
    int width_ = 0, height_ = 0;
};

TEST_F(CourtTargetTest, TheCourtsPictureIsStretchedOverTheScreenBeneathASharpInterface) {
    const platform::Vec2 court = drawFrame();
    EXPECT_EQ(court.x, 270.0f);
    EXPECT_EQ(court.y, 480.0f);
    ASSERT_EQ(width_, 540);
    for (const int y : {2, 480, 957}) {
        EXPECT_GT(at(100, y)[1], 200) << "the left half is green at y " << y;
        EXPECT_LT(at(100, y)[2], 50);
        EXPECT_GT(at(440, y)[2], 200) << "the right half is blue at y " << y;
        EXPECT_LT(at(440, y)[1], 50);
    }
    // Drawn at the screen's own pixels, the line covers exactly one column.
    EXPECT_GT(at(301, 600)[0], 250);
    EXPECT_LT(at(300, 600)[0], 5);
    EXPECT_LT(at(302, 600)[0], 5);
}

TEST_F(CourtTargetTest, ThePictureFollowsTheScreensSizeAndKeepsItsShape) {
    SDL_SetWindowSize(window->handle(), 360, 780);
    for (int i = 0; i < 50 && window->pixels().x != 360.0f; ++i) {
        SDL_PumpEvents();
        SDL_Delay(20);
    }
    ASSERT_EQ(window->pixels().x, 360.0f) << "the display did not resize the window";
    const platform::Vec2 court = drawFrame();
    EXPECT_LE(court.x * court.y, 270.0f * 480.0f);
    EXPECT_NEAR(court.x / court.y, 360.0f / 780.0f, 0.005f);
    EXPECT_GT(at(20, 700)[1], 200);
    EXPECT_GT(at(340, 700)[2], 200);
}

} // namespace

#endif
