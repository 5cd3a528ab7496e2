#pragma once
// The records inside a replay's compressed stream, and how a frame is written as what changed since the
// frame before it. Writer and reader share this so that the two can never disagree.

#include <cstdint>

#include "app/replay/Bytes.h"
#include "app/replay/Recording.h"

namespace replay {

inline constexpr char kMagic[8] = {'D', 'B', 'R', 'E', 'P', 'L', 'A', 'Y'};

enum class RecordTag : uint8_t { StartingSave = 1, Frame = 2, Checkpoint = 3, End = 4 };

// Limits a reader holds every field to, so that a damaged file can never ask for unbounded memory.
inline constexpr size_t kMaxTextBytes = 4096;
inline constexpr size_t kMaxBlockBytes = 1u << 20;
inline constexpr size_t kMaxEventsPerFrame = 256;
// The starting save is the whole progress, a history of a few hundred thousand tournaments included: it
// has the first block to itself, which may be this much larger than the others.
inline constexpr size_t kMaxStoredValues = 1'000'000;
inline constexpr size_t kMaxStartingSaveBlockBytes = 64u << 20;

// Frames are written against the one before them; the first against this.
Frame firstReferenceFrame(const Header& header);

void encodeFrame(ByteWriter& out, const Frame& frame, const Frame& previous);
// False if the bytes are not a frame; `frame` is then unspecified.
bool decodeFrame(ByteCursor& in, Frame& frame, const Frame& previous);

void encodeHeader(ByteWriter& out, const Header& header);
bool decodeHeader(ByteCursor& in, Header& header);

void encodeStartingSave(ByteWriter& out, const std::vector<StoredValue>& values);
bool decodeStartingSave(ByteCursor& in, std::vector<StoredValue>& values);

void encodeCheckpoint(ByteWriter& out, const Checkpoint& checkpoint);
bool decodeCheckpoint(ByteCursor& in, Checkpoint& checkpoint);

} // namespace replay
