// The replay reader under a few thousand mutated files: whatever the bytes, it answers with a recording
// it holds to its limits or with one line saying why not, and never reads out of bounds (the sanitizer
// build runs this too), hangs or asks for unbounded memory.

#include <gtest/gtest.h>

#include <random>

#include "app/replay/FrameCodec.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayReader.h"
#include "app/support/Play.h"

namespace {

using namespace replay;

constexpr uint64_t kFrameCap = 3000;

// A real run of the bot for a minute and a half of game time, with the consent notice on the way: the
// mutations start from what the game writes.
const std::vector<uint8_t>& recordedRun() {
    static const std::vector<uint8_t> bytes = [] {
        auto session = apptest::startGame(apptest::storeWith(), 5);
        MemorySink sink;
        Header header;
        header.buildId = "fuzz";
        header.seed = 5;
        Recorder recorder(sink, header,
                          {{"AgreementInt", int64_t{0}}, {"TeamPlayerName", std::string("Fuzz")}},
                          session->world(), session->scene().ball);
        session->setFrameHook(&recorder);
        for (int i = 0; i < 90 * 60; ++i)
            session->frame();
        recorder.finish();
        return sink.bytes;
    }();
    return bytes;
}

std::vector<uint8_t> mutated(const std::vector<uint8_t>& original, std::mt19937_64& random) {
    std::vector<uint8_t> bytes = original;
    const auto anywhere = [&](size_t size) {
        return std::uniform_int_distribution<size_t>(0, size - 1)(random);
    };
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        switch (random() % 6) {
        case 0: // a flipped bit
            bytes[anywhere(bytes.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
            break;
        case 1: // a byte overwritten
            bytes[anywhere(bytes.size())] = static_cast<uint8_t>(random());
            break;
        case 2: // cut off
            bytes.resize(anywhere(bytes.size()));
            break;
        case 3: { // bytes inserted
            const size_t at = anywhere(bytes.size());
            const size_t count = 1 + random() % 16;
            for (size_t i = 0; i < count; ++i)
                bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
            break;
        }
        case 4: { // bytes taken out
            const size_t at = anywhere(bytes.size());
            const size_t count = std::min<size_t>(bytes.size() - at, 1 + random() % 64);
            bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
            break;
        }
        default: { // a piece of the file copied over another place
            const size_t from = anywhere(bytes.size()), to = anywhere(bytes.size());
            const size_t count =
                std::min({bytes.size() - from, bytes.size() - to, size_t{1} + random() % 256});
            std::copy_n(bytes.begin() + static_cast<long>(from), count,
                        bytes.begin() + static_cast<long>(to));
            break;
        }
        }
    }
    return bytes;
}

TEST(ReplayFuzz, MutatedFilesAreReadWithinLimitsOrRefusedInOneLine) {
    const std::vector<uint8_t>& original = recordedRun();
    ReadLimits limits;
    limits.maxFrames = kFrameCap;
    limits.maxInflatedBytes = 8u << 20;
    std::mt19937_64 random(19);
    int refused = 0, read = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::vector<uint8_t> bytes = mutated(original, random);
        const ReadResult result = readReplay(bytes, limits);
        if (result.recording) {
            ++read;
            EXPECT_LE(result.recording->frames.size(), kFrameCap);
            EXPECT_LE(result.recording->checkpoints.size(), result.recording->frames.size());
        } else {
            ++refused;
            ASSERT_FALSE(result.error.empty()) << "case " << i;
            ASSERT_EQ(result.error.find('\n'), std::string::npos) << "case " << i << ": " << result.error;
        }
    }
    // Both answers must come up, or the mutations never reached the reader's insides.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(read, 100);
}

// The blocks' checks keep most damage away from the decoders; these get the damage directly.
TEST(ReplayFuzz, TheRecordDecodersTakeAnyBytes) {
    std::mt19937_64 random(23);
    Header header;
    header.buildId = "0.1.0+data.0000";
    const Frame reference = firstReferenceFrame(header);
    Frame busy = reference;
    busy.dt = 0.016f;
    busy.pointer.position = {3, 4};
    busy.pointer.wentDown = true;
    busy.events = {
        {EventKind::FieldText, "Ann"}, {EventKind::PageOpened, "https://a.test"}, {EventKind::EditEnded, {}}};
    std::vector<std::vector<uint8_t>> seeds(4);
    {
        ByteWriter w;
        encodeFrame(w, busy, reference);
        seeds[0] = w.bytes();
    }
    {
        ByteWriter w;
        encodeHeader(w, header);
        seeds[1] = w.bytes();
    }
    {
        ByteWriter w;
        encodeStartingSave(w, {{"A", int64_t{1}}, {"B", std::string("text")}});
        seeds[2] = w.bytes();
    }
    {
        ByteWriter w;
        encodeCheckpoint(w, {7, 1.5, {1, 2, 3, 4}});
        seeds[3] = w.bytes();
    }
    for (int i = 0; i < 4000; ++i) {
        const size_t kind = static_cast<size_t>(i) % seeds.size();
        const std::vector<uint8_t> bytes = mutated(seeds[kind], random);
        ByteCursor in(bytes.data(), bytes.size());
        switch (kind) {
        case 0: {
            Frame frame;
            if (decodeFrame(in, frame, reference)) {
                EXPECT_LE(frame.events.size(), kMaxEventsPerFrame);
            }
            break;
        }
        case 1: {
            Header decoded;
            if (decodeHeader(in, decoded)) {
                EXPECT_LE(decoded.buildId.size(), kMaxTextBytes);
            }
            break;
        }
        case 2: {
            std::vector<StoredValue> values;
            if (decodeStartingSave(in, values)) {
                EXPECT_LE(values.size(), kMaxStoredValues);
            }
            break;
        }
        default: {
            Checkpoint checkpoint;
            decodeCheckpoint(in, checkpoint);
            break;
        }
        }
        EXPECT_LE(in.left(), bytes.size());
    }
}

} // namespace
