#pragma once
// The save that follows a won stage, taken from a real seeded game played by the autoplay player.

#include <cstdint>

#include "bench/support/RecordingStore.h"

namespace bench {

struct WonStageSave {
    StoreChanges progress; // everything stored once that save was made
    StoreChanges changes;  // what the save wrote
    int level = 0;         // the level that the won stage sent the player to
};

// Plays from a fresh install until the first won stage has been saved. Throws if none is within an hour
// of play (the game or the player is stuck).
WonStageSave captureWonStageSave(uint64_t seed);

} // namespace bench
