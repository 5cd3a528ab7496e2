#pragma once
// Digests of the game's state, taken after a frame: equal digests in a recording and its replay mean the
// two runs are still the same game. Within one build the numbers are exact, so any difference counts.

#include <cstdint>
#include <string>
#include <vector>

#include "app/replay/Recording.h"

class BallController;

namespace platform {
class Body;
class World;
} // namespace platform

namespace replay {

class StateDigester {
  public:
    StateDigester(platform::World& world, const BallController* ball) : world_(world), ball_(ball) {}

    // The stored values, every body's place and motion, the ball's holder, the running routines' names.
    StateDigest full();
    // One byte of the bodies and the ball, cheap enough for every frame: where two runs part, to the frame.
    uint8_t frameCheck();

  private:
    uint64_t bodies();
    uint64_t ball() const;
    const std::vector<const platform::Body*>& bodyList();

    platform::World& world_;
    const BallController* ball_;
    std::vector<const platform::Body*> bodies_;
    size_t objectsSeen_ = 0;
};

// Which parts of two digests differ, in words ("the stored values and the routines").
std::string differingParts(const StateDigest& recorded, const StateDigest& replayed);

} // namespace replay
