// Whole games recorded and played back in the test process: a game played by the autoplay player and one
// played by a scripted pointer (with typing, a page opened and an advertisement that completes later) end
// in the same save and the same digests; a recording kept in memory is a whole file at any moment; a
// changed input is caught at the frame where the runs part;
// a recording of other scene data or of another build is refused, naming what differs; a file cut short plays
// up to its end and says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/bot/ScreenReader.h"
#include "app/replay/BuildId.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/MemoryRecording.h"
#include "app/replay/Playback.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayReader.h"
#include "app/support/Play.h"
#include "app/support/SaveFile.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"

namespace {

using namespace replay;

// What one recorded game leaves behind: the recording's bytes, and the store's entries and full
// state digest read from the session after its last recorded frame. A replay of the bytes has to
// arrive at the same two end values.
struct Run {
    std::vector<uint8_t> bytes;
    platform::StoredValues finalSave;
    StateDigest finalDigest;
};

struct Replayed {
    Verdict verdict;
    platform::StoredValues finalSave;
    StateDigest finalDigest;
};

// replayed() does not compare the build id, so a fixed "test" is enough here; the tests about
// refusal put their own id into the header that was read back.
Header headerFor(uint64_t seed) {
    Header header;
    header.buildId = "test";
    header.seed = seed;
    header.frontEnd = "headless";
    return header;
}

// Starts a fresh session from the recording's own starting save and seed, then lets Playback, as
// the frame hook, drive frames until it says it is finished. The end state is read from the live
// session and not from the recording, so comparing it with a Run is an independent check beside
// the verdict.
Replayed replayed(const Recording& recording) {
    auto session = apptest::startGame(storeFor(recording), recording.header.seed);
    Playback playback(recording, session->world(), session->scene());
    session->setFrameHook(&playback);
    while (!playback.finished())
        session->frame();
    return {playback.verdict(), session->store().entries(),
            StateDigester(session->world(), session->scene().ball).full()};
}

// A reading error is reported with EXPECT because ASSERT cannot be used in a function that returns
// a value. The caller then gets an empty Recording and goes on, so tests that need real content
// assert it themselves.
Recording readBack(const std::vector<uint8_t>& bytes) {
    ReadResult read = readReplay(bytes);
    EXPECT_TRUE(read.recording) << read.error;
    return read.recording ? *read.recording : Recording{};
}

void expectSameGame(const Run& run, const Replayed& replay) {
    // ASSERT leaves this helper but not the test that called it: on a failed verdict the
    // comparisons below are skipped, while the calling test carries on.
    ASSERT_EQ(replay.verdict.exitCode(), 0) << replay.verdict.describe();
    EXPECT_EQ(replay.verdict.digestsMatched, replay.verdict.digestsRecorded);
    EXPECT_EQ(replay.verdict.framesPlayed, replay.verdict.framesRecorded);
    EXPECT_EQ(replay.finalSave, run.finalSave);
    EXPECT_EQ(replay.finalDigest, run.finalDigest);
}

// Lets the autoplay player finish the given number of stages within 1800 seconds of play, with a
// Recorder as the frame hook.
Run botRun(uint64_t seed, int stages) {
    auto store = apptest::storeWith();
    // Must be taken before the store is moved into the session: afterwards the local pointer is
    // empty, and the game may have written to the store.
    const std::vector<StoredValue> start = startingSaveOf(*store);
    auto session = apptest::startGame(std::move(store), seed);
    MemorySink sink;
    Recorder recorder(sink, headerFor(seed), start, session->world(), session->scene().ball);
    session->setFrameHook(&recorder);
    EXPECT_TRUE(apptest::playStages(*session, stages, 30 * 60.0).finished);
    // Has to come before the bytes are copied out below, so that the copy holds the recording's
    // end; without its end a file reads back as not complete.
    recorder.finish();
    return {sink.bytes, session->store().entries(),
            StateDigester(session->world(), session->scene().ball).full()};
}

// The stage is played once, at the first call, and shared by the tests of this process, because
// playing it is slow. An expectation that fails inside botRun() is therefore reported in whichever
// test calls first. Tests that need altered input change the Recording from readBack(), which is
// their own copy.
const Run& botStage() {
    static const Run run = botRun(3, 1);
    return run;
}

TEST(ReplayGame, ABotPlayedStageReplaysToTheSameSaveAndDigests) {
    const Recording recording = readBack(botStage().bytes);
    ASSERT_TRUE(recording.complete);
    EXPECT_GT(recording.checkpoints.size(), 20u) << "a stage takes minutes; a digest every two seconds";
    EXPECT_FALSE(recording.startingSave.size()) << "a first start: nothing stored yet";
    const Replayed replay = replayed(recording);
    expectSameGame(botStage(), replay);
    // Variants are equal only if they hold the same alternative, so the stored type is checked
    // along with the value. The outer parentheses keep the comma between the template arguments
    // from splitting the macro's arguments.
    EXPECT_EQ(botStage().finalSave.at("AgreementInt"), (std::variant<int64_t, std::string>(int64_t{1})));
}

TEST(ReplayGame, ARecordingInMemoryIsAWholeFileAtAnyMomentAndGoesOnUndisturbed) {
    // 40 * 60 + 7 is 2407 frames. With 60 frames a second and a digest every two seconds, digests
    // fall on multiples of 120; the last one before the cut is at 2400, seven frames earlier.
    constexpr int kPartWay = 40 * 60 + 7, kLater = 25 * 60; // part way: not on a digest's frame
    auto session = apptest::startGame(apptest::storeWith(), 3);
    MemoryRecording recording(headerFor(3), {}, session->world(), session->scene().ball);
    session->setFrameHook(&recording.recorder());
    for (int i = 0; i < kPartWay; ++i)
        session->frame();
    // The leading :: is needed because a test body is a member of a class derived from
    // testing::Test, whose own member Run would be found first. File, save and digest are taken
    // with no frame in between, so all three describe frame 2407.
    const ::Run partWay{recording.wholeFileNow(), session->store().entries(),
                        StateDigester(session->world(), session->scene().ball).full()};
    for (int i = 0; i < kLater; ++i)
        session->frame();
    recording.recorder().finish();

    const Recording taken = readBack(partWay.bytes);
    ASSERT_TRUE(taken.complete);
    EXPECT_EQ(taken.frames.size(), static_cast<size_t>(kPartWay));
    ASSERT_FALSE(taken.checkpoints.empty());
    // 2407 is not a multiple of 120, so this digest can only come from taking the file. It lets
    // the replay check the state at the very last frame.
    EXPECT_EQ(taken.checkpoints.back().frame, static_cast<uint64_t>(kPartWay)) << "ends with a digest";
    expectSameGame(partWay, replayed(taken));

    // Taking the file changed nothing in the recording: it is the one a run without it writes.
    auto again = apptest::startGame(apptest::storeWith(), 3);
    MemorySink sink;
    Recorder plain(sink, headerFor(3), {}, again->world(), again->scene().ball);
    again->setFrameHook(&plain);
    for (int i = 0; i < kPartWay + kLater; ++i)
        again->frame();
    plain.finish();
    // Both sides cover 2407 + 1500 = 3907 frames from the same seed and are finished, so even one
    // extra digest left behind by the earlier wholeFileNow() would show as a difference in the
    // bytes.
    EXPECT_EQ(recording.wholeFileNow(), sink.bytes);
}

// An advertisement that takes its time, as the window's countdown does: it completes between two frames.
class LaterAdvertising : public platform::Advertising {
  public:
    // Keeps the callback instead of calling it, and starts a countdown of 45 calls of
    // betweenFrames(). Shown during script frame 130, the advertisement completes just before
    // frame 175, well ahead of the shop being closed at 240.
    void showRewarded(std::function<void()> onReward) override {
        ++shown;
        busy_ = true;
        reward_ = std::move(onReward);
        framesLeft_ = 45;
    }
    void betweenFrames() {
        // The test of busy_ comes first, so the countdown stands still while nothing is shown.
        // busy_ is cleared before the reward runs, so the callback already finds the advertisement
        // over.
        if (!busy_ || --framesLeft_ > 0) return;
        busy_ = false;
        reward_();
    }

