#pragma once
// A run recorded into memory as it is played, for a front end with no files of its own (the browser),
// which hands the recording on as a whole file whenever the player asks for it.

#include <cstdint>
#include <vector>

#include "app/replay/ByteSink.h"
#include "app/replay/Recorder.h"

namespace replay {

class MemoryRecording {
  public:
    // As Recorder's: `world` has started up on a store holding `startingSave`.
    MemoryRecording(const Header& header, const std::vector<StoredValue>& startingSave,
                    platform::World& world, const BallController* ball)
        : recorder_(sink_, header, startingSave, world, ball) {}

    Recorder& recorder() { return recorder_; }
    // Between frames: the run so far as a replay file that ends after the last frame played, as if the run
    // had ended there; the recording goes on. Past its largest size, the file as it ended there.
    std::vector<uint8_t> wholeFileNow();

  private:
    MemorySink sink_;
    Recorder recorder_;
};

} // namespace replay
