#pragma once
// What a front end's frame loop tells a recording, or asks of a replay, around each frame of the world.

namespace replay {

class FrameHook {
  public:
    virtual ~FrameHook() = default;
    // True while a replay plays: the front end then leaves out the player's input and its autoplay player.
    virtual bool playing() const = 0;
    // After the front end has handed a window event (typing, focus, a press, a pause key) to the game.
    virtual void afterInput() {}
    // Right before the world's frame, after the front end's own input for it; answers the frame time to use.
    virtual float beforeFrame(float dt) = 0;
    // Right after the world's frame.
    virtual void afterFrame() = 0;
};

} // namespace replay
