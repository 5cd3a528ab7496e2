// The interface's drawer on a real window: shapes land where the draw lists put them (y down), in their
// colour, clipped by their clip rectangles; glyphs come from the font texture; fills, opaque fills and
// glyphs keep the list's order; a list longer than 16-bit indices reach is
// drawn whole; and the next frame's clear is not clipped by what the drawer left on.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <functional>
#include <optional>

#include <imgui.h>

#include "app/render/Gl.h"
#include "app/render/ImGuiDrawer.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class ImGuiDrawerTest : public desktoptest::DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        windowSettings.vsync = false;
        window = std::make_unique<desktop::Window>(windowSettings);
    }

    void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Clears to black and draws what `fill` adds to the background list.
    template <class Fill> void drawFrame(Fill fill) {
        clear(0, 0, 0);
        window->beginInterface();
        fill(*ImGui::GetBackgroundDrawList());
        window->endInterface();
        picture_ = window->readPixels(width_, height_);
    }

    // A pixel of the last picture, counted from the top left like the interface's coordinates.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
        return {picture_[i], picture_[i + 1], picture_[i + 2]};
    }

    int brightIn(int x0, int y0, int x1, int y1) const {
        int bright = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 128) ++bright;
        return bright;
    }

    std::vector<uint8_t> picture_;
    int width_ = 0, height_ = 0;
};

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

TEST_F(ImGuiDrawerTest, ShapesLandWhereTheListPutsThemClippedByTheirRectangles) {
    drawFrame([](ImDrawList& list) {
        list.AddRectFilled(ImVec2(10, 20), ImVec2(60, 50), IM_COL32(255, 0, 0, 255));
        list.PushClipRect(ImVec2(100, 100), ImVec2(150, 150));
        list.AddRectFilled(ImVec2(80, 80), ImVec2(200, 200), IM_COL32(0, 255, 0, 255));
        list.PopClipRect();
    });
    struct Case {
        int x, y;
        Rgb expected;
    } const cases[] = {
        {30, 30, kRed},     {12, 48, kRed},     {5, 30, kBlack},   {30, 10, kBlack},  {30, 55, kBlack},
        {120, 120, kGreen}, {101, 148, kGreen}, {90, 120, kBlack}, {120, 90, kBlack}, {160, 160, kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
}

TEST_F(ImGuiDrawerTest, HalfCoveredPixelsBlendOverTheCourt) {
    clear(0, 0, 1);
    window->beginInterface();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), IM_COL32(255, 0, 0, 128));
    window->endInterface();
    picture_ = window->readPixels(width_, height_);
    const Rgb mixed = at(50, 50);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(at(150, 50), (Rgb{0, 0, 255}));
}

TEST_F(ImGuiDrawerTest, TextIsDrawnFromTheFontTexture) {
    drawFrame([&](ImDrawList& list) {
        list.AddText(window->fonts().large, 72.0f, ImVec2(20, 300), IM_COL32_WHITE, "HW");
    });
    EXPECT_GT(brightIn(20, 300, 140, 380), 500) << "the letters show";
    EXPECT_LT(brightIn(20, 300, 140, 380), 120 * 80 * 3 / 4) << "as letters, not a filled box";
    EXPECT_EQ(brightIn(200, 300, 300, 380), 0);
}

// A glyph over an opaque fill still blends (only its coverage shows), and what comes later covers what came
// before: an opaque fill over a see-through one over an opaque one, in one command.
TEST_F(ImGuiDrawerTest, FillsAndGlyphsKeepTheListsOrder) {
    drawFrame([&](ImDrawList& list) {
        list.AddRectFilled(ImVec2(0, 0), ImVec2(300, 100), IM_COL32(255, 0, 0, 255));
        list.AddRectFilled(ImVec2(100, 0), ImVec2(300, 100), IM_COL32(0, 0, 255, 128));
        list.AddRectFilled(ImVec2(200, 0), ImVec2(300, 100), IM_COL32(0, 255, 0, 255));
        list.AddRectFilled(ImVec2(0, 300), ImVec2(140, 380), IM_COL32(255, 0, 0, 255));
        list.AddText(window->fonts().large, 72.0f, ImVec2(20, 300), IM_COL32(0, 0, 255, 255), "HW");
    });
    EXPECT_EQ(at(50, 50), kRed);
    const Rgb mixed = at(150, 50);
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(at(250, 50), kGreen);
    int red = 0, blue = 0;
    for (int y = 300; y < 380; ++y)
        for (int x = 20; x < 140; ++x) {
            red += at(x, y).r > 200 ? 1 : 0;
            blue += at(x, y).b > 200 ? 1 : 0;
        }
    EXPECT_GT(blue, 500) << "the letters show over the fill";
    EXPECT_GT(red, 120 * 80 / 4) << "and the fill between them";
}

