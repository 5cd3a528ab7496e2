/*
 * Turns the bytes of a replay into a Recording, or into one line saying why not. The uncompressed
 * prefix and header are checked first, then the rest is inflated in one go under a size limit, and
 * the result is walked block by block, each block's checksum being compared before RecordParser
 * reads its records. The parser carries state from block to block: the last frame, against which
 * the next is decoded, and whether the save, the end or the frame limit has been reached. Those
 * flags decide at the end whether the recording is refused, partial or complete.
 */
#include "app/replay/ReplayReader.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/replay/Bytes.h"
#include "app/replay/FrameCodec.h"
#include "platform/files/BoundedFile.h"

namespace replay {

namespace {

// The magic, two 16-bit versions and the 32-bit header length; the header's fields begin right
// after these.
constexpr size_t kPrefixBytes = sizeof kMagic + 2 + 2 + 4;
constexpr size_t kMaxHeaderBytes = 1u << 16;

// Leaves `recording` unset, which is how a caller tells a refusal from a result.
ReadResult refused(std::string why) {
    ReadResult result;
    result.error = std::move(why);
    return result;
}

// With `error` empty and `streamEnded` false, `bytes` still holds everything that could be
// unpacked before the input ran out.
struct Inflated {
    std::vector<uint8_t> bytes;
    bool streamEnded = false; // else the file stopped before the stream's end
    std::string error;
};

// Unpacks through a fixed 64 KB buffer, so memory grows with what was really produced. Every way
// out of the loop is a break, so that inflateEnd frees zlib's state.
Inflated inflateAll(const uint8_t* data, size_t size, uint64_t maxBytes) {
    Inflated out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        out.error = "the decompressor could not be started";
        return out;
    }
    z.next_in = const_cast<uint8_t*>(data);
    // zlib counts input in a uInt, narrower than size_t on 64-bit systems; without the clamp a
    // huge size would wrap to a small one.
    z.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    uint8_t chunk[65536];
    while (true) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        const int status = inflate(&z, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - z.avail_out;
        // Checked before the chunk is added, so `bytes` stays within the limit: at 100000, a first
        // chunk of 65536 is kept and a second full one, making 131072, is refused.
        if (out.bytes.size() + produced > maxBytes) {
            out.error = "it unpacks to more than a replay of its size can hold";
            break;
        }
        out.bytes.insert(out.bytes.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) {
            out.streamEnded = true;
            if (z.avail_in != 0) out.error = "it has bytes after its end";
            break;
        }
        // zlib can get no further because the input has run out. That is a file cut short and not
        // damage, so no error is set.
        if (status == Z_BUF_ERROR || (status == Z_OK && z.avail_in == 0 && produced == 0)) break;
        if (status != Z_OK) {
            out.error = "its compressed data is damaged";
            break;
        }
    }
    inflateEnd(&z);
    return out;
}

bool onAScreen(platform::Vec2 point) {
    // The largest screen side a header may name (decodeHeader), with room for a pointer dragged past it.
    constexpr float kFarthest = 4.0f * 65536.0f;
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= kFarthest &&
           std::fabs(point.y) <= kFarthest;
}

// Why a frame is not one that a front end gives the game, or empty. A time step past the longest would
// have the world catch up one physics step at a time, for ever for a huge or infinite one.
std::string unplayable(const Frame& frame) {
    // Written as a negated range so that NaN, for which both comparisons are false, is caught too.
    if (!(frame.dt >= 0.0f && frame.dt <= kLongestFrameSeconds)) {
        char text[96];
        std::snprintf(text, sizeof text, "a frame in it has a time step no front end gives (%g s)",
                      static_cast<double>(frame.dt));
        return text;
    }
    const PointerFrame& pointer = frame.pointer;
    if (!onAScreen(pointer.position) || !onAScreen(pointer.pressPosition))
        return "a frame in it has a pointer that is not on a screen";
    if (!onAScreen(pointer.screenSize) || pointer.screenSize.x < 0.0f || pointer.screenSize.y < 0.0f)
        return "a frame in it has a screen size no screen has";
    return {};
}

// Reads the records of one block into `recording`; false with `why` set when they do not make sense.
class RecordParser {
  public:
    // Decoding starts from the same reference frame as the writer's, which is made from the
    // header, so the header must be decoded before a parser is built. `limits` is held by
    // reference and must outlive the parser.
    RecordParser(Recording& recording, const ReadLimits& limits)
        : recording_(recording), limits_(limits), previous_(firstReferenceFrame(recording.header)) {}

