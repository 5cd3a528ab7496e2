// The replay file on its own: what is written reads back the same, a file cut off anywhere reads as what
// was sealed before the cut, and files that are not replays, damaged or from a later format are refused
// with one line.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayWriter.h"

namespace {

using namespace replay;

// The seed fills all 64 bits, so a narrower field would show. The version is left at its default,
// which the round trip expects to be kFormatVersion.
Header sampleHeader() {
    Header header;
    header.buildId = "0.1.0+data.0123456789abcdef";
    header.seed = 0xFEEDFACECAFEBEEFull;
    header.width = 540;
    header.height = 960;
    header.frontEnd = "window";
    return header;
}

// Chosen for the edges of the encoding: a negative number, the smallest one (whose negation
// overflows), text of several bytes per letter, and an empty string that must stay a string. The
// order counts too, as the vectors are compared element by element.
const std::vector<StoredValue> kSave = {{"AgreementInt", int64_t{1}},
                                        {"NuDavaiDavaiVzlamivai", int64_t{-7}},
                                        {"TeamPlayerName", std::string("Ёжики")},
                                        {"YearInt", int64_t{INT64_MIN}},
                                        {"PTname1", std::string()}};

// Frames that use every field: presses, drags, taps inside one frame, a resized window, changing frame
// times (negative zero too), and every kind of event.
std::vector<Frame> sampleFrames() {
    std::vector<Frame> frames;
    for (int i = 0; i < 200; ++i) {
        Frame f;
        // Frames 7, 57, 107 and 157 are long ones, so the frame time changes and changes back.
        f.dt = i % 50 == 7 ? 0.033f : 1.0f / 60.0f;
        if (i == 3) f.dt = -0.0f;
        f.pointer.screenSize = i < 100 ? platform::Vec2{540, 960} : platform::Vec2{1080, 1920};
        f.pointer.position = {static_cast<float>(i % 17) * 31.5f, 900.0f - static_cast<float>(i)};
        f.pointer.pressPosition = {static_cast<float>(i / 20) * 10.0f, 5.0f};
        // Presses start at 0, 20, 40 and so on and end ten frames later. Frame 41 has both a press
        // and a release while held is true, the case of a tap inside one frame.
        f.pointer.wentDown = i % 20 == 0 || i == 41;
        f.pointer.wentUp = i % 20 == 10 || i == 41;
        f.pointer.held = i % 20 < 10;
        // The cast keeps the low eight bits: frame 7 gives 259, stored as 3.
        f.check = static_cast<uint8_t>(i * 37);
        if (i == 12) f.events = {{EventKind::FieldText, "Ann"}, {EventKind::EditEnded, ""}};
        if (i == 60)
            f.events = {{EventKind::AdvertisementAtOnce, ""},
                        {EventKind::PageOpened, "https://x.test/p?q=1"}};
        if (i == 150) f.events = {{EventKind::AdvertisementCompleted, ""}};
        frames.push_back(f);
    }
    return frames;
}

// Writes the frames with a digest every 30 frames; `finish` false leaves the file as a crash would.
std::vector<uint8_t> writeSample(bool finish = true) {
    MemorySink sink;
    ReplayWriter writer(sink, sampleHeader(), kSave);
    const std::vector<Frame> frames = sampleFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        writer.frame(frames[i]);
        // The frame is a count, not an index: at i = 89 the checkpoint says frame 90, time 1.5 and
        // digest {89, 267, ~89, 11392}. With 200 frames there are six, and the last 20 frames have
        // none after them.
        if ((i + 1) % 30 == 0) writer.checkpoint({i + 1, (i + 1) / 60.0, {i, i * 3, ~i, i << 7}});
    }
    if (finish) writer.finish();
    // Without finish() these are just the bytes that had reached the sink; frames the writer still
    // holds are missing.
    return sink.bytes;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
    const ReadResult read = readReplay(writeSample());
    ASSERT_TRUE(read.recording) << read.error;
    const Recording& r = *read.recording;
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.header.buildId, sampleHeader().buildId);
    EXPECT_EQ(r.header.seed, sampleHeader().seed);
    EXPECT_EQ(r.header.width, 540u);
    EXPECT_EQ(r.header.height, 960u);
    EXPECT_EQ(r.header.frontEnd, "window");
    EXPECT_EQ(r.header.version, kFormatVersion);
    EXPECT_EQ(r.startingSave, kSave);
    const std::vector<Frame> frames = sampleFrames();
    ASSERT_EQ(r.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(r.frames[i], frames[i]) << "frame " << i;
    // Needed beside the comparison of frames, because -0.0f == 0.0f holds and a lost sign would
    // pass a plain float comparison.
    EXPECT_TRUE(std::signbit(r.frames[3].dt)) << "negative zero stays negative zero";
    // One for every full 30 of the 200 frames; index 2 is therefore the one after frame 90.
    ASSERT_EQ(r.checkpoints.size(), 6u);
    EXPECT_EQ(r.checkpoints[2].frame, 90u);
    EXPECT_EQ(r.checkpoints[2].digest, (StateDigest{89, 89 * 3, ~uint64_t{89}, uint64_t{89} << 7}));
}