// A screen-filling opaque fill hides everything before it: the drawer starts there. Only a plain rectangle
// that is wholly opaque, covers the whole display and is not clipped counts; the last one is where to start.
TEST_F(ImGuiDrawerTest, ThePartHiddenByAScreenFillingFillIsFound) {
    const ImVec2 screen(window->pixels().x, window->pixels().y);
    struct Case {
        const char* what;
        std::function<void(ImDrawList&)> fill;
        bool covered;
    } const cases[] = {
        {"nothing over the court",
         [](ImDrawList& l) {
             l.AddRectFilled({10, 10}, {60, 60}, IM_COL32_WHITE);
         },
         false},
        {"an opaque shade",
         [&](ImDrawList& l) {
             l.AddRectFilled({0, 0}, screen, IM_COL32(0, 0, 40, 255));
         },
         true},
        {"beyond the screen",
         [&](ImDrawList& l) {
             l.AddRectFilled({-5, -5}, {screen.x + 5, screen.y + 5}, IM_COL32(0, 0, 40, 255));
         },
         true},
        {"a see-through shade",
         [&](ImDrawList& l) {
             l.AddRectFilled({0, 0}, screen, IM_COL32(0, 0, 40, 254));
         },
         false},
        {"rounded corners",
         [&](ImDrawList& l) {
             l.AddRectFilled({0, 0}, screen, IM_COL32_WHITE, 20.0f);
         },
         false},
        {"short of the edge",
         [&](ImDrawList& l) {
             l.AddRectFilled({0, 0}, {screen.x, screen.y - 1}, IM_COL32_WHITE);
         },
         false},
        {"clipped",
         [&](ImDrawList& l) {
             l.PushClipRect({0, 0}, {screen.x / 2, screen.y});
             l.AddRectFilled({0, 0}, screen, IM_COL32_WHITE);
             l.PopClipRect();
         },
         false},
    };
    for (const Case& c : cases) {
        window->beginInterface();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        list.AddRectFilled({0, 0}, {100, 100}, IM_COL32(255, 0, 0, 255));
        c.fill(list);
        list.AddRectFilled({200, 200}, {220, 220}, IM_COL32_WHITE);
        ImGui::Render();
        const ImDrawData& data = *ImGui::GetDrawData();
        const std::optional<render::InterfaceCover> cover =
            render::lastScreenCover(data, ImGui::GetIO().Fonts->TexUvWhitePixel);
        EXPECT_EQ(cover.has_value(), c.covered) << c.what;
        if (cover) {
            EXPECT_EQ(cover->index, 6u) << c.what << ": the red square's six indices come before it";
            ASSERT_LT(cover->list, data.CmdListsCount);
            EXPECT_EQ(data.CmdLists[cover->list]->CmdBuffer[cover->command].ElemCount, 18u) << c.what;
        }
    }
}

// What the cover hides is left out and the rest drawn as the lists say: a red square under the shade does not
// show, the white one over it does, and the court's picture beneath is not needed either.
TEST_F(ImGuiDrawerTest, AScreenFillingShadeShowsWithWhatComesAfterIt) {
    const ImVec2 screen(window->pixels().x, window->pixels().y);
    drawFrame([&](ImDrawList& list) {
        list.AddRectFilled({0, 0}, {100, 100}, IM_COL32(255, 0, 0, 255));
        list.AddRectFilled({0, 0}, screen, IM_COL32(0, 0, 255, 255));
        list.AddRectFilled({200, 200}, {220, 220}, IM_COL32_WHITE);
    });
    EXPECT_EQ(at(50, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(210, 210), kWhite);
    EXPECT_EQ(at(300, 300), (Rgb{0, 0, 255}));
}

// 16-bit indices reach 65,536 vertices; the white square's come after that many.
TEST_F(ImGuiDrawerTest, AListOfMoreVerticesThanItsIndicesReachIsDrawnWhole) {
    drawFrame([](ImDrawList& list) {
        for (int i = 0; i < 17000; ++i)
            list.AddRectFilled(ImVec2(0, 0), ImVec2(4, 4), IM_COL32(255, 0, 0, 255));
        list.AddRectFilled(ImVec2(200, 200), ImVec2(220, 220), IM_COL32_WHITE);
    });
    ASSERT_GT(ImGui::GetDrawData()->TotalVtxCount, 65536);
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(210, 210), kWhite);
}

TEST_F(ImGuiDrawerTest, TheNextClearReachesTheWholeScreen) {
    drawFrame([](ImDrawList& list) {
        list.PushClipRect(ImVec2(0, 0), ImVec2(10, 10));
        list.AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32(255, 0, 0, 255));
        list.PopClipRect();
    });
    clear(0, 1, 0);
    picture_ = window->readPixels(width_, height_);
    for (const auto& [x, y] :
         {std::pair{5, 5}, std::pair{width_ / 2, height_ / 2}, std::pair{width_ - 1, height_ - 1}})
        EXPECT_EQ(at(x, y), kGreen) << "at " << x << ", " << y;
}

} // namespace

#endif
