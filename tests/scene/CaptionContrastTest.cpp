// Every text reads on what lies behind it, a button's caption on its face and a label on its panel: a
// contrast of at least 4.5:1, the guideline for body text.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/GameFixture.h"
#include "platform/ui/Ui.h"
#include "scene/SceneFactory.h"

namespace {

TEST(CaptionContrast, EveryCaptionReadsOnItsButton) {
    GameFixture game;
    int checked = 0;
    for (const auto& object : game.world().objects()) {
        const auto* button = object->getComponent<platform::Button>();
        const auto* face = object->getComponent<platform::Image>();
        if (!button || !face) continue;
        for (const platform::Transform* child : object->transform().children()) {
            const auto* caption = child->gameObject().getComponent<platform::Text>();
            if (!caption || child->gameObject().name() != "Caption" || caption->text().empty()) continue;
            const platform::Color colour =
                face->picture() ? scene::tinted(face->color(), face->picture()->tint) : face->color();
            EXPECT_GE(platform::contrastRatio(caption->color(), colour), 4.5f)
                << object->name() << " \"" << caption->text() << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// What a text is drawn on: the pictures before it that lie under its centre, its own earlier siblings (a
// price's dark pill) and its parents' pictures, composed from the nearest down to the first opaque one. The
// screens and the court beneath them are not known here: whatever shows through a see-through backdrop is
// taken as the worse of black and white.
struct Backdrop {
    platform::Color overBlack{0, 0, 0, 1}, overWhite{1, 1, 1, 1};
    bool any = false;
};

Backdrop backdropOf(const platform::GameObject& text) {
    std::vector<platform::Color> layers; // nearest first
    const platform::Vec2 centre = platform::canvasRectOf(text).center();
    auto add = [&](const platform::GameObject& object) {
        const auto* image = object.getComponent<platform::Image>();
        if (!image || !image->enabled() || !platform::canvasRectOf(object).contains(centre)) return false;
        layers.push_back(image->picture() ? scene::tinted(image->color(), image->picture()->tint)
                                          : image->color());
        return layers.back().a >= 0.999f;
    };
    const platform::GameObject* level = &text;
    bool opaque = false;
    for (const platform::Transform* parent = text.transform().parent(); parent && !opaque;
         parent = parent->parent()) {
        const auto& siblings = parent->children();
        for (auto it = std::find(siblings.begin(), siblings.end(), &level->transform());
             it != siblings.begin();) {
            const platform::GameObject& sibling = (*--it)->gameObject();
            if (sibling.activeSelf() && add(sibling)) {
                opaque = true;
                break;
            }
        }
        level = &parent->gameObject();
        if (!opaque) opaque = add(*level);
    }
    Backdrop backdrop;
    backdrop.any = !layers.empty();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        for (platform::Color* under : {&backdrop.overBlack, &backdrop.overWhite}) {
            const float a = it->a;
            *under = {it->r * a + under->r * (1 - a), it->g * a + under->g * (1 - a),
                      it->b * a + under->b * (1 - a), 1.0f};
        }
    return backdrop;
}

TEST(CaptionContrast, EveryTextReadsOnWhatLiesBehindIt) {
    GameFixture game;
    int checked = 0;
    for (const auto& object : game.world().objects()) {
        const auto* text = object->getComponent<platform::Text>();
        if (!text || text->outlined() || !object->getComponent<platform::Widget>()) continue;
        const Backdrop backdrop = backdropOf(*object);
        if (!backdrop.any) continue;
        const float ratio = std::min(platform::contrastRatio(text->color(), backdrop.overBlack),
                                     platform::contrastRatio(text->color(), backdrop.overWhite));
        EXPECT_GE(ratio, 4.5f) << object->name() << " \"" << text->text() << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST(CaptionContrast, TheRatioIsTheGuidelinesOne) {
    EXPECT_NEAR(platform::contrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(platform::contrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-5f);
    // Mid grey #777777 on white is the guideline's own example of just under 4.5:1.
    EXPECT_NEAR(platform::contrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}),
                4.48f, 0.01f);
}

} // namespace
