#pragma once
// Which sound effect a frame calls for, read from what the frame changed: a button let go of, the ball
// leaving a hand, an effect played that has a sound cue (a hit, a dodge, a miss), a match won or lost, a
// roulette's hop to another cover, the fire shot's bar filling up. The game itself only asks for the
// purchase sound; everything else is heard because it is seen.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Render.h"
#include "platform/services/Services.h"

class GameController;

namespace platform {
class Button;
}

namespace render {

class SoundCues {
  public:
    SoundCues(platform::World& world, const GameController& game, const platform::GameObject& ball);
    // Before the frame: was the pointer let go over a pressable button?
    void beforeFrame(bool releasing, platform::Vec2 pointerPixels, platform::Vec2 screenPixels);
    // After the frame: plays what it calls for.
    void afterFrame();

  private:
    struct Watched {
        const platform::ParticleEffect* effect;
        int playCount;
        platform::SoundEffect sound;
    };

    platform::World& world_;
    const GameController& game_;
    const platform::GameObject& ball_;
    std::vector<Watched> effects_;
    std::vector<const platform::Button*> covers_; // every roulette's lock covers
    const platform::Button* lit_ = nullptr;
    bool fireReady_ = false;
    bool buttonReleased_ = false;
    bool wasHeld_ = false;
    bool won_ = false, lost_ = false;
};

} // namespace render