    bool block(ByteCursor in, std::string& why) {
        while (!in.atEnd()) {
            const uint8_t tag = in.u8();
            const uint64_t length = in.varint();
            if (in.failed() || length > in.left()) return fail(why, "a record runs past its block");
            // Taking the payload by its stated length moves `in` past the whole record, whatever
            // its tag, so a record of an unknown kind can be skipped.
            ByteCursor payload = in.take(static_cast<size_t>(length));
            if (ended_) return fail(why, "it has records after its end");
            if (!sawSave_ && tag != static_cast<uint8_t>(RecordTag::StartingSave))
                return fail(why, "it does not start with the starting save");
            if (!record(tag, payload, why)) return false;
            // Reaching the frame limit is no failure: the rest of the block is left unread and the
            // frames so far stand.
            if (stopped_) return true;
        }
        return true;
    }
    bool ended() const { return ended_; }
    bool sawSave() const { return sawSave_; }
    bool stopped() const { return stopped_; }

  private:
    static bool fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }

    bool record(uint8_t tag, ByteCursor& in, std::string& why) {
        switch (static_cast<RecordTag>(tag)) {
        case RecordTag::StartingSave:
            if (sawSave_) return fail(why, "it has a second starting save");
            sawSave_ = true;
            if (!decodeStartingSave(in, recording_.startingSave) || !in.atEnd())
                return fail(why, "its starting save is damaged");
            return true;
        case RecordTag::Frame: {
            // Tested only when another frame turns up: with a limit of 2, two frames and an end
            // record still make a complete recording, and a third frame stops the reading.
            if (recording_.frames.size() >= limits_.maxFrames) {
                stopped_ = true; // the rest is more than this reader was asked to hold
                return true;
            }
            Frame frame;
            if (!decodeFrame(in, frame, previous_) || !in.atEnd())
                return fail(why, "a frame in it is damaged");
            if (std::string refusal = unplayable(frame); !refusal.empty())
                return fail(why, std::move(refusal));
            // Copied before `frame` is moved from below, since the next frame is decoded against
            // it. The events are dropped just as the writer drops them, so both sides keep the
            // same reference.
            previous_ = frame;
            previous_.events.clear();
            recording_.frames.push_back(std::move(frame));
            return true;
        }
        case RecordTag::Checkpoint: {
            Checkpoint checkpoint;
            if (!decodeCheckpoint(in, checkpoint) || !in.atEnd())
                return fail(why, "a digest in it is damaged");
            const uint64_t last = recording_.checkpoints.empty() ? 0 : recording_.checkpoints.back().frame;
            // A checkpoint names the number of frames before it, so one after 60 frames must say
            // 60. Each must be later than the last; as `last` starts at 0, one before any frame is
            // refused.
            if (checkpoint.frame != recording_.frames.size() || checkpoint.frame <= last)
                return fail(why, "a digest in it is out of place");
            recording_.checkpoints.push_back(checkpoint);
            return true;
        }
        case RecordTag::End: {
            const uint64_t frames = in.varint();
            if (in.failed() || !in.atEnd() || frames != recording_.frames.size())
                return fail(why, "its end record does not match its frames");
            ended_ = true;
            return true;
        }
        }
        // A kind of record a newer writer added, and that older readers may pass over.
        return true;
    }

    Recording& recording_;
    const ReadLimits& limits_;
    Frame previous_;
    bool sawSave_ = false;
    bool ended_ = false;
    bool stopped_ = false;
};

} // namespace

