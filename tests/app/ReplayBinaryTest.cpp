// The real executable with --record and --replay, without a window: a recorded run replays as the same
// game, and every file that cannot be played (another build's among them) ends with exit 2 and one line
// saying why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayWriter.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"

namespace {

using apptest::Ran;

// Empty display variables leave the child process no display to connect to, and XDG_DATA_HOME
// inside the scratch folder keeps per-user data out of the real home. A test can then look in that
// folder for anything a run left behind.
apptest::RunOptions headlessIn(const apptest::ScratchFolder& home) {
    apptest::RunOptions options;
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_DATA_HOME", home.path()}};
    return options;
}

// A file that cannot be opened gives an empty vector, not an error, so a caller that relies on the
// content has to check the size.
std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The recording written again as it is, frames and digests alike.
std::vector<uint8_t> written(const replay::Recording& recording) {
    replay::MemorySink sink;
    replay::ReplayWriter writer(sink, recording.header, recording.startingSave);
    size_t next = 0;
    for (size_t i = 0; i < recording.frames.size(); ++i) {
        writer.frame(recording.frames[i]);
        // A checkpoint's frame is the number of frames written before it, not an index: one with
        // frame 30 goes in right after frames[29]. Checkpoints must be in ascending order, since
        // one that matches no count would hold back all those behind it.
        for (; next < recording.checkpoints.size() && recording.checkpoints[next].frame == i + 1; ++next)
            writer.checkpoint(recording.checkpoints[next]);
    }
    // Without this the bytes would read back as a recording cut off before its end.
    writer.finish();
    return sink.bytes;
}

// Counts newline characters, so a message counts as one line only if it ends in a newline; an
// unterminated one gives 0.
size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// One run is recorded for the whole suite and shared by its tests, so a test that needs a variant
// writes it to another file in the scratch folder and leaves the recording as it is.
class ReplayBinary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch_ = new apptest::ScratchFolder();
        const Ran ran = apptest::runBinary({"--headless", "--quiet", "--seed", "4", "--stages", "1", "--save",
                                            scratch_->file("progress.db"), "--record", recorded()},
                                           headlessIn(*scratch_));
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    static std::string recorded() { return scratch_->file("run.dbreplay"); }
    static Ran replay(const std::string& path) {
        return apptest::runBinary({"--replay", path}, headlessIn(*scratch_));
    }

    // Owned by the suite and null outside it: recorded() and replay() dereference it, so they may
    // be called only between SetUpTestSuite and TearDownTestSuite.
    static apptest::ScratchFolder* scratch_;
};

apptest::ScratchFolder* ReplayBinary::scratch_ = nullptr;