  private:
    std::function<void()> reward_;
    int framesLeft_ = 0;
};

// A person's input as a script of frames, recorded like any other; the autoplay player stays away.
class ScriptedPlayer : public FrameHook {
  public:
    ScriptedPlayer(headless::GameSession& session, Recorder& recorder, LaterAdvertising& ads)
        : session_(session), screen_(session.world()), recorder_(recorder), ads_(ads) {}

    bool playing() const override { return true; }
    // The order matters: a due advertisement completes, then the script acts, and the recorder
    // comes last, so that it meets both as input of the frame about to run. The frame length it
    // returns is passed on unchanged.
    float beforeFrame(float dt) override {
        ads_.betweenFrames();
        act(frame_++);
        return recorder_.beforeFrame(dt);
    }
    void afterFrame() override { recorder_.afterFrame(); }

  private:
    // Gives the screen position to press for a named object.
    platform::Vec2 pointOf(std::string_view button) const {
        if (button == "IFtext") {
            // A field, not a button: pressed at its middle.
            const platform::Canvas& canvas = *session_.world().canvas();
            return canvas.canvasToScreen(platform::canvasRectOf(*screen_.object(button)).center(),
                                         screen_.screenSize());
        }
        // A button that cannot be pressed is reported as a failure, and the corner point stands in
        // for it so that the script can go on to its end.
        const std::optional<platform::Vec2> at = screen_.pressablePoint(button);
        EXPECT_TRUE(at) << button << " cannot be pressed at frame " << frame_;
        return at.value_or(platform::Vec2{0, 0});
    }
    void tap(std::string_view button) {
        // Down and up within one frame, as a quick tap between two frames is.
        const platform::Vec2 at = pointOf(button);
        pointer().press(at);
        pointer().release(at);
    }
    platform::Pointer& pointer() { return session_.world().pointer(); }
    // Returns a reference, so something must exist even when no field has the focus: the static
    // field takes the input then, after the failure has been reported, and no null pointer is
    // followed.
    platform::InputField& field() {
        platform::InputField* focused = session_.world().canvas()->focusedField();
        EXPECT_TRUE(focused && focused->isFocused()) << "the name field was not focused by the tap";
        static platform::InputField none;
        return focused ? *focused : none;
    }

