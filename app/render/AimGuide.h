#pragma once
// Where a home throw will go, drawn while the player aims: a dashed line over the court from the ball in
// the thrower's hand toward the aim's target point, and a ring where it crosses the opponents' line. Read
// from the aiming state the game keeps (the holder's input and its target point); it changes nothing.

#include "platform/core/Math.h"

class GameController;
struct ImDrawList;

namespace platform {
class Camera;
}

namespace render {

void drawAimGuide(ImDrawList& list, const GameController& game, const platform::Camera& camera,
                  platform::Vec2 pixels);

} // namespace render
