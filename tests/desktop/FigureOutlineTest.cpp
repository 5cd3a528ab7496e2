// The characters read on every court: whatever the team colour and the stadium, a figure's edge stands out
// from the court around it (a blue team on the blue court, a black one on the night court). Each pair is
// drawn twice, with the characters and without them; the figure is where the two pictures differ (less its
// shadow), and each pixel of its rim is weighed against the pixel next to it outside.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/match/ThrowController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Render.h"
#include "scene/Scene.h"

namespace {

using desktoptest::DesktopTest;

struct Rgb {
    float r, g, b;
};

Rgb rgbAt(const std::vector<uint8_t>& rgb, size_t pixel) {
    return {float(rgb[pixel * 3]), float(rgb[pixel * 3 + 1]), float(rgb[pixel * 3 + 2])};
}

// The characters' soft shadows darken the court toward one dark colour by up to a third: a pixel that is
// the court darkened that way is shadow, not figure.
bool shadowOf(Rgb with, Rgb court) {
    constexpr Rgb kShade{0.05f * 255, 0.05f * 255, 0.1f * 255};
    float low = 1.0f, high = 0.0f;
    for (const auto channel : {&Rgb::r, &Rgb::g, &Rgb::b}) {
        const float span = court.*channel - kShade.*channel;
        if (span < 8.0f) continue; // a channel as dark as the shade tells nothing
        const float alpha = (court.*channel - with.*channel) / span;
        low = std::min(low, alpha);
        high = std::max(high, alpha);
    }
    return low >= -0.03f && high <= 0.45f && high - low <= 0.08f;
}

platform::Color colourOf(Rgb c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }

// The median contrast between the figures' rim and what lies next to it on screen (the court, or the court
// in the figure's shadow), and how many rim pixels were weighed.
struct RimContrast {
    float median = 0.0f;
    size_t pixels = 0;
};

RimContrast rimContrast(const std::vector<uint8_t>& with, const std::vector<uint8_t>& without, int width,
                        int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<bool> figure(count, false);
    for (size_t pixel = 0; pixel < count; ++pixel) {
        const Rgb a = rgbAt(with, pixel), b = rgbAt(without, pixel);
        const float difference = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        figure[pixel] = difference > 24.0f && !shadowOf(a, b);
    }
    std::vector<float> ratios;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (!figure[pixel]) continue;
            for (const size_t next : {pixel - 1, pixel + 1, pixel - static_cast<size_t>(width),
                                      pixel + static_cast<size_t>(width)})
                if (!figure[next])
                    ratios.push_back(
                        platform::contrastRatio(colourOf(rgbAt(with, pixel)), colourOf(rgbAt(with, next))));
        }
    if (ratios.empty()) return {};
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return {ratios[ratios.size() / 2], ratios.size()};
}

class FigureOutlineTest : public DesktopTest {
  protected:
    // Every character on the court, its garments taken off so that the team colour is what shows.
    std::vector<platform::GameObject*> undressedCharacters() const {
        std::vector<platform::GameObject*> found;
        for (const std::string side : {"Player", "Enemy"})
            for (int slot = 0; slot < scene::kTeamSize; ++slot) {
                platform::GameObject* character = game->world().find(side + std::to_string(slot));
                const auto* figure = character->getComponent<platform::CharacterFigure>();
                if (!figure) continue;
                found.push_back(character);
                std::vector<platform::Transform*> open =
                    figure->bodyMesh().gameObject().transform().children();
                while (!open.empty()) {
                    platform::GameObject& part = open.back()->gameObject();
                    open.pop_back();
                    if (part.getComponent<platform::Body>()) continue; // the ball in a hand
                    if (part.getComponent<platform::MeshDisplay>()) part.setActive(false);
                    for (platform::Transform* child : part.transform().children())
                        open.push_back(child);
                }
            }
        return found;
    }

    void paintTeams(const std::vector<platform::GameObject*>& figures, size_t teamColour) {
        for (platform::GameObject* character : figures)
            character->getComponent<platform::CharacterFigure>()->bodyMesh().setMaterial(
                game->scene().game->MaterialBox.at(teamColour));
    }

    void paintStadium(size_t stadium) {
        GameController& rules = *game->scene().game;
        const auto paint = [&](const auto& meshes, const auto& materials) {
            for (platform::MeshDisplay* mesh : meshes)
                mesh->setMaterial(materials.at(stadium));
        };
        paint(rules.StaiumColor1, rules.StaiumColor1Box);
        paint(rules.StaiumColor2, rules.StaiumColor2Box);
        paint(rules.StaiumColor3, rules.StaiumColor3Box);
    }
};

TEST_F(FigureOutlineTest, EveryTeamColourReadsOnEveryCourt) {
    startGame();
    click(windowPointOf("PlayButton"));
    ThrowController& aiming = *game->scene().throwers[0];
    ASSERT_TRUE(playUntil([&] { return aiming.enabled() && !aiming.BlockedBool; }, 5.0));
    const std::vector<platform::GameObject*> figures = undressedCharacters();
    ASSERT_EQ(figures.size(), 10u);
    const GameController& rules = *game->scene().game;
    const std::vector<scene::TeamColour>& teams = data->teamColours;
    const std::vector<scene::StadiumColours>& stadiums = data->stadiumColours;
    ASSERT_EQ(rules.MaterialBox.size(), teams.size());
    ASSERT_EQ(rules.StaiumColor3Box.size(), stadiums.size());
    // Graphics that must be made out want 3:1 against what is next to them.
    constexpr float kLeast = 3.0f;
    float worst = 99.0f;
    for (size_t stadium = 0; stadium < stadiums.size(); ++stadium) {
        paintStadium(stadium);
        int width = 0, height = 0;
        for (platform::GameObject* character : figures)
            character->setActive(false);
        const std::vector<uint8_t> court = picture("court-" + stadiums[stadium].name, width, height);
        for (platform::GameObject* character : figures)
            character->setActive(true);
        for (size_t team = 0; team < teams.size(); ++team) {
            paintTeams(figures, team);
            const std::string pair = teams[team].name + "-on-" + stadiums[stadium].name;
            const RimContrast rim =
                rimContrast(picture("figures-" + pair, width, height), court, width, height);
            EXPECT_GT(rim.pixels, 400u) << pair << ": the figures are not in the picture";
            EXPECT_GE(rim.median, kLeast) << pair;
            worst = std::min(worst, rim.median);
        }
    }
    RecordProperty("worst_rim_contrast", std::to_string(worst));
}

} // namespace

#endif
