#pragma once
// Writes a replay as the run goes: the header and the starting save at once, then frames and checkpoints
// in compressed blocks, each block handed to the sink as soon as it is sealed (about once a second of game
// time), so that a crash leaves a file that plays up to its last block.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/replay/ByteSink.h"
#include "app/replay/Bytes.h"
#include "app/replay/Recording.h"

namespace replay {

class ReplayWriter {
  public:
    ReplayWriter(ByteSink& sink, const Header& header, const std::vector<StoredValue>& startingSave);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void frame(const Frame& frame);
    void checkpoint(const Checkpoint& checkpoint);
    // The end record and the end of the compressed stream; nothing can be added after it.
    void finish();
    // The bytes that, after everything handed to the sink so far, make a whole file that ends now (the
    // frames not yet sealed, `last`, the end record); the recording itself goes on untouched. Empty once
    // finished (the sink then holds the whole file) or failed.
    std::vector<uint8_t> endingNow(const std::optional<Checkpoint>& last);

    bool failed() const { return failed_; } // the sink refused bytes; the rest of the run goes unrecorded
    bool finished() const { return finished_; }
    uint64_t frames() const { return frames_; }
    uint64_t bytesWritten() const { return written_; }

  private:
    void seal(bool last);
    void emit(const uint8_t* data, size_t size);

    struct Compressor;
    ByteSink& sink_;
    std::unique_ptr<Compressor> compressor_;
    Frame previous_;
    ByteWriter block_;
    ByteWriter scratch_;
    double blockSeconds_ = 0.0;
    uint64_t frames_ = 0;
    uint64_t written_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace replay
