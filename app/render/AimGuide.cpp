#include "app/render/AimGuide.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "game/core/BallController.h"
#include "game/core/EnemyController.h"
#include "game/core/GameController.h"
#include "game/core/ThrowController.h"
#include "platform/input/Pointer.h"

namespace render {

namespace {

constexpr float kGuideHeight = 0.05f; // just above the court, under the characters' feet
const ImU32 kGuideColour = IM_COL32(255, 255, 255, 215);
const ImU32 kGuideShade = IM_COL32(10, 10, 30, 110);

// Where the opponents stand along the court: the average depth of those still in play.
bool opponentsDepth(const GameController& game, float& depth) {
    float sum = 0.0f;
    int count = 0;
    for (const EnemyController* enemy : game.EnemySCbox)
        if (enemy && enemy->ActiveBool) {
            sum += enemy->transform().position().z;
            ++count;
        }
    if (count == 0) return false;
    depth = sum / static_cast<float>(count);
    return true;
}

} // namespace

void drawAimGuide(ImDrawList& list, const GameController& game, const platform::Camera& camera,
                  platform::Vec2 pixels) {
    const BallController* ball = game.BCSC;
    const ThrowController* input = ball ? ball->TCSC : nullptr;
    if (!input || !input->isActiveAndEnabled() || !input->TargetBool || !input->TargetTransform) return;
    float depth = 0.0f;
    if (!opponentsDepth(game, depth)) return;
    platform::Vec3 from = ball->transform().position();
    platform::Vec3 to = input->TargetTransform->position();
    from.y = to.y = kGuideHeight;
    if (to.z - from.z < 0.5f || depth <= from.z) return;
    // The ring sits where the throw reaches the opponents; the line runs a little past it.
    const float reach = (depth - from.z) / (to.z - from.z);
    const platform::Vec3 ring = from + (to - from) * reach;
    const platform::Vec3 end = from + (to - from) * std::min(1.0f, reach * 1.15f);

    const auto onScreen = [&](platform::Vec3 p) {
        const platform::Vec3 s = platform::worldToScreenPoint(camera, p, pixels);
        return ImVec2(s.x, s.y);
    };
    const float scale = std::min(pixels.x / 1080.0f, pixels.y / 1920.0f);
    const float width = std::max(2.0f, 9.0f * scale);
    constexpr int kDashes = 14;
    for (int i = 0; i < kDashes; ++i) {
        const float t0 = static_cast<float>(i) / kDashes, t1 = (static_cast<float>(i) + 0.55f) / kDashes;
        const ImVec2 a = onScreen(from + (end - from) * t0), b = onScreen(from + (end - from) * t1);
        list.AddLine(ImVec2(a.x + 2, a.y + 2), ImVec2(b.x + 2, b.y + 2), kGuideShade, width);
        list.AddLine(a, b, kGuideColour, width);
    }
    // The ring is drawn flat on the court, so it shrinks with distance like everything on it.
    constexpr int kSegments = 28;
    ImVec2 points[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
        points[i] = onScreen(ring + platform::Vec3{std::cos(angle) * 0.9f, 0.0f, std::sin(angle) * 0.9f});
    }
    list.AddPolyline(points, kSegments, kGuideShade, ImDrawFlags_Closed, width * 1.6f);
    list.AddPolyline(points, kSegments, IM_COL32(255, 210, 60, 240), ImDrawFlags_Closed, width);
}

} // namespace render
