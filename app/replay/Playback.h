#pragma once
// Plays a recording into a world: before each frame the recorded input is put where the front end's own
// would have gone, and after it the state is checked against the recording's digests. The first
// difference ends the replay: from there on it would show a different game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/Digest.h"
#include "app/replay/FrameHook.h"
#include "app/replay/Recording.h"
#include "app/replay/ServiceTaps.h"

namespace frontend {
class MatchPause;
}
namespace platform {
class MemoryStore;
class World;
} // namespace platform
namespace scene {
struct Scene;
}

namespace replay {

struct Parting {
    uint64_t frame = 0; // the first frame after which the two runs differ (1: the first frame)
    double time = 0.0;  // the game time after it
    std::string what;   // what differs, in words
};

struct Verdict {
    uint64_t framesPlayed = 0, framesRecorded = 0;
    size_t digestsMatched = 0, digestsRecorded = 0;
    bool complete = false; // the recording had its end; else it stops where the recorded run was cut off
    std::optional<Parting> parted;

    // 0: every digest matched; 3: the runs parted; 2: the recording was cut off (all it had matched).
    int exitCode() const;
    std::string describe() const; // one line
};

// A fresh store holding the recording's starting save: the replay plays on it, never on the player's.
std::unique_ptr<platform::MemoryStore> storeFor(const Recording& recording);

class Playback : public FrameHook {
  public:
    // `world` has been built with `scene` and started up from the recording's seed and starting save; the
    // playback replaces its advertising and browser with ones that follow the recording. A run recorded with
    // a player at a window had its match pause: the playback keeps one of its own, as that window did.
    // Those call back into the playback, so it lives until the world's last frame.
    Playback(const Recording& recording, platform::World& world, const scene::Scene& scene);
    ~Playback() override;

    bool playing() const override { return true; }
    float beforeFrame(float dt) override;
    void afterFrame() override;

    bool finished() const { return next_ >= recording_.frames.size() || verdict_.parted.has_value(); }
    const Verdict& verdict() const { return verdict_; }
    uint64_t framesLeft() const { return recording_.frames.size() - next_; }
    // The frame time of the frame that plays next (zero once finished).
    float nextFrameSeconds() const;

  private:
    void applyPointer(const PointerFrame& pointer);
    void part(std::string what);

    const Recording& recording_;
    platform::World& world_;
    StateDigester digester_;
    ReplayedAdvertising* advertising_ = nullptr;
    std::unique_ptr<frontend::MatchPause> pause_;
    size_t next_ = 0;                    // the frame to play next
    size_t checkpoint_ = 0;              // the next digest to compare
    bool atOnceLeft_ = false;            // the frame playing has an advertisement completing as it is shown
    std::vector<std::string> pagesLeft_; // pages the frame playing opened, in order, not yet opened again
    std::vector<std::string> pagesExtra_;
    Verdict verdict_;
};

} // namespace replay
