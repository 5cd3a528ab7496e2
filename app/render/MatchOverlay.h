#pragma once
// What the match shows over the court to help a player follow it, read from the state the game keeps and
// changing nothing: while the player aims, a dashed line from the ball toward the aim's target point with a
// ring where it meets the opponents' line; a marker over the ball's holder; and a short callout over a
// character that was hit, dodged, or whose throw missed.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"

class GameController;
struct ImDrawList;

namespace platform {
class Camera;
class ParticleEffect;
} // namespace platform

namespace render {

class InterfaceRenderer;

class MatchOverlay {
  public:
    MatchOverlay(platform::World& world, const GameController& game);
    // After each frame: notes the callouts its effects call for.
    void afterFrame();
    void draw(ImDrawList& list, const InterfaceRenderer& text, const platform::Camera& camera,
              platform::Vec2 pixels) const;

  private:
    struct Watched {
        const platform::ParticleEffect* effect;
        int playCount;
        const char* words;
        platform::Color colour;
    };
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

    platform::World& world_;
    const GameController& game_;
    std::vector<Watched> effects_;
    std::vector<Callout> callouts_;
};

} // namespace render
