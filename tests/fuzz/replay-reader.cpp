// The replay reader under libFuzzer: whatever bytes a file holds, reading it gives a recording held to its
// limits, every frame of it one a front end gives, or one line saying why not; never a crash, an endless
// loop or unbounded memory.
//
// An input's first byte says what the rest is. Even: a whole file (corpus/replay-reader holds recordings the
// writer made: a whole run, one taken while the recording went on, one cut off). Odd: the records of one
// block, which the target seals with its check and compresses behind a good header, so that mutations reach
// the records' decoding instead of stopping at the block's check.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <zlib.h>

#include "app/replay/FrameCodec.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayReader.h"
#include "platform/store/MemoryStore.h"

namespace {

using namespace replay;

void expect(bool holds) {
    if (!holds) std::abort();
}

bool onAScreen(platform::Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// A file of one block holding `records`, as the writer frames and compresses it.
std::vector<uint8_t> fileAround(std::span<const uint8_t> records) {
    ByteWriter header;
    encodeHeader(header, Header{});
    ByteWriter file;
    file.raw(std::vector<uint8_t>(std::begin(kMagic), std::end(kMagic)));
    for (uint8_t versionByte : {uint8_t{kFormatVersion}, uint8_t{0}, uint8_t{kOldestReader}, uint8_t{0}})
        file.u8(versionByte);
    file.u32(static_cast<uint32_t>(header.bytes().size()));
    file.raw(header.bytes());
    file.u32(crc32Of(header.bytes().data(), header.bytes().size()));
    ByteWriter block;
    block.varint(records.size());
    block.u32(crc32Of(records.data(), records.size()));
    block.raw(std::vector<uint8_t>(records.begin(), records.end()));
    uLongf packedSize = compressBound(static_cast<uLong>(block.bytes().size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, block.bytes().data(), static_cast<uLong>(block.bytes().size()));
    packed.resize(packedSize);
    file.raw(packed);
    return file.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadLimits limits;
    limits.maxFrames = 200'000;
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const std::vector<uint8_t> sealed = data[0] % 2 == 0 ? std::vector<uint8_t>() : fileAround(rest);
    const std::span<const uint8_t> file = data[0] % 2 == 0 ? rest : std::span<const uint8_t>(sealed);
    const ReadResult read = readReplay(file, limits);
    if (!read.recording) {
        expect(!read.error.empty() && read.error.find('\n') == std::string::npos);
        return 0;
    }
    const Recording& recording = *read.recording;
    expect(recording.frames.size() <= limits.maxFrames);
    expect(recording.frames.size() <= file.size() * limits.inflatedPerFileByte / 4);
    expect(recording.startingSave.size() <= kMaxStoredValues);
    for (const Frame& frame : recording.frames) {
        expect(frame.dt >= 0.0f && frame.dt <= kLongestFrameSeconds);
        expect(onAScreen(frame.pointer.position) && onAScreen(frame.pointer.pressPosition));
        expect(onAScreen(frame.pointer.screenSize));
        expect(frame.events.size() <= kMaxEventsPerFrame);
    }
    uint64_t previous = 0;
    for (const Checkpoint& checkpoint : recording.checkpoints) {
        expect(checkpoint.frame > previous && checkpoint.frame <= recording.frames.size());
        previous = checkpoint.frame;
    }
    // What a replay starts from: its starting save as a store.
    const auto store = storeFor(recording);
    expect(store->entries().size() <= recording.startingSave.size());
    return 0;
}
