#include "app/replay/ReplayWriter.h"

#include <zlib.h>

#include "app/replay/FrameCodec.h"

namespace replay {

namespace {

// A block is sealed once it covers this much game time: the most a crash can lose.
constexpr double kBlockSeconds = 1.0;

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
    record(static_cast<uint8_t>(RecordTag::StartingSave), save);
    seal(false);
}

ReplayWriter::~ReplayWriter() = default;

void ReplayWriter::frame(const Frame& frame) {
    if (finished_) return;
    scratch_.clear();
    encodeFrame(scratch_, frame, previous_);
    record(static_cast<uint8_t>(RecordTag::Frame), scratch_);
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
    record(static_cast<uint8_t>(RecordTag::Checkpoint), scratch_);
}

void ReplayWriter::finish() {
    if (finished_) return;
    scratch_.clear();
    scratch_.varint(frames_);
    record(static_cast<uint8_t>(RecordTag::End), scratch_);
    seal(true);
    finished_ = true;
}

void ReplayWriter::record(uint8_t tag, const ByteWriter& payload) {
    block_.u8(tag);
    block_.varint(payload.bytes().size());
    block_.raw(payload.bytes());
}

void ReplayWriter::seal(bool last) {
    ByteWriter framed;
    framed.varint(block_.bytes().size());
    framed.u32(crc32Of(block_.bytes().data(), block_.bytes().size()));
    framed.raw(block_.bytes());
    block_.clear();
    blockSeconds_ = 0.0;
    if (failed_) return;

    z_stream& z = compressor_->stream;
    z.next_in = framed.bytes().data();
    z.avail_in = static_cast<uInt>(framed.bytes().size());
    uint8_t out[16384];
    // A sync flush ends the block on a byte boundary, so a reader can inflate everything sealed so far.
    const int mode = last ? Z_FINISH : Z_SYNC_FLUSH;
    int status = Z_OK;
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        status = deflate(&z, mode);
        if (status == Z_STREAM_ERROR) {
            failed_ = true;
            return;
        }
        emit(out, sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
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
