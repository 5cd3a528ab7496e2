#include "app/replay/ReplayWriter.h"

#include <zlib.h>

#include "app/replay/FrameCodec.h"

namespace replay {

namespace {

// A block is sealed once it covers this much game time: the most a crash can lose.
constexpr double kBlockSeconds = 1.0;

void appendRecord(ByteWriter& block, RecordTag tag, const ByteWriter& payload) {
    block.u8(static_cast<uint8_t>(tag));
    block.varint(payload.bytes().size());
    block.raw(payload.bytes());
}

// A block as the stream holds it: its length, its check, its bytes.
ByteWriter framed(const ByteWriter& block) {
    ByteWriter out;
    out.varint(block.bytes().size());
    out.u32(crc32Of(block.bytes().data(), block.bytes().size()));
    out.raw(block.bytes());
    return out;
}

// Compresses `input` into `emit`: with a sync flush, which ends on a byte boundary so that a reader can
// inflate everything sealed so far, or, for the last block, to the stream's end. False on a stream error.
template <class Emit> bool compress(z_stream& z, ByteWriter& input, bool last, Emit&& emit) {
    z.next_in = input.bytes().data();
    z.avail_in = static_cast<uInt>(input.bytes().size());
    uint8_t out[16384];
    const int mode = last ? Z_FINISH : Z_SYNC_FLUSH;
    int status = Z_OK;
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        status = deflate(&z, mode);
        if (status == Z_STREAM_ERROR) return false;
        emit(out, sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
    return true;
}

} // namespace

struct ReplayWriter::Compressor {
    z_stream stream{};
    bool ready = false;
    Compressor() { ready = deflateInit(&stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Compressor() {
        if (ready) deflateEnd(&stream);
    }
};

ReplayWriter::ReplayWriter(ByteSink& sink, const Header& header, const std::vector<StoredValue>& startingSave)
    : sink_(sink), compressor_(std::make_unique<Compressor>()), previous_(firstReferenceFrame(header)) {
    ByteWriter head;
    head.raw(std::vector<uint8_t>(std::begin(kMagic), std::end(kMagic)));
    head.u8(static_cast<uint8_t>(header.version));
    head.u8(static_cast<uint8_t>(header.version >> 8));
    head.u8(static_cast<uint8_t>(header.oldestReader));
    head.u8(static_cast<uint8_t>(header.oldestReader >> 8));
    ByteWriter fields;
    encodeHeader(fields, header);
    head.u32(static_cast<uint32_t>(fields.bytes().size()));
    head.raw(fields.bytes());
    head.u32(crc32Of(fields.bytes().data(), fields.bytes().size()));
    if (!compressor_->ready) failed_ = true;
    emit(head.bytes().data(), head.bytes().size());

    ByteWriter save;
    encodeStartingSave(save, startingSave);
    appendRecord(block_, RecordTag::StartingSave, save);
    seal(false);
}

ReplayWriter::~ReplayWriter() = default;

void ReplayWriter::frame(const Frame& frame) {
    if (finished_) return;
    scratch_.clear();
    encodeFrame(scratch_, frame, previous_);
    appendRecord(block_, RecordTag::Frame, scratch_);
    previous_ = frame;
    previous_.events.clear();
    ++frames_;
    blockSeconds_ += frame.dt;
    if (blockSeconds_ >= kBlockSeconds || block_.bytes().size() >= kMaxBlockBytes / 2) seal(false);
}

void ReplayWriter::checkpoint(const Checkpoint& checkpoint) {
    if (finished_) return;
    scratch_.clear();
    encodeCheckpoint(scratch_, checkpoint);
    appendRecord(block_, RecordTag::Checkpoint, scratch_);
}

void ReplayWriter::finish() {
    if (finished_) return;
    scratch_.clear();
    scratch_.varint(frames_);
    appendRecord(block_, RecordTag::End, scratch_);
    seal(true);
    finished_ = true;
}

std::vector<uint8_t> ReplayWriter::endingNow(const std::optional<Checkpoint>& last) {
    std::vector<uint8_t> tail;
    if (finished_ || failed_) return tail;
    ByteWriter block = block_;
    ByteWriter payload;
    if (last) {
        encodeCheckpoint(payload, *last);
        appendRecord(block, RecordTag::Checkpoint, payload);
        payload.clear();
    }
    payload.varint(frames_);
    appendRecord(block, RecordTag::End, payload);
    // A copy of the stream ends the copy; the recording's own stream goes on as if nothing had happened.
    z_stream copy{};
    if (deflateCopy(&copy, &compressor_->stream) != Z_OK) return tail;
    ByteWriter ending = framed(block);
    const bool whole = compress(copy, ending, true, [&](const uint8_t* data, size_t size) {
        tail.insert(tail.end(), data, data + size);
    });
    deflateEnd(&copy);
    if (!whole) tail.clear();
    return tail;
}

void ReplayWriter::seal(bool last) {
    ByteWriter block = framed(block_);
    block_.clear();
    blockSeconds_ = 0.0;
    if (failed_) return;
    if (!compress(compressor_->stream, block, last,
                  [this](const uint8_t* data, size_t size) { emit(data, size); }))
        failed_ = true;
}

void ReplayWriter::emit(const uint8_t* data, size_t size) {
    if (failed_ || size == 0) return;
    if (!sink_.write(data, size)) {
        failed_ = true;
        return;
    }
    written_ += size;
}

} // namespace replay