TEST_F(ReplayBinary, ARecordedRunReplaysAsTheSameGameWithoutTouchingAnySave) {
    // Cleared first, so that if the folder exists afterwards, this replay made it.
    std::filesystem::remove_all(scratch_->file("dodgeball"));
    const Ran ran = replay(recorded());
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_NE(ran.out.find("replay: every digest matched"), std::string::npos) << ran.out;
    EXPECT_FALSE(std::filesystem::exists(scratch_->file("dodgeball")))
        << "a replay plays on its own save, in memory";
    // The recording carries the player's starting save, so its mode must be exactly 0600: readable
    // and writable by the owner, nothing for group or others.
    EXPECT_EQ(std::filesystem::status(recorded()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ReplayBinary, FilesThatCannotBePlayedExitTwoWithOneLine) {
    const std::vector<uint8_t> good = bytesOf(recorded());
    // Also catches an unreadable recording, before the fixed offsets below index into it.
    ASSERT_GT(good.size(), 1000u);
    std::vector<uint8_t> future = good;
    // Byte 8 is the low byte of the format version and byte 10 that of the oldest reader able to
    // play the file. Both are raised, because a newer version that still admits older readers is
    // played.
    future[8] = 9;
    future[10] = 9;
    const std::string text = "just some text\n";
    replay::ReadResult read = replay::readReplay(good);
    ASSERT_TRUE(read.recording) << read.error;
    // The same run as another build would have recorded it.
    replay::Recording other = *read.recording;
    other.header.buildId = "0.0.9+data.00000000deadbeef";
    // The same run as this build's version with other code would have recorded it: the data and version
    // agree.
    replay::Recording otherCode = *read.recording;
    const std::string ours = read.recording->header.buildId;
    // Skips the six characters of "+code." to the first digit of the code hash. In an id starting
    // "0.1.0+code." the marker is at 5, so code is 11 and ".data." must follow the 16 digits at
    // 27. Without the marker, npos + 6 wraps round to 5, and the next assertion stops the test
    // before the id is cut up.
    const size_t code = ours.find("+code.") + 6;
    ASSERT_EQ(ours.find(".data.", code), code + 16) << ours;
    otherCode.header.buildId = ours.substr(0, code) + "0000000000000000" + ours.substr(code + 16);
    ASSERT_NE(otherCode.header.buildId, ours);
    const std::string otherCodeSays =
        "recorded by build " + otherCode.header.buildId + ", and this is build " + ours + " (other code:";
    // One crafted frame time: played, the world would catch up one physics step at a time for ever.
    const auto withFrameTime = [&](float dt) {
        replay::Recording crafted = *read.recording;
        crafted.frames.at(100).dt = dt;
        // Writing the recording anew gives the file valid checks, so the time step itself is what
        // gets refused; a byte patched in place would be reported as damage instead.
        return written(crafted);
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string says;
    } cases[] = {
        {"empty", {}, "is empty"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a replay file"},
        {"future", future, "replay format 9"},
        {"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "without its end"},
        {"other build", written(other),
         "recorded by build 0.0.9+data.00000000deadbeef, and this is build 0.1.0"},
        {"other code", written(otherCode), otherCodeSays},
        {"a frame of 1e9 s", withFrameTime(1e9f),
         "a frame in it has a time step no front end gives (1e+09 s)"},
        {"an endless frame", withFrameTime(std::numeric_limits<float>::infinity()), "(inf s)"},
        {"the longest float", withFrameTime(std::numeric_limits<float>::max()), "(3.40282e+38 s)"},
    };
    for (const auto& c : cases) {
        // The case's name doubles as its file name, so names must be unique and free of slashes.
        const std::string path = scratch_->file(c.name);
        write(path, c.bytes);
        const Ran ran = replay(path);
        EXPECT_EQ(ran.exitCode, 2) << c.name << ": " << ran.err;
        EXPECT_EQ(lineCount(ran.err), 1u) << c.name << ": " << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.name << ": " << ran.err;
    }
    // Not a file at all, and one that never ends: refused once it passes the largest recording.
    for (const std::string& path : {scratch_->file("missing"), scratch_->path(), std::string("/dev/zero")}) {
        const Ran ran = replay(path);
        EXPECT_EQ(ran.exitCode, 2) << path << ": " << ran.err;
        EXPECT_EQ(lineCount(ran.err), 1u) << ran.err;
    }
    EXPECT_NE(replay("/dev/zero").err.find("it is larger than 48 MB"), std::string::npos);
}

TEST_F(ReplayBinary, AChangedInputEndsTheReplayWithExitThreeAtTheFrameWhereTheRunsPart) {
    replay::ReadResult read = replay::readReplay(bytesOf(recorded()));
    ASSERT_TRUE(read.recording) << read.error;
    replay::Recording changed = *read.recording;
    // Shows that rewriting adds no difference of its own, so a replay that parts below does so
    // because of the moved press.
    ASSERT_EQ(written(changed), bytesOf(recorded())) << "written again unchanged, it is the same file";
    // The first press (the consent notice's tick) lands beside every button instead.
    size_t press = 0;
    while (press < changed.frames.size() && !changed.frames[press].pointer.wentDown)
        ++press;
    ASSERT_LT(press, changed.frames.size());
    // Both positions move together, so the frame stays consistent; the later frames keep their
    // recorded input.
    changed.frames[press].pointer.pressPosition = {1, 1};
    changed.frames[press].pointer.position = {1, 1};
    const std::string path = scratch_->file("changed.dbreplay");
    write(path, written(changed));
    const Ran ran = replay(path);
    // Exit 3 means the file was played but came out differently, as opposed to 2 for a file that
    // is refused.
    EXPECT_EQ(ran.exitCode, 3) << ran.out << ran.err;
    EXPECT_EQ(lineCount(ran.err), 1u) << ran.err;
    EXPECT_NE(ran.err.find("replay: the runs part at frame "), std::string::npos) << ran.err;
}

TEST_F(ReplayBinary, RecordAndReplayTogetherAreRefused) {
    const Ran ran =
        apptest::runBinary({"--record", scratch_->file("a"), "--replay", recorded()}, headlessIn(*scratch_));
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_NE(ran.err.find("do not go together"), std::string::npos) << ran.err;
}

TEST_F(ReplayBinary, ARecordingThatCannotBeWrittenEndsTheRunAtOnce) {
    // The missing parent folders make the recording impossible to open. The run has a save of its
    // own, apart from the suite's progress.db.
    const Ran ran = apptest::runBinary({"--headless", "--stages", "1", "--save", scratch_->file("p2.db"),
                                        "--record", scratch_->file("no/such/folder/run.dbreplay")},
                                       headlessIn(*scratch_));
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_NE(ran.err.find("cannot be written"), std::string::npos) << ran.err;
}

} // namespace