TEST(ReplayFormat, FramesTakeAFewBytesEach) {
    // A person's run keeps its pointer still most of the time; a long recording must stay small.
    MemorySink sink;
    ReplayWriter writer(sink, sampleHeader(), kSave);
    Frame still;
    still.dt = 1.0f / 60.0f;
    still.pointer.screenSize = {540, 960};
    // 3600 frames in under 1000 bytes is less than a third of a byte each. Even one byte per frame
    // would fail, so repeated frames have to be packed together.
    for (int i = 0; i < 60 * 60; ++i)
        writer.frame(still);
    writer.finish();
    EXPECT_LT(sink.bytes.size(), 1000u) << "a minute of a still pointer";
}

TEST(ReplayFormat, AFileCutOffAnywhereReadsAsWhatWasSealedBeforeTheCut) {
    // Left unfinished, so even the full length must read as incomplete.
    const std::vector<uint8_t> whole = writeSample(false);
    const std::vector<Frame> frames = sampleFrames();
    size_t lastFrames = 0;
    // Runs from the empty file up to and including the whole one, so a cut falls on every block
    // border and inside every block.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        const ReadResult read = readReplay(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
        if (!read.recording) {
            EXPECT_FALSE(read.error.empty());
            // Refusal is allowed just at the start. Once a cut has given frames, a longer one that
            // is refused means a torn block spoiled the sealed ones before it.
            EXPECT_EQ(lastFrames, 0u)
                << "once the starting save is in, every longer cut is playable; cut " << cut;
            continue;
        }
        const Recording& r = *read.recording;
        EXPECT_FALSE(r.complete) << cut;
        EXPECT_EQ(r.startingSave, kSave);
        // Fatal, because the loop below indexes the expected frames by the number that was read.
        ASSERT_LE(r.frames.size(), frames.size());
        EXPECT_GE(r.frames.size(), lastFrames) << "a longer cut never holds fewer frames";
        lastFrames = r.frames.size();
        for (size_t i = 0; i < r.frames.size(); ++i)
            ASSERT_EQ(r.frames[i], frames[i]) << "cut " << cut << ", frame " << i;
        // A checkpoint beyond the frames read would ask a replay to compare a state it never
        // reaches.
        for (const Checkpoint& c : r.checkpoints)
            EXPECT_LE(c.frame, r.frames.size());
    }
    // Blocks are sealed about once a second of game time: a crash loses at most the last one.
    EXPECT_GE(lastFrames, frames.size() - 61);
}

// Each number is stored low byte first: 7 becomes 07 00. No check is made anew here, so the test
// of a newer file also relies on these four bytes lying outside the header's check.
std::vector<uint8_t> withVersions(std::vector<uint8_t> bytes, uint16_t version, uint16_t oldestReader) {
    bytes[8] = static_cast<uint8_t>(version);
    bytes[9] = static_cast<uint8_t>(version >> 8);
    bytes[10] = static_cast<uint8_t>(oldestReader);
    bytes[11] = static_cast<uint8_t>(oldestReader >> 8);
    return bytes;
}

TEST(ReplayFormat, ANewerFileThatOlderReadersMayPlayIsRead) {
    // The version says who wrote the file, the oldest reader who may play it. Only the second
    // decides, so a version one higher is read and reported as it stands.
    const ReadResult read = readReplay(withVersions(writeSample(), kFormatVersion + 1, kOldestReader));
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->header.version, kFormatVersion + 1);
    EXPECT_EQ(read.recording->frames.size(), sampleFrames().size());
}

TEST(ReplayFormat, BadFilesAreRefusedWithOneLineSayingWhy) {
    const std::vector<uint8_t> good = writeSample();
    // XOR with a value other than zero changes the byte whatever it was, so no case can turn out
    // undamaged by chance.
    const auto flipped = [&](size_t at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x5a;
        return bytes;
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    const std::string text = "{\"not\": \"a replay\"}";
    // Each case must fail at its own stage, which the expected words tell apart: the start, the
    // version, the header, the stream and what follows the end.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "empty"},
        {"foreign", std::vector<uint8_t>(text.begin(), text.end()), "not a replay"},
        {"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "cut off inside its header"},
        {"from the future", withVersions(good, 7, 5), "format 7, which needs a reader of format 5"},
        {"version zero", withVersions(good, 0, 0), "version is damaged"},
        {"header byte", flipped(20), "header is damaged"},
        {"stream byte", flipped(good.size() / 2), "damaged"},
        {"stream's check", flipped(good.size() - 2), "damaged"},
        {"bytes after the end", trailing, "after its end"},
    };
    for (const auto& c : cases) {
        const ReadResult read = readReplay(c.bytes);
        EXPECT_FALSE(read.recording) << c.what;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
        // The message carries no newline at all, not even a final one.
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ReplayFormat, AReaderHoldsNoMoreFramesThanItWasAskedTo) {
    ReadLimits limits;
    // Well below the sample's 200 frames. Reaching the limit is no error: the first 50 are
    // returned, and complete is false because the end was not reached.
    limits.maxFrames = 50;
    const ReadResult read = readReplay(writeSample(), limits);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->frames.size(), 50u);
    EXPECT_FALSE(read.recording->complete);
}

} // namespace