    // The script by frame number, counted from 0. Up to frame 270 single frames go through the
    // consent notice, the name, the shop and the play button, and each of these cases returns.
    // From frame 320 on, the throws repeat every 90 frames.
    void act(int frame) {
        const platform::Vec2 court{540, 1500};
        switch (frame) {
        case 10:
            tap("AgreementPolicyButton");
            return;
        // Held from frame 30 to 33, unlike the taps, so the recording also has a press whose
        // release comes in a later frame.
        case 30:
            pointer().press(pointOf("AgreementButtonYes"));
            return;
        case 33:
            pointer().release(pointOf("AgreementButtonYes"));
            return;
        case 50:
            tap("AgreementButtonOk");
            return;
        case 80:
            tap("IFtext");
            return;
        case 82:
            field().setText("Zo");
            return;
        case 83:
            // Two window events before one frame: the last letter typed, then Enter.
            field().setText("Zoë");
            // Called between the two inputs so that the recorder can take in the new text before
            // the edit ends. The test of this game counts two FieldText events, for "Zo" and
            // "Zoë", and one EditEnded.
            recorder_.afterInput();
            field().endEdit();
            return;
        case 100:
            tap("ShopButton");
            return;
        case 130:
            // Which of the two offers can be pressed depends on the state of the shop; the first
            // that can is tapped, and the frame ends there so that one advertisement is asked for.
            for (const char* ad : {"ShopAdsSkinButtonz1", "ShopAdsSkinButtonZeroz1"})
                if (screen_.pressablePoint(ad)) {
                    tap(ad);
                    return;
                }
            ADD_FAILURE() << "no advertisement offer in the shop";
            return;
        case 240:
            tap("ShopCloseButton");
            return;
        case 270:
            tap("PlayButton");
            return;
        default:
            break;
        }
        // Throws from the court: press, drag up and across, and let go; now and then let go and press
        // again within one frame.
        if (frame < 320) return;
        // Frame 320 is phase 0. The first drag is let go at phase 25, frame 345, and the short
        // press goes down at phase 60, frame 380.
        const int phase = (frame - 320) % 90;
        // Runs through -120, -60, 0, 60 and 120, so successive throws differ in direction. frame /
        // 90 steps up at phase 40 (frame 360, for example), after the release at phase 25, so the
        // drift stays the same during one drag. At frame 320 it is 3 * 60 - 120 = 60.
        const float drift = static_cast<float>((frame / 90) % 5) * 60.0f - 120.0f;
        if (phase == 0) pointer().press(court);
        // The drag grows evenly towards the release point: with a drift of 60, phase 10 is at (24,
        // -120) from the court point and phase 24 at (57.6, -288), one step short of the release
        // at (60, -300).
        if (phase > 0 && phase < 25)
            pointer().moveTo(court + platform::Vec2{drift * phase / 25.0f, -12.0f * phase});
        if (phase == 25) pointer().release(court + platform::Vec2{drift, -300});
        // Both calls fall within one frame, release first, so the pointer is down when the frame
        // runs and stays down until phase 61.
        if (phase == 60) {
            pointer().release(court);
            pointer().press(court + platform::Vec2{10, 0});
        }
        if (phase == 61) pointer().release(court + platform::Vec2{10, 0});
    }

