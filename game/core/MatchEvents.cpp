/*
 * Collects match events under one frame number at a time.
 */
#include "game/core/MatchEvents.h"

namespace match {

void EventLog::note(uint64_t frame, Event event) {
    // Inequality, so a lower number clears too.
    if (frame != frame_) events_.clear();
    frame_ = frame;
    events_.push_back(event);
}

} // namespace match
