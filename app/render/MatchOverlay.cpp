/*
 * Turns points of the 3D court into pixels and draws flat ImGui shapes and words there. The
 * per-frame update stores whether the match is in play and stamps new callouts with the world's
 * clock; the const drawing pass works out their age from that same clock and reads the ball, aim
 * and opponents live from the game. Old callouts leave only in the update, so it has to keep
 * running between draws. The guide is drawn first, then the holder's arrow, then the callouts, so
 * words end up on top.
 */
#include "app/render/MatchOverlay.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/render/InterfaceRenderer.h"
#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/ThrowController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"
#include "scene/GameReadout.h"

namespace render {

namespace {

constexpr double kCalloutSeconds = 0.9;
constexpr float kGuideHeight = 0.05f; // just above the court, under the characters' feet
const ImU32 kGuideColour = IM_COL32(255, 255, 255, 215);
const ImU32 kGuideShade = IM_COL32(10, 10, 30, 110);

// Where the opponents stand along the court: the average depth of those still in play.
bool opponentsDepth(const GameController& game, float& depth) {
    float sum = 0.0f;
    int count = 0;
    // Empty slots and opponents no longer active are skipped: with two left at z 6 and 8, the
    // depth is 7.
    for (const EnemyController* enemy : game.EnemySCbox)
        if (enemy && enemy->ActiveBool) {
            sum += enemy->transform().position().z;
            ++count;
        }
    // With nobody left there is no average to take; `depth` stays as the caller set it, and the
    // guide is not drawn.
    if (count == 0) return false;
    depth = sum / static_cast<float>(count);
    return true;
}

// The tighter axis decides, so sizes made for 1080 x 1920 still fit: a 540 x 1920 window gives
// 0.5.
float screenScale(platform::Vec2 pixels) { return std::min(pixels.x / 1080.0f, pixels.y / 1920.0f); }

ImVec2 onScreen(const platform::Camera& camera, platform::Vec3 p, platform::Vec2 pixels) {
    const platform::Vec3 s = platform::worldToScreenPoint(camera, p, pixels);
    return ImVec2(s.x, s.y);
}

} // namespace

MatchOverlay::MatchOverlay(const platform::World& world, const GameController& game)
    : world_(world), game_(game) {}

void MatchOverlay::afterFrame(const scene::Readout& frame) {
    const double now = world_.time();
    inPlay_ = frame.matchInPlay;
    // Expired callouts go before new ones come in. One aged exactly 0.9 s stays, but has faded to
    // nothing by then.
    std::erase_if(callouts_, [now](const Callout& c) { return now - c.since > kCalloutSeconds; });
    // Only the pointer to the words is kept, so the text must outlive the callout.
    for (const scene::Callout& callout : frame.callouts)
        callouts_.push_back({callout.at, now, callout.words, callout.colour});
}

void MatchOverlay::draw(ImDrawList& list, const InterfaceRenderer& text, const platform::Camera& camera,
                        platform::Vec2 pixels) const {
    drawAimGuide(list, camera, pixels);
    drawHolderMarker(list, camera, pixels);
    drawCallouts(list, text, camera, pixels);
}

// A gold arrow over the ball in its holder's hand, pointing down at it.
void MatchOverlay::drawHolderMarker(ImDrawList& list, const platform::Camera& camera,
                                    platform::Vec2 pixels) const {
    const BallController* ball = game_.BCSC;
    // A ball without a parent is in nobody's hand, so there is nothing to mark.
    if (!ball || !ball->transform().parent() || !inPlay_) return;
    const ImVec2 tip =
        onScreen(camera, ball->transform().position() + platform::Vec3{0.0f, 1.1f, 0.0f}, pixels);
    // The floor of 8 pixels keeps the arrow visible in a small window.
    const float s = std::max(8.0f, 34.0f * screenScale(pixels));
    // Screen y grows downward, so subtracting `s` puts the flat edge above the tip.
    const ImVec2 a(tip.x - s * 0.6f, tip.y - s), b(tip.x + s * 0.6f, tip.y - s);
    list.AddTriangleFilled(a, b, tip, IM_COL32(255, 205, 50, 255));
    list.AddTriangle(a, b, tip, IM_COL32(40, 25, 0, 230), std::max(1.5f, s * 0.1f));
}

// Each callout rises a little and fades out over its short life.
void MatchOverlay::drawCallouts(ImDrawList& list, const InterfaceRenderer& text,
                                const platform::Camera& camera, platform::Vec2 pixels) const {
    const double now = world_.time();
    const float scale = screenScale(pixels);
    for (const Callout& c : callouts_) {
        const float t = static_cast<float>((now - c.since) / kCalloutSeconds);
        const ImVec2 at = onScreen(camera, c.at + platform::Vec3{0.0f, 0.8f * t, 0.0f}, pixels);
        platform::Color colour = c.colour;
        // Opaque for the first two thirds of its life (0.6 s), then fading evenly: at t = 0.8
        // alpha is 0.6. This replaces the alpha the callout came with.
        colour.a = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
        const platform::Vec2 size{420.0f * scale, 90.0f * scale};
        // One over a character off the screen is not seen; one near the screen's edge is moved in, to be
        // read whole.
        if (at.x < 0.0f || at.y < 0.0f || at.x > pixels.x || at.y > pixels.y) continue;
        const platform::Rect box = platform::Rect::around({at.x, at.y}, size).keptInside({{0, 0}, pixels});
        text.drawText(list, c.words, box, 64.0f * scale, colour, true);
    }
}

void MatchOverlay::drawAimGuide(ImDrawList& list, const platform::Camera& camera,
                                platform::Vec2 pixels) const {
    const GameController& game = game_;
    const BallController* ball = game.BCSC;
    const ThrowController* input = ball ? ball->TCSC : nullptr;
    if (!input || !input->isActiveAndEnabled() || !input->TargetBool || !input->TargetTransform) return;
    float depth = 0.0f;
    if (!opponentsDepth(game, depth)) return;
    platform::Vec3 from = ball->transform().position();
    platform::Vec3 to = input->TargetTransform->position();
    // Both ends get the same height, so the guide lies level whatever the height of the ball or
    // the target.
    from.y = to.y = kGuideHeight;
    // The target must be at least 0.5 further along z than the ball, which also keeps the division
    // below away from zero; opponents level with or behind the ball give no guide.
    if (to.z - from.z < 0.5f || depth <= from.z) return;
    // The ring sits where the throw reaches the opponents; the line runs a little past it.
    const float reach = (depth - from.z) / (to.z - from.z);
    // With the ball at z 0, the target at 10 and opponents at 7, reach is 0.7 and the line ends at
    // 0.805. With opponents at 12 the ring lies beyond the target, while the line stops at it.
    const platform::Vec3 ring = from + (to - from) * reach;
    const platform::Vec3 end = from + (to - from) * std::min(1.0f, reach * 1.15f);

    const auto onCourt = [&](platform::Vec3 p) { return onScreen(camera, p, pixels); };
    const float scale = screenScale(pixels);
    const float width = std::max(2.0f, 9.0f * scale);
    constexpr int kDashes = 14;
    for (int i = 0; i < kDashes; ++i) {
        // Each dash fills 55% of its step and the rest is the gap.
        const float t0 = static_cast<float>(i) / kDashes, t1 = (static_cast<float>(i) + 0.55f) / kDashes;
        const ImVec2 a = onCourt(from + (end - from) * t0), b = onCourt(from + (end - from) * t1);
        // The shade goes first, two pixels down and right, so the bright dash covers all but its
        // edge.
        list.AddLine(ImVec2(a.x + 2, a.y + 2), ImVec2(b.x + 2, b.y + 2), kGuideShade, width);
        list.AddLine(a, b, kGuideColour, width);
    }
    // The ring is drawn flat on the court, so it shrinks with distance like everything on it.
    constexpr int kSegments = 28;
    ImVec2 points[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
        // Each point is projected on its own, which turns the circle into the right ellipse for
        // the camera.
        points[i] = onCourt(ring + platform::Vec3{std::cos(angle) * 0.9f, 0.0f, std::sin(angle) * 0.9f});
    }
    // The wider dark stroke beneath leaves a rim on both sides of the gold one.
    list.AddPolyline(points, kSegments, kGuideShade, ImDrawFlags_Closed, width * 1.6f);
    list.AddPolyline(points, kSegments, IM_COL32(255, 210, 60, 240), ImDrawFlags_Closed, width);
}

} // namespace render
