// Replays and the window: a run played in the window with the mouse, the keyboard, a pause and frames of
// changing length replays headless as the same game; a replay in the window shows the advertisement's
// countdown as the run did; a headless recording plays in the window, where the player's own clicks change
// nothing; the window holds the last frame until it is closed.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <filesystem>
#include <map>
#include <set>

#include "app/replay/Playback.h"
#include "app/replay/Recorder.h"
#include "app/replay/RecordingFile.h"
#include "app/replay/ReplayReader.h"
#include "app/support/Play.h"
#include "app/support/RunBinary.h"
#include "app/support/SaveFile.h"
#include "game/core/GameController.h"
#include "platform/core/GameObject.h"

namespace {

using desktoptest::DesktopTest;
using platform::Vec2;
using namespace replay;

// What two plays of one run are compared by once their last frame is over: the stored values and
// the full digest of the world.
struct Finished {
    platform::StoredValues save;
    StateDigest digest;
};

// A bad recording is noted with EXPECT, since a function that returns a value cannot use ASSERT;
// the caller then goes on with an empty recording and the test is already marked failed.
Recording readBack(const std::vector<uint8_t>& bytes) {
    ReadResult read = readReplay(bytes);
    EXPECT_TRUE(read.recording) << read.error;
    return read.recording ? *read.recording : Recording{};
}

// Seed and starting save both come from the recording, so the new session begins where the
// recorded one did. The playback is declared after the session and so is destroyed first, while
// the world it refers to still exists.
Finished replayHeadless(const Recording& recording, Verdict& verdict) {
    auto session = apptest::startGame(storeFor(recording), recording.header.seed);
    Playback playback(recording, session->world(), session->scene());
    session->setFrameHook(&playback);
    while (!playback.finished())
        session->frame();
    // Taken before the return, because the playback that holds it ends with this function.
    verdict = playback.verdict();
    return {session->store().entries(), StateDigester(session->world(), session->scene().ball).full()};
}

// The comparison adds 1 for a match and 0 otherwise.
size_t countEvents(const Recording& recording, EventKind kind) {
    size_t count = 0;
    for (const Frame& frame : recording.frames)
        for (const FrameEvent& event : frame.events)
            count += event.kind == kind;
    return count;
}

// The sink and the recorder are members of this class, so they outlive TearDown, where the game
// that holds the recorder as its hook is destroyed.
class ReplayWindow : public DesktopTest {
  protected:
    // The window's game on a fresh save, recorded from its very first frame.
    void startRecordedGame(uint64_t seed) {
        // The fixture's startGame is not used here because it plays two frames before it returns,
        // and those would be missing from the recording.
        auto owned = std::make_unique<platform::MemoryStore>();
        store = owned.get();
        // Read before the store moves into the game, so that nothing the game writes while it
        // starts can slip into the starting save.
        const std::vector<StoredValue> start = startingSaveOf(*owned);
        desktop::WindowSettings settings;
        settings.vsync = false;
        window = std::make_unique<desktop::Window>(settings);
        game = std::make_unique<desktop::DesktopGame>(*window, *data, std::move(owned), seed, false);
        Header header;
        header.buildId = "window test";
        header.seed = seed;
        header.frontEnd = "window";
        recorder = std::make_unique<Recorder>(sink, header, start, game->world(), game->scene().ball);
        // The hook has to be in place before the first step; a frame played without it would not
        // be recorded.
        game->setFrameHook(recorder.get());
    }
    // Frames of changing length, as a window's are.
    void playUneven(int frames) {
        // Three frames last 1/45 + 2/70, about 0.0508 seconds, near the 0.05 of three even frames
        // at 60 a second, yet none of them is 1/60 long.
        for (int i = 0; i < frames; ++i) {
            deliverEvents();
            game->step(i % 3 == 0 ? 1.0f / 45.0f : 1.0f / 70.0f);
        }
    }
    // Press, ten moves of a tenth of the way each, release. Events wait in SDL's queue until the
    // next frame, so the frames between them make the game see a movement over time instead of all
    // of it before a single step. The tenth move lands exactly on the end point.
    void drag(Vec2 from, Vec2 to) {
        pushMouse(SDL_MOUSEBUTTONDOWN, from);
        playUneven(2);
        for (int step = 1; step <= 10; ++step) {
            pushMouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step) / 10.0f));
            playUneven(1);
        }
        pushMouse(SDL_MOUSEBUTTONUP, to);
        playUneven(1);
    }

    MemorySink sink;
    std::unique_ptr<Recorder> recorder;
};