    headless::GameSession& session_;
    bot::ScreenReader screen_;
    Recorder& recorder_;
    // Refers to the object that the world's services own, so the session has to outlive the calls
    // made through it.
    LaterAdvertising& ads_;
    int frame_ = 0;
};

Run scriptedRun(uint64_t seed) {
    auto store = apptest::storeWith();
    const std::vector<StoredValue> start = startingSaveOf(*store);
    auto session = apptest::startGame(std::move(store), seed);
    auto ads = std::make_unique<LaterAdvertising>();
    // Taken before the pointer is moved into the services, which own the object from then on. The
    // script needs this reference to run the countdown, and the check at the end needs it to read
    // the count.
    LaterAdvertising& later = *ads;
    session->world().services().advertising = std::move(ads);
    MemorySink sink;
    Recorder recorder(sink, headerFor(seed), start, session->world(), session->scene().ball);
    ScriptedPlayer player(*session, recorder, later);
    // The player is the hook and passes each frame on to the recorder. Hooking the recorder
    // directly would leave the script without its turn before the frame.
    session->setFrameHook(&player);
    // 3600 frames, a minute of play: after the 320 frames of menus, 3280 are left, enough for 36
    // whole throwing cycles of 90.
    for (int i = 0; i < 60 * 60; ++i)
        session->frame();
    recorder.finish();
    EXPECT_GE(later.shown, 1) << "the shop's advertisement offer was taken";
    return {sink.bytes, session->store().entries(),
            StateDigester(session->world(), session->scene().ball).full()};
}

// Played once and shared, like botStage().
const Run& scriptedGame() {
    static const Run run = scriptedRun(8);
    return run;
}

size_t countEvents(const Recording& recording, EventKind kind) {
    size_t count = 0;
    for (const Frame& frame : recording.frames)
        for (const FrameEvent& event : frame.events)
            count += event.kind == kind;
    return count;
}

TEST(ReplayGame, AScriptedPointerGameReplaysToTheSameSaveAndDigests) {
    const Recording recording = readBack(scriptedGame().bytes);
    EXPECT_EQ(countEvents(recording, EventKind::PageOpened), 1u);
    // These counts follow from the script in act(). They show that the recording really holds the
    // less common kinds of input, without which a matching replay would prove little about them.
    EXPECT_EQ(countEvents(recording, EventKind::FieldText), 2u);
    EXPECT_EQ(countEvents(recording, EventKind::EditEnded), 1u);
    EXPECT_GE(countEvents(recording, EventKind::AdvertisementCompleted), 1u);
    const Replayed replay = replayed(recording);
    expectSameGame(scriptedGame(), replay);
    EXPECT_EQ(replay.finalSave.at("TeamPlayerName"), (std::variant<int64_t, std::string>(std::string("Zoë"))))
        << "the typed name reached the game in the replay";
    // The reward's coins were granted in the replay too: the save would differ otherwise, but say so plainly.
    EXPECT_EQ(scriptedGame().finalSave.at("NuDavaiDavaiVzlamivai"),
              replay.finalSave.at("NuDavaiDavaiVzlamivai"));
}

TEST(ReplayGame, AChangedPressIsFoundWhereTheRunsPart) {
    Recording recording = readBack(scriptedGame().bytes);
    // The press on the play button, moved off it: the match never starts in the replay.
    size_t press = 0;
    // Starting at 260 skips the tap that closes the shop at 240, and the throws begin at 320, so
    // the first press found is the one on the play button at 270. Zero can mean "not found"
    // because the search starts above it.
    for (size_t i = 260; i < recording.frames.size() && !press; ++i)
        if (recording.frames[i].pointer.wentDown) press = i;
    ASSERT_GT(press, 0u);
    // The press itself stays in the frame, and both positions are moved together, so the replay
    // sees a consistent press at a place where the button is not.
    recording.frames[press].pointer.pressPosition = {5, 5};
    recording.frames[press].pointer.position = {5, 5};
    const Replayed replay = replayed(recording);
    // Has to be an ASSERT, since the optional is dereferenced below.
    ASSERT_TRUE(replay.verdict.parted) << replay.verdict.describe();
    // The verdict's exit codes as these tests fix them: 0 for a replay that matches to its end, 2
    // for a recording cut short, 3 for runs that part.
    EXPECT_EQ(replay.verdict.exitCode(), 3);
    EXPECT_GT(replay.verdict.parted->frame, press);
    EXPECT_LT(replay.verdict.parted->frame, press + 60) << "found within a second of the change";
    EXPECT_NE(replay.verdict.describe().find("part at frame " + std::to_string(replay.verdict.parted->frame)),
              std::string::npos);
}

TEST(ReplayGame, OtherSceneDataIsRefusedByItsBuildId) {
    apptest::ScratchFolder scratch;
    const std::string copy = scratch.file("data");
    std::filesystem::copy(DODGEBALL_DATA_DIR, copy, std::filesystem::copy_options::recursive);
    const std::string ours = buildIdFor("0.1.0", "00c0de00c0de00c0", DODGEBALL_DATA_DIR);
    // The copy lies in another folder, so this also shows that the folder's path does not enter
    // the id.
    EXPECT_EQ(buildIdFor("0.1.0", "00c0de00c0de00c0", copy), ours) << "the same files give the same id";
    {
        // The inner block closes the stream, which writes the added line break to disk before the
        // id is worked out again.
        std::ofstream change(copy + "/tuning.json", std::ios::app);
        change << "\n";
    }
    const std::string changed = buildIdFor("0.1.0", "00c0de00c0de00c0", copy);
    EXPECT_NE(changed, ours) << "even a changed line break is other data";
    EXPECT_NE(buildIdFor("0.2.0", "00c0de00c0de00c0", DODGEBALL_DATA_DIR), ours)
        << "another version is another build";
    EXPECT_NE(buildIdFor("0.1.0", "00c0de00c0de00c1", DODGEBALL_DATA_DIR), ours)
        << "other code is another build";

    Recording recording = readBack(botStage().bytes);
    // The bot's recording carries the id "test", so it is given a real one here. The two ids then
    // differ in their data part alone, and the refusal must name just that.
    recording.header.buildId = ours;
    const std::string refusal = refusalFor(recording, changed);
    EXPECT_NE(refusal.find(ours), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(changed), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("(other data:"), std::string::npos) << refusal;
    // An empty text means that the recording is accepted.
    EXPECT_TRUE(refusalFor(recording, ours).empty());
}

TEST(ReplayGame, ARecordingOfAnotherBuildIsRefusedNamingWhatDiffers) {
    const std::string ours = "0.1.0+code.1111111111111111.data.2222222222222222";
    const struct {
        const char* recorded;
        // The opening parenthesis and the colon belong to the searched text: "(other code:" is not
        // found in "(other code and other data:", so a refusal that names too many parts fails as
        // well.
        const char* differs;
    } cases[] = {
        {"0.1.0+code.1111111111111112.data.2222222222222222", "(other code:"},
        {"0.1.0+code.1111111111111111.data.2222222222222223", "(other data:"},
        {"0.1.1+code.1111111111111111.data.2222222222222222", "(another version:"},
        {"0.0.9+code.3333333333333333.data.4444444444444444", "(another version, other code and other data:"},
        // What builds wrote before the code had a part of the id: its code is unknown, so it is other code.
        {"0.1.0+data.2222222222222222", "(other code:"},
        {"0.1.0+data.5555555555555555", "(other code and other data:"},
        {"window test", "(another version, other code and other data:"},
        {"0.1.0+code.1111111111111111.data.2222222222222222.extra.1", "(another kind of build id:"},
    };
    // One recording serves all cases, since refusalFor() is tried with a new id in the header each
    // time and nothing is played.
    Recording recording = readBack(botStage().bytes);
    for (const auto& c : cases) {
        recording.header.buildId = c.recorded;
        const std::string refusal = refusalFor(recording, ours);
        EXPECT_NE(
            refusal.find(std::string("recorded by build ") + c.recorded + ", and this is build " + ours),
            std::string::npos)
            << refusal;
        EXPECT_NE(refusal.find(c.differs), std::string::npos) << c.recorded << ": " << refusal;
    }
}

TEST(ReplayGame, ARecordingCutShortPlaysToItsEndAndSaysSo) {
    const std::vector<uint8_t>& whole = botStage().bytes;
    // Half the bytes, wherever that falls in the file. readBack() also expects that such a file
    // still gives a recording, with the frames up to the cut, and not an error.
    const Recording cut = readBack(std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    ASSERT_FALSE(cut.complete);
    ASSERT_GT(cut.frames.size(), 600u);
    const Replayed replay = replayed(cut);
    // The frames that could be read are all played and the digests among them all match, so the
    // exit code of 2 comes from the lacking end alone and not from a difference in the game.
    EXPECT_EQ(replay.verdict.framesPlayed, cut.frames.size());
    EXPECT_EQ(replay.verdict.digestsMatched, cut.checkpoints.size());
    EXPECT_EQ(replay.verdict.exitCode(), 2);
    EXPECT_NE(replay.verdict.describe().find("stops after frame " + std::to_string(cut.frames.size()) +
                                             " without its end"),
              std::string::npos)
        << replay.verdict.describe();
}

} // namespace
