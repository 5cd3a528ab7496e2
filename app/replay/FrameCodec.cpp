/*
 * Turns frames, the header, the starting save and checkpoints into bytes and back. A frame starts
 * with a set of bits that says which fields follow; a field without its bit is taken from the
 * frame before, so both sides must pass the same previous frame. Each encoder and its decoder must
 * handle fields in the same order, since nothing in the bytes names them. The decoders mostly read
 * on after a failure and look at the cursor's sticky failed state at the end, but check counts and
 * kinds at once.
 */
#include "app/replay/FrameCodec.h"

#include "platform/core/BitCast.h"

namespace replay {

namespace {

// The first three bits are the pointer's state itself, the others announce data that follows.
// Without events the bits fit in one varint byte; HasEvents is 128 and needs a second one.
enum FrameBits : uint64_t {
    WentDown = 1 << 0,
    WentUp = 1 << 1,
    Held = 1 << 2,
    NewDt = 1 << 3,
    NewPosition = 1 << 4,
    NewPressPosition = 1 << 5,
    NewScreenSize = 1 << 6,
    HasEvents = 1 << 7,
    KnownBits = (1 << 8) - 1,
};

// Compared by their bits: a replay reproduces the very numbers, negative zero included.
bool same(float a, float b) { return platform::bitCast<uint32_t>(a) == platform::bitCast<uint32_t>(b); }
bool same(platform::Vec2 a, platform::Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

void vec2(ByteWriter& out, platform::Vec2 v) {
    out.f32(v.x);
    out.f32(v.y);
}

platform::Vec2 vec2(ByteCursor& in) {
    const float x = in.f32();
    return {x, in.f32()};
}

// Writer and reader both ask this to know whether a text follows the kind byte, so changing the
// answer for a kind changes the file format.
bool carriesText(EventKind kind) { return kind == EventKind::FieldText || kind == EventKind::PageOpened; }

// A range check, so it relies on FieldText and Resumed being the lowest and highest kinds, with no
// gaps between them. A kind added outside that range would be refused until this is widened.
bool isKnown(uint8_t kind) {
    return kind >= static_cast<uint8_t>(EventKind::FieldText) &&
           kind <= static_cast<uint8_t>(EventKind::Resumed);
}

} // namespace

// Takes the screen size from the header, so that the first frame need not store it unless it has
// changed; the other fields keep Frame's defaults.
Frame firstReferenceFrame(const Header& header) {
    Frame frame;
    frame.pointer.screenSize = {static_cast<float>(header.width), static_cast<float>(header.height)};
    return frame;
}

// A frame in which nothing changed takes two bytes, the bits and the check. With the pointer held
// and moved, the bits are 4 + 16 = 20, followed by eight bytes of position and the check: ten
// bytes in all.
void encodeFrame(ByteWriter& out, const Frame& frame, const Frame& previous) {
    const PointerFrame& p = frame.pointer;
    const PointerFrame& before = previous.pointer;
    uint64_t bits = 0;
    if (p.wentDown) bits |= WentDown;
    if (p.wentUp) bits |= WentUp;
    if (p.held) bits |= Held;
    if (!same(frame.dt, previous.dt)) bits |= NewDt;
    if (!same(p.position, before.position)) bits |= NewPosition;
    if (!same(p.pressPosition, before.pressPosition)) bits |= NewPressPosition;
    if (!same(p.screenSize, before.screenSize)) bits |= NewScreenSize;
    if (!frame.events.empty()) bits |= HasEvents;
    out.varint(bits);
    if (bits & NewDt) out.f32(frame.dt);
    if (bits & NewPosition) vec2(out, p.position);
    if (bits & NewPressPosition) vec2(out, p.pressPosition);
    if (bits & NewScreenSize) vec2(out, p.screenSize);
    // Written in full for each frame and not as a change, as it is a digest of that frame's state.
    out.u8(frame.check);
    if (!(bits & HasEvents)) return;
    out.varint(frame.events.size());
    for (const FrameEvent& event : frame.events) {
        out.u8(static_cast<uint8_t>(event.kind));
        if (carriesText(event.kind)) out.text(event.text);
    }
}

bool decodeFrame(ByteCursor& in, Frame& frame, const Frame& previous) {
    const uint64_t bits = in.varint();
    // A field this reader does not know would leave it unable to find the next one.
    if (in.failed() || (bits & ~uint64_t{KnownBits})) return false;
    // Starting from the previous frame fills in the fields that have no bit. Events belong to a
    // single frame, so the copied ones are dropped.
    frame = previous;
    frame.events.clear();
    PointerFrame& p = frame.pointer;
    p.wentDown = bits & WentDown;
    p.wentUp = bits & WentUp;
    p.held = bits & Held;
    if (bits & NewDt) frame.dt = in.f32();
    if (bits & NewPosition) p.position = vec2(in);
    if (bits & NewPressPosition) p.pressPosition = vec2(in);
    if (bits & NewScreenSize) p.screenSize = vec2(in);
    frame.check = in.u8();
    if (bits & HasEvents) {
        const uint64_t count = in.varint();
        // The writer sets HasEvents only for a list that is not empty, so a count of zero is
        // malformed. The upper limit is checked before anything is stored.
        if (count == 0 || count > kMaxEventsPerFrame) return false;
        for (uint64_t i = 0; i < count && !in.failed(); ++i) {
            const uint8_t kind = in.u8();
            if (!isKnown(kind)) return false;
            FrameEvent event{static_cast<EventKind>(kind), {}};
            if (carriesText(event.kind)) event.text = in.text(kMaxTextBytes);
            frame.events.push_back(std::move(event));
        }
    }
    // A failed cursor stays failed, so this one check covers the reads above that were not checked
    // on their own.
    return !in.failed();
}

void encodeHeader(ByteWriter& out, const Header& header) {
    out.text(header.buildId);
    out.u64(header.seed);
    out.varint(header.width);
    out.varint(header.height);
    out.text(header.frontEnd);
}

bool decodeHeader(ByteCursor& in, Header& header) {
    header.buildId = in.text(kMaxTextBytes);
    header.seed = in.u64();
    const uint64_t width = in.varint();
    const uint64_t height = in.varint();
    header.frontEnd = in.text(kMaxTextBytes);
    // A screen wider or taller than any display is not a screen the game was played on.
    constexpr uint64_t kLargestSide = 1u << 16;
    // Checked while the sides are still 64 bits wide: narrowed first, a width of 4294967297 would
    // become 1 and pass.
    if (in.failed() || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        return false;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    // Fields a newer writer appends after these are left for the readers that know them.
    return true;
}

void encodeStartingSave(ByteWriter& out, const std::vector<StoredValue>& values) {
    out.varint(values.size());
    for (const StoredValue& entry : values) {
        out.text(entry.key);
        // The byte before the value is its type, 0 for a number and 1 for a string; the decoder
        // refuses any other.
        if (const auto* number = std::get_if<int64_t>(&entry.value)) {
            out.u8(0);
            out.signedVarint(*number);
        } else {
            out.u8(1);
            out.text(std::get<std::string>(entry.value));
        }
    }
}

bool decodeStartingSave(ByteCursor& in, std::vector<StoredValue>& values) {
    const uint64_t count = in.varint();
    // Limits the count before the loop; the loop also stops as soon as the cursor fails, so a
    // large count in a short file does not keep adding entries. On failure the entries read so far
    // may remain in `values`.
    if (count > kMaxStoredValues) return false;
    values.clear();
    for (uint64_t i = 0; i < count && !in.failed(); ++i) {
        StoredValue entry;
        entry.key = in.text(kMaxTextBytes);
        const uint8_t type = in.u8();
        if (type == 0)
            entry.value = in.signedVarint();
        else if (type == 1)
            entry.value = in.text(kMaxTextBytes);
        else
            return false;
        values.push_back(std::move(entry));
    }
    return !in.failed();
}

void encodeCheckpoint(ByteWriter& out, const Checkpoint& checkpoint) {
    out.varint(checkpoint.frame);
    // The time is stored as the bits of the double, so it comes back exactly. It and the four
    // digests take eight bytes each, 40 after the frame number.
    out.u64(platform::bitCast<uint64_t>(checkpoint.time));
    out.u64(checkpoint.digest.store);
    out.u64(checkpoint.digest.bodies);
    out.u64(checkpoint.digest.ball);
    out.u64(checkpoint.digest.routines);
}

bool decodeCheckpoint(ByteCursor& in, Checkpoint& checkpoint) {
    checkpoint.frame = in.varint();
    checkpoint.time = platform::bitCast<double>(in.u64());
    checkpoint.digest.store = in.u64();
    checkpoint.digest.bodies = in.u64();
    checkpoint.digest.ball = in.u64();
    checkpoint.digest.routines = in.u64();
    return !in.failed();
}

} // namespace replay