ReadResult readReplay(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    if (bytes.empty()) return refused("the file is empty");
    if (bytes.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
        return refused("it is not a replay file");
    ByteCursor prefix(bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic);
    Recording recording;
    Header& header = recording.header;
    header.version = static_cast<uint16_t>(prefix.u8() | prefix.u8() << 8);
    header.oldestReader = static_cast<uint16_t>(prefix.u8() | prefix.u8() << 8);
    const uint32_t headerBytes = prefix.u32();
    if (prefix.failed()) return refused("it is cut off inside its header");
    if (header.version == 0 || header.oldestReader == 0 || header.oldestReader > header.version)
        return refused("its format version is damaged");
    // Whether the file can be read depends on oldestReader and not on version: a file of version 3
    // with oldestReader 1 is accepted by a format 1 reader, which passes over record kinds it does
    // not know.
    if (header.oldestReader > kFormatVersion)
        return refused("it was written in replay format " + std::to_string(header.version) +
                       ", which needs a reader of format " + std::to_string(header.oldestReader) +
                       " or newer; this build reads format " + std::to_string(kFormatVersion));
    if (headerBytes > kMaxHeaderBytes) return refused("its header is damaged");
    ByteCursor headerPart = prefix.take(headerBytes);
    const uint32_t headerCrc = prefix.u32();
    if (prefix.failed()) return refused("it is cut off inside its header");
    const uint8_t* headerData = bytes.data() + kPrefixBytes;
    // The checksum is compared first, so decodeHeader sees only bytes that match it.
    if (crc32Of(headerData, headerBytes) != headerCrc || !decodeHeader(headerPart, header))
        return refused("its header is damaged");

    // The 4 is the header's checksum, which stands between the fields and the compressed stream.
    const size_t streamStart = kPrefixBytes + headerBytes + 4;
    const uint64_t fileBytes = bytes.size();
    const Inflated inflated =
        inflateAll(bytes.data() + streamStart, bytes.size() - streamStart,
                   std::min(limits.maxInflatedBytes, fileBytes * limits.inflatedPerFileByte));
    if (!inflated.error.empty()) return refused(inflated.error);

    RecordParser parser(recording, limits);
    ByteCursor blocks(inflated.bytes.data(), inflated.bytes.size());
    while (!blocks.atEnd() && !parser.stopped()) {
        const uint64_t length = blocks.varint();
        const uint32_t crc = blocks.u32();
        // The starting save has a block limit of its own, used until that record has been read.
        const uint64_t longest = parser.sawSave() ? kMaxBlockBytes + 64 : kMaxStartingSaveBlockBytes;
        if (blocks.failed() || length > longest || length > blocks.left()) {
            // Only a file that stops early may end inside a block; that block is lost, the rest is kept.
            if (inflated.streamEnded || length > longest) return refused("a block in it is damaged");
            break;
        }
        ByteCursor block = blocks.take(static_cast<size_t>(length));
        // `block` is passed on by value afterwards, so the parser starts at its first byte.
        if (crc32Of(block.data(), block.left()) != crc)
            return refused("a block in it is damaged (its check does not match)");
        std::string why;
        if (!parser.block(block, why)) return refused(why);
    }
    if (!parser.sawSave()) return refused("it is cut off before its starting save");
    // A stream that was closed properly must hold an end record, unless the frame limit stopped
    // the parser before it could get there.
    if (inflated.streamEnded && !parser.ended() && !parser.stopped())
        return refused("its stream ends without its end record");
    // False for a file cut short and for one stopped at the frame limit; both are still returned
    // with the frames that were read.
    recording.complete = parser.ended() && !parser.stopped();
    ReadResult result;
    result.recording = std::move(recording);
    return result;
}

ReadResult readReplayFile(const std::string& path, const ReadLimits& limits) {
    const platform::BoundedFile file = platform::readBoundedFile(path, limits.maxFileBytes);
    // Worded like the other refusals, as a phrase about "it", so a caller can put the file's name
    // in front.
    if (!file.error.empty()) return refused("it " + file.error);
    return readReplay(std::span(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()),
                      limits);
}

} // namespace replay
