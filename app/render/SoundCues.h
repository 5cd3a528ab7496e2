#pragma once
// Which sound effect a frame calls for, read from the game's readout of it (scene::Readout) and from the
// pointer: a button let go of, a press refused, the ball leaving a hand, a knock-out, a dodge, a miss, a
// match won or lost, a roulette's hop to another cover, the fire shot's bar filling up. The game itself only
// asks for the purchase sound; everything else is heard because it is seen.

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace platform {
class Button;
}
namespace scene {
struct Readout;
}

namespace render {

class SoundCues {
  public:
    explicit SoundCues(platform::World& world);
    // Before the frame: was the pointer let go over a pressable button?
    void beforeFrame(bool releasing, platform::Vec2 pointerPixels, platform::Vec2 screenPixels);
    // After the frame: plays what it calls for.
    void afterFrame(const scene::Readout& frame);

  private:
    platform::World& world_;
    const platform::Button* lit_ = nullptr;
    bool fireReady_ = false;
    bool buttonReleased_ = false;
    int refusals_ = 0; // the canvas's refusal count after the last frame
    bool won_ = false, lost_ = false;
};

} // namespace render