// Each kind of input goes in through SDL's queue, and then the finished recording alone has to
// lead a headless session to the same save and digest.
TEST_F(ReplayWindow, ARunPlayedInTheWindowReplaysHeadlessAsTheSameGame) {
    startRecordedGame(12);
    playUneven(5);
    click(windowPointOf("AgreementButtonYes"));
    click(windowPointOf("AgreementButtonOk"));
    playUneven(10);
    click(windowPointOf("IFtext"));
    // Two texts and a backspace, all delivered before one step: the backspace takes the "x" away
    // and leaves the two-byte "ö" whole. They account for the three field texts expected below,
    // and Return for the one ended edit.
    pushText("Rö");
    pushText("x");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    playUneven(3);
    click(windowPointOf("PlayButton"));
    playUneven(60);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->handle(), &w, &h);
    const Vec2 court{w * 0.5f, h * 0.8f};
    for (int throwNumber = 0; throwNumber < 6; ++throwNumber) {
        // The six throws go a quarter of the window's height upwards and shift sideways from -60
        // to +40 in steps of 20, so no two of them are alike.
        drag(court, court + Vec2{static_cast<float>(throwNumber - 3) * 20.0f, -h * 0.25f});
        playUneven(80);
        if (throwNumber == 2) {
            // The first Escape pauses and the second resumes after 30 frames, which gives the one
            // Paused and one Resumed event counted below.
            pushKey(SDLK_ESCAPE);
            playUneven(30);
            pushKey(SDLK_ESCAPE);
            playUneven(5);
        }
    }
    recorder->finish();
    // Save and digest are taken with no further step after the recorder finished, so they describe
    // the last recorded frame.
    const Finished windowRun{game->world().store().entries(),
                             StateDigester(game->world(), game->scene().ball).full()};
    EXPECT_EQ(std::get<std::string>(windowRun.save.at("TeamPlayerName")), "Rö") << "the name was typed";

    const Recording recording = readBack(sink.bytes);
    EXPECT_EQ(countEvents(recording, EventKind::Paused), 1u);
    EXPECT_EQ(countEvents(recording, EventKind::Resumed), 1u);
    EXPECT_GE(countEvents(recording, EventKind::FieldText), 3u);
    EXPECT_EQ(countEvents(recording, EventKind::EditEnded), 1u);
    Verdict verdict;
    const Finished headless = replayHeadless(recording, verdict);
    EXPECT_EQ(verdict.exitCode(), 0) << verdict.describe();
    // Every checkpoint must have been compared, and the lower bound after it keeps a recording
    // with hardly any checkpoints from passing.
    EXPECT_EQ(verdict.digestsMatched, recording.checkpoints.size());
    EXPECT_GT(verdict.digestsMatched, 5u);
    EXPECT_EQ(headless.save, windowRun.save);
    EXPECT_EQ(headless.digest, windowRun.digest);
}