namespace {

std::vector<uint8_t> writeFrames(const std::vector<Frame>& frames, int framesPerDigest) {
    MemorySink sink;
    ReplayWriter writer(sink, sampleHeader(), kSave);
    for (size_t i = 0; i < frames.size(); ++i) {
        writer.frame(frames[i]);
        if ((i + 1) % static_cast<size_t>(framesPerDigest) == 0)
            writer.checkpoint({i + 1, static_cast<double>(i + 1) * frames[i].dt, {1, 2, 3, 4}});
    }
    writer.finish();
    return sink.bytes;
}

} // namespace

// A front end gives the game a time step between zero and the longest one, and a pointer on a screen; a
// frame time of 1e9 s would have the replay catch up one physics step at a time for ever.
TEST(ReplayFormat, FramesNoFrontEndGivesAreRefusedBeforePlay) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(Frame&)> change;
        const char* says;
    } cases[] = {
        {"a time step of 1e9 s", [](Frame& f) { f.dt = 1e9f; }, "time step no front end gives (1e+09 s)"},
        {"an infinite time step", [&](Frame& f) { f.dt = infinity; }, "time step no front end gives (inf s)"},
        {"the largest float", [](Frame& f) { f.dt = std::numeric_limits<float>::max(); }, "time step"},
        {"a time step just past the longest",
         [](Frame& f) { f.dt = std::nextafter(kLongestFrameSeconds, 1.0f); }, "time step"},
        {"not a number", [&](Frame& f) { f.dt = nan; }, "time step"},
        {"a negative time step", [](Frame& f) { f.dt = -0.016f; }, "time step"},
        {"a pointer at infinity", [&](Frame& f) { f.pointer.position.x = infinity; }, "pointer"},
        {"a press not a number", [&](Frame& f) { f.pointer.pressPosition.y = nan; }, "pointer"},
        {"a screen of 1e30 pixels",
         [](Frame& f) {
             f.pointer.screenSize = {1e30f, 960.0f};
         },
         "screen size"},
        {"a screen of negative width",
         [](Frame& f) {
             f.pointer.screenSize = {-540.0f, 960.0f};
         },
         "screen size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Frame> frames = sampleFrames();
        c.change(frames[120]);
        const ReadResult read = readReplay(writeFrames(frames, 30));
        EXPECT_FALSE(read.recording);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
    std::vector<Frame> edges = sampleFrames();
    edges[5].dt = kLongestFrameSeconds;
    edges[6].dt = 0.0f;
    edges[7].pointer.position = {-200.0f, 5000.0f}; // dragged past the window's edge
    edges[8].pointer.screenSize = {0.0f, 0.0f};
    const ReadResult read = readReplay(writeFrames(edges, 30));
    EXPECT_TRUE(read.recording) << "what front ends do give is played: " << read.error;
}

// Frames that repeat pack a thousand to a byte; a reader that took them all would hold 64 bytes of memory
// for each, a gigabyte for a 64 KB file.
TEST(ReplayFormat, WhatAFileCostsToReadGrowsWithItsSize) {
    Frame still;
    still.pointer.screenSize = {540, 960};
    const std::vector<uint8_t> packed = writeFrames(std::vector<Frame>(1'000'000, still), 1'000'000);
    const ReadResult refused = readReplay(packed);
    EXPECT_FALSE(refused.recording) << packed.size() << " bytes";
    EXPECT_NE(refused.error.find("more than a replay of its size can hold"), std::string::npos)
        << refused.error;

    // The most a recording of the game packs: left idle in a menu at a thousand frames a second, with its
    // digests every two seconds unchanged.
    Frame idle = still;
    idle.dt = 0.001f;
    idle.check = 0x5a;
    const std::vector<uint8_t> honest = writeFrames(std::vector<Frame>(300'000, idle), 2000);
    const ReadResult read = readReplay(honest);
    ASSERT_TRUE(read.recording) << honest.size() << " bytes: " << read.error;
    EXPECT_EQ(read.recording->frames.size(), 300'000u);
}

// The starting save is the whole progress: a run recorded on a history of 200,000 tournaments plays back.
TEST(ReplayFormat, AStartingSaveWithALongHistoryReadsBack) {
    std::vector<StoredValue> save = kSave;
    for (int n = 1; n <= 200'000; ++n) {
        save.push_back(
            {"PTname" + std::to_string(n), std::string("OLYMPIC CUP ") + std::to_string(2020 + n)});
        save.push_back({"PTplace" + std::to_string(n), int64_t{1 + n % 16}});
    }
    MemorySink sink;
    ReplayWriter writer(sink, sampleHeader(), save);
    for (const Frame& frame : sampleFrames())
        writer.frame(frame);
    writer.finish();
    const ReadResult read = readReplay(sink.bytes);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_TRUE(read.recording->startingSave == save);
    EXPECT_EQ(read.recording->frames.size(), sampleFrames().size());
}
