#pragma once
// The time a front end with a player at it gives each frame: the real time since the frame before, but
// never more than a recording takes (replay::kLongestFrameSeconds), so that after a stall (a dragged window,
// a slow disk, a hidden tab) the game goes on where it was instead of jumping ahead.

#include <algorithm>
#include <chrono>

#include "app/replay/Recording.h"

namespace app {

class FrameClock {
  public:
    using Clock = std::chrono::steady_clock;
    // The next frame's time; the frame starts now.
    float next() {
        const Clock::time_point now = Clock::now();
        const float dt =
            std::min(std::chrono::duration<float>(now - started_).count(), replay::kLongestFrameSeconds);
        started_ = now;
        return dt;
    }
    // After a wait that is no frame's time (minimised): the next frame counts from now.
    void restart() { started_ = Clock::now(); }
    Clock::time_point started() const { return started_; }

  private:
    Clock::time_point started_ = Clock::now();
};

} // namespace app
