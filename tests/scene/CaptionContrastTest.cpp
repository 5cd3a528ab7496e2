// Every button's caption reads on its face: a contrast of at least 4.5:1, the guideline for body text.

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
            EXPECT_GE(scene::contrastRatio(caption->color(), colour), 4.5f)
                << object->name() << " \"" << caption->text() << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(CaptionContrast, TheRatioIsTheGuidelinesOne) {
    EXPECT_NEAR(scene::contrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(scene::contrastRatio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-5f);
    // Mid grey #777777 on white is the guideline's own example of just under 4.5:1.
    EXPECT_NEAR(scene::contrastRatio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}), 4.48f,
                0.01f);
}

} // namespace