TEST_F(ReplayWindow, TheAdvertisementCountsDownInTheReplayAsItDidInTheRun) {
    startRecordedGame(5);
    playUneven(5);
    click(windowPointOf("AgreementButtonYes"));
    click(windowPointOf("AgreementButtonOk"));
    playUneven(10);
    click(windowPointOf("ShopButton"));
    playUneven(90);
    const platform::GameObject* ad = nullptr;
    // Either button may be the one on offer, so the one that is active in the hierarchy is taken.
    for (const char* name : {"ShopAdsSkinButtonz1", "ShopAdsSkinButtonZeroz1"})
        if (const platform::GameObject* button = game->world().find(name);
            button && button->activeInHierarchy())
            ad = button;
    ASSERT_NE(ad, nullptr) << "the shop offers coins for an advertisement";
    click(windowPointOf(ad->name()));
    // What the overlay showed after each frame, by the frame's number.
    std::map<uint64_t, int> shownLive;
    // 300 uneven frames last about 5.1 seconds, enough to see the countdown of three seconds end.
    for (int i = 0; i < 300; ++i) {
        playUneven(1);
        // No countdown is stored as 0. The recorder's frame count is the key, to be matched with
        // the playback's count of frames played.
        shownLive[recorder->writer().frames()] = game->advertisementCountdown().value_or(0);
    }
    recorder->finish();
    const int coins = game->scene().game->NuDavaiDavaiVzlamivai;
    ASSERT_EQ(coins, 100) << "the advertisement rewarded the run";
    std::set<int> counted;
    for (const auto& [frame, seconds] : shownLive)
        counted.insert(seconds);
    ASSERT_EQ(counted, (std::set<int>{0, 1, 2, 3})) << "the run counted 3, 2, 1 down, then went on";

    const Recording recording = readBack(sink.bytes);
    // A new game on the same window takes the place of the recorded one. The button found above
    // and the recorder's world belonged to the old game, so neither may be used from here on.
    game = std::make_unique<desktop::DesktopGame>(*window, *data, storeFor(recording), recording.header.seed,
                                                  false);
    Playback playback(recording, game->world(), game->scene());
    game->setFrameHook(&playback);
    std::map<uint64_t, int> shownReplayed;
    while (!playback.finished()) {
        deliverEvents();
        // The playback sets the length of each step; a fixed 1/60 would not repeat the uneven
        // frames of the run.
        game->step(playback.nextFrameSeconds());
        // Only the frames noted in the run are compared, those after the click on the
        // advertisement. A frame the replay never reached would leave its key out and make the
        // maps differ.
        if (shownLive.contains(playback.verdict().framesPlayed))
            shownReplayed[playback.verdict().framesPlayed] = game->advertisementCountdown().value_or(0);
    }
    EXPECT_EQ(playback.verdict().exitCode(), 0) << playback.verdict().describe();
    EXPECT_EQ(shownReplayed, shownLive);
    EXPECT_EQ(game->scene().game->NuDavaiDavaiVzlamivai, coins) << "rewarded once, when the recording said";
}

