// What the match camera shows of the characters, measured in screen pixels through the real camera as it
// glides: every home character stays on screen above the fire-shot bar, every opponent below the score
// board, and every character stays large enough to tell apart and aim at, also with the camera risen for
// aiming. Characters run among their spots, so each is measured at every spot it can stand on.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/support/MatchFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Screen rectangle, +y downward.
struct Extent {
    float left, right, top, bottom;
    float height() const { return bottom - top; }
};

// The outline of a sphere on the screen: its four points that the rays from the eye graze sideways and
// up and down, projected. A tangent plane through the eye that contains the camera's sideways axis
// touches the sphere at its top and bottom on the screen; one with the upward axis at its sides.
Extent sphereOnScreen(const platform::CameraView& view, Vec3 centre, float radius, Vec2 screen) {
    const Vec3 c = glm::inverse(view.rotation) * (centre - view.position);
    const auto grazing = [&](float along, float depth, float sign) {
        const float reach = std::sqrt(along * along + depth * depth);
        const float angle = std::atan2(along, depth) + sign * std::asin(std::min(radius / reach, 1.0f));
        const Vec2 dir{std::sin(angle), std::cos(angle)};
        return dir * (along * dir.x + depth * dir.y); // the touching point, in the plane's (along, depth)
    };
    const auto project = [&](Vec3 local) {
        return platform::worldToScreenPoint(view, view.position + view.rotation * local, screen);
    };
    const Vec2 up = grazing(c.y, c.z, 1.0f), down = grazing(c.y, c.z, -1.0f);
    const Vec2 right = grazing(c.x, c.z, 1.0f), left = grazing(c.x, c.z, -1.0f);
    return {project({left.x, c.y, left.y}).x, project({right.x, c.y, right.y}).x,
            project({c.x, up.x, up.y}).y, project({c.x, down.x, down.y}).y};
}

// The figure drawn for a character is slimmer than its body's capsule: a head 0.5 m across over a torso
// 0.46 m deep. It is measured as an upright capsule of the body's height and the head's radius (the hull of
// its two end spheres), which matches the figures in the window's pictures to a pixel.
constexpr float kFigureRadius = 0.25f;

Extent bodyOnScreen(const platform::CameraView& view, const platform::CharacterFigure& figure, Vec3 centre,
                    Vec2 screen) {
    const Vec3 reach{0.0f, figure.bodyMesh().size().y * 0.5f - kFigureRadius, 0.0f};
    const Extent a = sphereOnScreen(view, centre + reach, kFigureRadius, screen);
    const Extent b = sphereOnScreen(view, centre - reach, kFigureRadius, screen);
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.top, b.top),
            std::max(a.bottom, b.bottom)};
}

// The measure itself: a ball of 1 m radius 10 m straight ahead spans asin(0.1) either way of the view's
// axis; one higher up spans, from its centre's angle, the angle of the rays that graze it either way.
TEST(MatchFramingMeasure, ASphereMeasuresAsItsOutline) {
    const platform::CameraView view{Vec3{0.0f}, platform::identityRotation(), 60.0f};
    const Vec2 screen{540, 960};
    const float halfHeight = std::tan(std::asin(0.1f)) / std::tan(glm::radians(30.0f)) * 480.0f;
    const Extent ahead = sphereOnScreen(view, {0.0f, 0.0f, 10.0f}, 1.0f, screen);
    EXPECT_NEAR(ahead.top, 480.0f - halfHeight, 0.01f);
    EXPECT_NEAR(ahead.bottom, 480.0f + halfHeight, 0.01f);
    EXPECT_NEAR(ahead.right - ahead.left, 2.0f * halfHeight, 0.01f);
    const Extent above = sphereOnScreen(view, {0.0f, 4.0f, 10.0f}, 1.0f, screen);
    const float angle = std::atan(0.4f), spread = std::asin(1.0f / std::sqrt(116.0f));
    const float t = std::tan(glm::radians(30.0f));
    EXPECT_NEAR(above.top, 480.0f * (1.0f - std::tan(angle + spread) / t), 0.01f);
    EXPECT_NEAR(above.bottom, 480.0f * (1.0f - std::tan(angle - spread) / t), 0.01f);
}

struct FramingCase {
    int holder;  // the home slot that gets the ball
    Vec2 screen; // window pixels
    const char* name;
};

class MatchFraming : public MatchTest, public ::testing::WithParamInterface<FramingCase> {
  protected:
    static constexpr float kSmallest = 24.0f; // pixels: the least a character may measure

    Vec2 screen() const { return GetParam().screen; }

