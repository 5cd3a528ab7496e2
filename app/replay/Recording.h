#pragma once
// A run as a replay holds it: where it started (build, seed, screen, stored progress) and every frame's
// input, with digests of the game's state along the way. docs/REPLAYS.md describes the file.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace replay {

// The format this build writes, and the oldest reader that can play what it writes.
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr uint16_t kOldestReader = 1;

// The longest time step a front end gives a frame: after a stall the game goes on where it was instead of
// jumping. A recording with a longer one was not made by the game, and is refused.
inline constexpr float kLongestFrameSeconds = 0.1f;

struct Header {
    uint16_t version = kFormatVersion;
    uint16_t oldestReader = kOldestReader;
    std::string buildId;
    uint64_t seed = 0;
    uint32_t width = 1080, height = 1920; // the screen the pointer's points were taken on, in pixels
    std::string frontEnd;                 // "headless", "window" or "browser"
};

struct StoredValue {
    std::string key;
    std::variant<int64_t, std::string> value;
    bool operator==(const StoredValue&) const = default;
};

// The primary pointer as the game saw it in one frame.
struct PointerFrame {
    bool wentDown = false, wentUp = false, held = false;
    platform::Vec2 position{0.0f}, pressPosition{0.0f}, screenSize{0.0f};
    bool operator==(const PointerFrame&) const = default;
};

// What reached the game from outside besides the pointer. Most come between the previous frame and this
// one, in the order they came; the advertisement completing at once and a page opened come during it.
enum class EventKind : uint8_t {
    FieldText = 1,              // the focused input field's text became `text` (typing, erasing)
    EditEnded = 2,              // the focused input field's edit ended (Enter, the window losing focus)
    AdvertisementCompleted = 3, // the advertisement shown earlier has completed
    AdvertisementAtOnce = 4,    // the advertisement shown in this frame completed as it was shown
    PageOpened = 5,             // the game opened `text` in the browser
    Paused = 6,                 // the player paused the match (a key, the pause button, the focus lost)
    Resumed = 7,                // the player went on with it (a key)
};

struct FrameEvent {
    EventKind kind = EventKind::FieldText;
    std::string text;
    bool operator==(const FrameEvent&) const = default;
};

struct Frame {
    float dt = 0.0f;
    PointerFrame pointer;
    std::vector<FrameEvent> events;
    uint8_t check = 0; // a short digest of the bodies and the ball after the frame
    bool operator==(const Frame&) const = default;
};

// A digest of the game's state after a frame, in parts so that a mismatch can say what differs.
struct StateDigest {
    uint64_t store = 0, bodies = 0, ball = 0, routines = 0;
    bool operator==(const StateDigest&) const = default;
};

struct Checkpoint {
    uint64_t frame = 0; // the number of frames played before it (1: after the first frame)
    double time = 0.0;  // the game time then, seconds
    StateDigest digest;
    bool operator==(const Checkpoint&) const = default;
};

struct Recording {
    Header header;
    std::vector<StoredValue> startingSave;
    std::vector<Frame> frames;
    std::vector<Checkpoint> checkpoints;
    bool complete =
        false; // the file ends with its end record; else it was cut off (a crash, a copy cut short)
};

} // namespace replay
