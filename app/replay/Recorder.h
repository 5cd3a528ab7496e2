#pragma once
// Records a run as it is played: every frame's time step, the pointer as the game saw it, what was typed,
// the services' outcomes, and every couple of seconds of game time a digest of the game's state.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/ByteSink.h"
#include "app/replay/Digest.h"
#include "app/replay/FrameHook.h"
#include "app/replay/ReplayWriter.h"
#include "app/replay/ServiceTaps.h"

class BallController;

namespace platform {
class InputField;
class KeyValueStore;
class World;
} // namespace platform

namespace replay {

// Game seconds between two digests.
inline constexpr double kCheckpointSeconds = 2.0;
// The most a recording grows to; the end record is written there and the rest of the run goes unrecorded.
inline constexpr uint64_t kLargestRecording = 32ull << 20;

// The store's values as a replay's starting save; take them before the game starts up on the store.
std::vector<StoredValue> startingSaveOf(const platform::KeyValueStore& store);

class Recorder : public FrameHook {
  public:
    // Writes the header and the starting save at once, then wraps the world's advertising and browser so
    // that their outcomes are noted. `world` must have started up on a store holding `startingSave`; the
    // services and the input field call back into the recorder, so it lives until the world's last frame.
    Recorder(ByteSink& sink, const Header& header, const std::vector<StoredValue>& startingSave,
             platform::World& world, const BallController* ball);
    ~Recorder() override;

    bool playing() const override { return false; }
    void afterInput() override;
    float beforeFrame(float dt) override;
    void afterFrame() override;
    // The run has ended normally: a last digest and the end record.
    void finish();
    // Between frames: what, after the bytes the sink has had, makes a whole file ending now (with a last
    // digest), while the recording goes on (see ReplayWriter::endingNow).
    std::vector<uint8_t> endingNow();

    const ReplayWriter& writer() const { return writer_; }

  private:
    std::optional<Checkpoint> digestNowIfDue();
    void note(EventKind kind, std::string text = {});
    void lookAtInput();
    void rememberInput();

    platform::World& world_;
    ReplayWriter writer_;
    StateDigester digester_;
    RecordedAdvertising* advertising_ = nullptr;
    bool inFrame_ = false; // an edit the game itself ends during a frame is the game's, not the player's
    std::vector<FrameEvent> events_;
    double nextCheckpoint_ = kCheckpointSeconds;
    uint64_t lastCheckpointFrame_ = 0;
    // The focused input field as it was last looked at, so that only the player's edits are noted.
    platform::InputField* field_ = nullptr;
    std::string fieldText_;
    bool fieldFocused_ = false;
    bool paused_ = false;
    float dt_ = 0.0f;
};

} // namespace replay
