#pragma once
// Reads a whole replay file into memory and checks everything in it before anything is played: a foreign,
// damaged or future file is refused with one line saying why. A file that simply stops (a crash, a copy cut
// short) is read up to its last whole block and marked as not complete.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/Recording.h"

namespace replay {

struct ReadLimits {
    // About 74 hours of play at 60 frames a second, more than the largest recording the game writes holds,
    // and at most about a gigabyte in memory.
    uint64_t maxFrames = 16'000'000;
    uint64_t maxInflatedBytes = 256ull << 20; // what the compressed stream may unpack to
};

struct ReadResult {
    std::optional<Recording> recording;
    std::string error; // set when there is no recording: one line, without the file's name
};

ReadResult readReplay(const std::vector<uint8_t>& bytes, const ReadLimits& limits = {});
// The file's bytes; an error names what went wrong with opening or reading it.
ReadResult readReplayFile(const std::string& path, const ReadLimits& limits = {});

} // namespace replay
