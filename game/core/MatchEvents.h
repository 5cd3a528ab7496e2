#pragma once
// What happened in a match, noted by the game at the moment it happens, for whoever shows, sounds or counts
// it: the front ends and the tools read it after each frame. Nothing in the game reads it back, so noting
// changes no game.

#include <cstdint>
#include <vector>

namespace platform {
class Transform;
}

namespace match {

enum class Happening {
    BallReleased,   // the holder let go of the ball
    KnockOut,       // a character was hit and goes off
    Dodge,          // a character dodged a throw that knocked nobody out
    Miss,           // a throw was resolved without a hit: the ball goes to the other side
    FireShotHit,    // a fire shot hit
    FireShotMissed, // a fire shot was resolved without a hit
};

enum class Side { Home, Opponents };

struct Event {
    Happening what;
    Side side;                        // whose character it happened to: the thrower's for a release or a miss
    const platform::Transform* where; // where it is seen: the character's effect, or the ball
};

// The events of the latest game frame that had any: a frame's first event drops the ones before.
class EventLog {
  public:
    void note(uint64_t frame, Event event);
    // The events of game frame `frame` in the order they happened; none if it had none.
    std::vector<Event> of(uint64_t frame) const { return frame == frame_ ? events_ : std::vector<Event>{}; }

  private:
    uint64_t frame_ = 0;
    std::vector<Event> events_;
};

} // namespace match
