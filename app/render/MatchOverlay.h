#pragma once
// What the match shows over the court to help a player follow it, read from the state the game keeps and
// changing nothing: while the player aims, a dashed line from the ball toward the aim's target point with a
// ring where it meets the opponents' line; a marker over the ball's holder; and the game's callouts over
// the court (scene::Readout).

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"

class GameController;
struct ImDrawList;

namespace platform {
class Camera;
} // namespace platform
namespace scene {
struct Readout;
}

namespace render {

class InterfaceRenderer;

class MatchOverlay {
  public:
    MatchOverlay(const platform::World& world, const GameController& game);
    // After each frame: takes the callouts the frame began.
    void afterFrame(const scene::Readout& frame);
    void draw(ImDrawList& list, const InterfaceRenderer& text, const platform::Camera& camera,
              platform::Vec2 pixels) const;

  private:
    struct Callout {
        platform::Vec3 at;
        double since;
        const char* words;
        platform::Color colour;
    };
    void drawAimGuide(ImDrawList& list, const platform::Camera& camera, platform::Vec2 pixels) const;
    void drawHolderMarker(ImDrawList& list, const platform::Camera& camera, platform::Vec2 pixels) const;
    void drawCallouts(ImDrawList& list, const InterfaceRenderer& text, const platform::Camera& camera,
                      platform::Vec2 pixels) const;

    const platform::World& world_;
    const GameController& game_;
    bool inPlay_ = false;
    std::vector<Callout> callouts_;
};

} // namespace render