    float onScreenY(const char* widget, bool top) const {
        const platform::Rect r = platform::canvasRectOf(game.object(widget));
        return s.canvas->canvasToScreen(top ? r.min : r.max, screen()).y;
    }
    // The top of the fire-shot bar with its label, where a home character would stand behind it.
    float fireBarTop() const { return onScreenY("FireBarLabel", true); }
    // The score board's lower edge: a character above it would stand behind the panels.
    float scoreBoardBottom() const { return onScreenY("TeamPanelPlayer", false); }

    // The ball handed to `holder` as the resolution of an opponent's miss hands it, with the slots before
    // it out of play where the draw could not reach it otherwise.
    void handTo(int holder) {
        if (holder >= 3)
            for (int slot = 0; slot < holder; ++slot) {
                ball.PlayersHands[static_cast<size_t>(slot)] = nullptr;
                s.players[static_cast<size_t>(slot)]->ActiveBool = false;
            }
        game.random().scriptInts({holder >= 3 ? holder - 3 : holder});
        ball.Team = std::string(team::Enemy);
        ball.ChooseHand();
        ASSERT_EQ(ball.TCSC->PCSC->Index, holder);
    }

    // What the measures found over a run of frames: the smallest character and the first few misplaced.
    struct Findings {
        float smallest = 1e9f;
        std::string smallestAt;
        std::string misplaced;
        int misplacedCount = 0;
        void misplace(const std::string& what) {
            if (++misplacedCount <= 8) misplaced += what + "\n";
        }
    };

    // Every character at every spot it can run to, as the camera shows it now.
    void measure(Findings& found, const std::string& moment) const {
        const platform::CameraView view = platform::viewOf(*s.mainCamera);
        const float barTop = fireBarTop();
        const float boardBottom = scoreBoardBottom();
        const auto each = [&](const auto& characters, const auto spotsOf, bool home) {
            for (const auto* character : characters) {
                const platform::GameObject& object = character->gameObject();
                const auto& figure = *object.template getComponent<platform::CharacterFigure>();
                for (const platform::Transform* spot : spotsOf(*character)) {
                    const Extent e = bodyOnScreen(view, figure, spot->position(), screen());
                    const std::string where =
                        object.name() + " at " + spot->gameObject().name() + " " + moment;
                    if (e.height() < found.smallest) {
                        found.smallest = e.height();
                        found.smallestAt = where;
                    }
                    if (e.left < 0.0f || e.right > screen().x || e.top < boardBottom)
                        found.misplace(where + ": off the screen or behind the score board");
                    if (home && e.bottom > barTop)
                        found.misplace(where + ": behind the fire-shot bar, down to " +
                                       std::to_string(e.bottom));
                }
            }
        };
        each(
            s.players, [](const PlayersController& p) { return p.TargetPlayerPosBox; }, true);
        each(
            s.enemies, [](const EnemyController& e) { return e.TargetEnemyPosBox; }, false);
    }
    void measureFrames(Findings& found, int frames, const std::string& moment) {
        for (int frame = 0; frame < frames; ++frame) {
            game.advanceFrames(1);
            measure(found, moment);
        }
    }
};

// From the hand-off to the holder, through a long aim with the camera risen all the way, the throw and its
// resolution, until the camera has settled where the next holder stands.
TEST_P(MatchFraming, EveryCharacterStaysInViewAndLargeEnoughToAimAt) {
    game.world().pointer().setScreenSize(screen());
    readyStanding();
    handTo(GetParam().holder);
    Findings found;
    measureFrames(found, 180, "after the hand-off");
    ASSERT_FALSE(ball.TCSC->BlockedBool);

    // A press on the court a few metres ahead of the holder, held still while the camera rises.
    const Vec3 ahead = ball.TCSC->ParentTransform->position() + Vec3{0.0f, 0.0f, 4.0f};
    game.pressOver({ahead.x, 0.0f, ahead.z});
    measureFrames(found, 240, "while aiming");
    ASSERT_TRUE(ball.TCSC->TargetBool);
    game.releaseAt(game.world().pointer().position());
    measureFrames(found, 240, "after the release");

    EXPECT_EQ(found.misplaced, "") << found.misplacedCount << " misplaced in all";
    EXPECT_GE(found.smallest, kSmallest) << found.smallestAt;
}

INSTANTIATE_TEST_SUITE_P(Camera, MatchFraming,
                         ::testing::Values(FramingCase{0, {540, 960}, "Slot0At540x960"},
                                           FramingCase{1, {540, 960}, "Slot1At540x960"},
                                           FramingCase{2, {540, 960}, "Slot2At540x960"},
                                           FramingCase{3, {540, 960}, "Slot3At540x960"},
                                           FramingCase{4, {540, 960}, "Slot4At540x960"},
                                           FramingCase{1, {540, 1170}, "Slot1At540x1170"},
                                           FramingCase{3, {540, 1170}, "Slot3At540x1170"}),
                         [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

} // namespace