TEST_F(ReplayWindow, AHeadlessRecordingPlaysInTheWindowWhereThePlayersClicksChangeNothing) {
    MemorySink headlessSink;
    platform::StoredValues recordedSave;
    {
        // The block ends the headless session before the window's game starts; what is needed
        // later, the bytes and the save, is kept outside it.
        auto session = apptest::startGame(apptest::storeWith(), 6);
        Header header;
        header.seed = 6;
        header.frontEnd = "headless";
        Recorder headlessRecorder(headlessSink, header, {}, session->world(), session->scene().ball);
        session->setFrameHook(&headlessRecorder);
        // 20 seconds at 60 frames a second, the 1200 frames the playback must report at the end.
        for (int i = 0; i < 20 * 60; ++i)
            session->frame();
        headlessRecorder.finish();
        recordedSave = session->store().entries();
    }
    const Recording recording = readBack(headlessSink.bytes);
    desktop::WindowSettings settings;
    settings.vsync = false;
    window = std::make_unique<desktop::Window>(settings);
    game = std::make_unique<desktop::DesktopGame>(*window, *data, storeFor(recording), recording.header.seed,
                                                  false);
    Playback playback(recording, game->world(), game->scene());
    game->setFrameHook(&playback);
    int frame = 0;
    while (!playback.finished()) {
        // A player clicking about and pressing keys: a replay takes its input from its recording alone.
        if (frame % 50 == 10) {
            // Pressed at frames 10, 60, 110 and so on, released two frames later: 24 clicks and as
            // many Escapes over the 1200 frames.
            pushMouse(SDL_MOUSEBUTTONDOWN, {270, 700});
            pushKey(SDLK_ESCAPE);
        }
        if (frame % 50 == 12) pushMouse(SDL_MOUSEBUTTONUP, {270, 700});
        SDL_Event event;
        // Unlike deliverEvents, this passes on the display's own focus changes too, so the replay
        // has to hold against those as well.
        while (SDL_PollEvent(&event))
            game->handle(event);
        game->step(playback.nextFrameSeconds());
        if (frame % 120 == 0) game->draw(1.0f / 60.0f);
        if (frame == 900) {
            game->setNoticeLine("REPLAY  x1  frame 900 of 1200");
            int width = 0, height = 0;
            const std::vector<uint8_t> rgb = picture("replay-in-window", width, height);
            // The notice's dark band along the bottom edge, over the light court.
            const auto brightness = [&](int y) {
                // Three bytes a pixel, row after row, read in column 5: with a width of 540, row
                // 957 starts its pixel at (957 * 540 + 5) * 3 = 1550355. The sum of the channels
                // runs from 0 to 765.
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + 5) * 3;
                return rgb[at] + rgb[at + 1] + rgb[at + 2];
            };
            // The row 3 pixels above the bottom must be less than half as bright as the one 60
            // pixels above it.
            EXPECT_LT(brightness(height - 3) * 2, brightness(height - 60));
        }
        ++frame;
    }
    EXPECT_EQ(playback.verdict().exitCode(), 0) << playback.verdict().describe();
    EXPECT_EQ(playback.verdict().framesPlayed, 20u * 60u);
    EXPECT_EQ(game->world().store().entries(), recordedSave);
}

// The recording is written by this process and replayed by the built program in a process of its
// own, which is judged by its output, its exit code and the files it leaves.
TEST_F(ReplayWindow, TheExecutableReplaysInAWindowAtTheRecordedSizeAndSaysItWasTheSameGame) {
    apptest::ScratchFolder scratch;
    const std::string path = scratch.file("short.dbreplay");
    {
        auto session = apptest::startGame(apptest::storeWith(), 9);
        std::string error;
        auto file = RecordingFile::start(path, headerFor(9, {540, 960}, "headless"), {}, session->world(),
                                         session->scene().ball, error);
        ASSERT_TRUE(file) << error;
        session->setFrameHook(&file->recorder());
        for (int i = 0; i < 4 * 60; ++i)
            session->frame();
        // The file has to be finished before the program is started below, as that opens it by its
        // path.
        ASSERT_TRUE(file->finish());
    }
    apptest::RunOptions options = apptest::windowRunOptions();
    // Anything the program saved would go under this folder, which is where the last check looks
    // for it.
    options.environment.emplace_back("XDG_DATA_HOME", scratch.path());
    // The result is printed at the end; the window stays open on the last frame until the player closes it.
    options.interruptOnceOutputHas = "replay: every digest matched";
    // The second between the result and the interrupt gives a window that closes by itself the
    // time to do so; the run would then not count as interrupted.
    options.interruptDelaySeconds = 1.0;
    const apptest::Ran ran = apptest::runBinary({"--replay", path}, options);
    EXPECT_TRUE(ran.interrupted) << "the window closed by itself at the end";
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_NE(ran.out.find("replay: every digest matched"), std::string::npos) << ran.out;
    EXPECT_FALSE(std::filesystem::exists(scratch.file("dodgeball"))) << "a replay neither saves nor records";
}

} // namespace

#endif
