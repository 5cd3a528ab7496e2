#pragma once
// Reads a whole replay file into memory and checks everything in it before anything is played: a foreign,
// damaged or future file, or one with a frame no front end gives the game (a time step that is negative, not
// a number or longer than kLongestFrameSeconds, a pointer or screen that is not a place on a screen), is
// refused with one line saying why. A file that simply stops (a crash, a copy cut
// short) is read up to its last whole block and marked as not complete.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/replay/Recording.h"

namespace replay {

struct ReadLimits {
    // About 74 hours of play at 60 frames a second, more than the largest recording the game writes holds,
    // and at most about a gigabyte in memory.
    uint64_t maxFrames = 16'000'000;
    uint64_t maxInflatedBytes = 256ull << 20; // what the compressed stream may unpack to
    // What each byte of the file may unpack to, so that what a file costs to read and play grows with its
    // size: a frame takes at least 4 unpacked bytes, so a byte holds at most 32 frames (2 KB in memory).
    // The game's recordings unpack to far less: a run at play to about 2 bytes a byte, one left idle at a
    // thousand frames a second to about 100; a file beyond this was made to be expensive, and is refused.
    uint64_t inflatedPerFileByte = 128;
    // A recording stops growing at 32 MiB (kLargestRecording) and a last block; a larger file is not one.
    size_t maxFileBytes = 48u << 20;
};

struct ReadResult {
    std::optional<Recording> recording;
    std::string error; // set when there is no recording: one line, without the file's name
};

ReadResult readReplay(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
// The file's bytes, read within limits.maxFileBytes; an error says what went wrong with opening or reading
// it.
ReadResult readReplayFile(const std::string& path, const ReadLimits& limits = {});

} // namespace replay
