#include "app/desktop/Desktop.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/FrameClock.h"
#include "app/Options.h"
#include "app/SaveChoice.h"
#include "app/StartUp.h"
#include "app/desktop/DesktopGame.h"
#include "app/desktop/MessageScreen.h"
#include "app/desktop/Window.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/Playback.h"
#include "app/replay/RecordingFile.h"
#include "app/replay/RecordingFolder.h"
#include "app/replay/ReplayReader.h"
#include "game/core/GameController.h"
#include "platform/store/SqliteStore.h"
#include "scene/SceneData.h"

namespace {

using Clock = app::FrameClock::Clock;

constexpr double kFrameSeconds = 1.0 / 60.0;

int screenshotAfterFrames(desktop::Window& window, desktop::DesktopGame& game, const app::Options& options) {
    // A picture after N frames shows the same moment on any machine: frames are of one length here.
    const int frames = options.frames.value_or(1);
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            game.handle(event);
        game.frame(static_cast<float>(kFrameSeconds));
        if (i + 1 < frames) window.present();
    }
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = window.readPixels(width, height);
    window.present();
    const bool saved = game.saveForQuit();
    if (!desktop::writePng(options.screenshotPath, rgb, width, height)) {
        std::fprintf(stderr, "dodgeball: the screenshot could not be written to %s\n",
                     options.screenshotPath.c_str());
        return 1;
    }
    return saved ? 0 : 1;
}

bool isKey(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == key;
}

void waitWhileMinimised(desktop::DesktopGame& game) {
    // Nothing to draw and nothing to play for while minimised: wait for the window to come back.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 250)) game.handle(event);
}

void holdFrameRate(Clock::time_point frameStart) {
    // The swap waits for the display when it can; where it cannot, the frame rate is held here.
    const auto spent = Clock::now() - frameStart;
    const auto budget = std::chrono::duration<double>(kFrameSeconds);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

int playUntilClosed(desktop::Window& window, desktop::DesktopGame& game, const std::string& recordingPath) {
    app::FrameClock clock;
    bool showRecording = false;
    while (!game.quitRequested()) {
        SDL_Event event;
        if (game.minimised()) {
            waitWhileMinimised(game);
            clock.restart();
            continue;
        }
        while (SDL_PollEvent(&event)) {
            // F2 shows where this run is being recorded, to attach to a bug report.
            if (isKey(event, SDLK_F2)) {
                showRecording = !showRecording;
                game.setNoticeLine(!showRecording          ? std::string()
                                   : recordingPath.empty() ? "This run is not being recorded"
                                                           : "Recording: " + recordingPath);
                continue;
            }
            game.handle(event);
        }
        game.frame(clock.next());
        window.present();
        holdFrameRate(clock.started());
    }
    if (!game.saveForQuit()) {
        std::fputs("dodgeball: the progress could not be saved\n", stderr);
        return 1;
    }
    return 0;
}

// The notice line of a replay that has come to its end, short enough for a phone-sized window.
std::string endedLine(const replay::Verdict& verdict) {
    const std::string result = verdict.parted
                                   ? "the runs part at frame " + std::to_string(verdict.parted->frame)
                               : verdict.complete ? "every digest matched"
                                                  : "the recording was cut off here";
    return "REPLAY ENDED  " + result + "   close the window to leave";
}

// Plays a recording at its own pace, as fast or slow as asked: Space pauses and goes on, Right plays one
// frame while paused, Up and Down double and halve the speed. At the recording's end its result is printed
// at once, and the last frame stays on screen until the player closes the window.
int replayUntilClosed(desktop::Window& window, desktop::DesktopGame& game, const replay::Playback& playback) {
    constexpr float kSlowest = 0.125f, kFastest = 16.0f;
    // Frames are played to catch up with the clock, but never more than this many before a picture.
    constexpr int kMostFramesPerPicture = 64;
    bool paused = false, stepOne = false, reported = false;
    float speed = 1.0f;
    double owed = 0.0; // game time the replay is behind the clock
    const replay::Verdict& verdict = playback.verdict();
    const auto report = [&] {
        std::fprintf(verdict.exitCode() == 0 ? stdout : stderr, "%s\n", verdict.describe().c_str());
        std::fflush(stdout); // said now, while the window stays open: a pipe would hold it until the end
        reported = true;
    };
    app::FrameClock clock;
    while (!game.quitRequested()) {
        if (game.minimised()) {
            waitWhileMinimised(game);
            clock.restart();
            continue;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (isKey(event, SDLK_SPACE))
                paused = !paused;
            else if (isKey(event, SDLK_RIGHT))
                stepOne = paused;
            else if (isKey(event, SDLK_UP))
                speed = std::min(speed * 2.0f, kFastest);
            else if (isKey(event, SDLK_DOWN))
                speed = std::max(speed / 2.0f, kSlowest);
            else
                game.handle(event);
        }
        const double wall = clock.next();
        owed = paused ? 0.0 : owed + wall * speed;
        float played = 0.0f;
        for (int n = 0; n < kMostFramesPerPicture && !playback.finished(); ++n) {
            const float next = playback.nextFrameSeconds();
            if (!stepOne && (paused || owed < next)) break;
            stepOne = false;
            owed -= next;
            game.step(next);
            played += next;
        }
        owed = std::min(owed, 0.25); // behind by more than this, the replay slows instead of racing
        if (playback.finished()) {
            if (!reported) report();
            game.setNoticeLine(endedLine(verdict));
        } else {
            char line[160];
            std::snprintf(line, sizeof line,
                          "REPLAY  %s  x%g  frame %llu of %llu   Space pause  Right step  Up/Down speed",
                          paused ? "PAUSED" : "", static_cast<double>(speed),
                          static_cast<unsigned long long>(verdict.framesPlayed),
                          static_cast<unsigned long long>(verdict.framesRecorded));
            game.setNoticeLine(line);
        }
        game.draw(played);
        window.present();
        holdFrameRate(clock.started());
    }
    if (!reported) report(); // closed before the end: says how far it played
    return verdict.exitCode();
}

int replayInWindow(const app::Options& options, const scene::SceneData& data, const std::string& buildId) {
    const replay::ReadResult read = replay::readReplayFile(options.replayPath);
    const std::string refusal = read.recording ? replay::refusalFor(*read.recording, buildId) : read.error;
    if (!refusal.empty()) {
        std::fprintf(stderr, "dodgeball: cannot replay %s: %s\n", options.replayPath.c_str(),
                     refusal.c_str());
        return 2;
    }
    const replay::Recording& recording = *read.recording;
    desktop::WindowSettings settings;
    settings.width = static_cast<int>(recording.header.width);
    settings.height = static_cast<int>(recording.header.height);
    std::unique_ptr<desktop::Window> window;
    try {
        window = std::make_unique<desktop::Window>(settings);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: the window could not be opened: %s\n", failed.what());
        return 1;
    }
    try {
        desktop::DesktopGame game(*window, data, replay::storeFor(recording), recording.header.seed, false);
        replay::Playback playback(recording, game.world(), game.scene());
        game.setFrameHook(&playback);
        return replayUntilClosed(*window, game, playback);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: %s\n", failed.what());
        return 1;
    }
}

// Every run in the window is recorded: to --record's file, else into the recordings folder. A recording
// the folder cannot take is not worth stopping the game for; one asked for by name is.
std::unique_ptr<replay::RecordingFile> startRecording(const app::Options& options, desktop::DesktopGame& game,
                                                      desktop::Window& window, uint64_t seed,
                                                      const std::vector<replay::StoredValue>& startingSave,
                                                      const std::string& buildId, bool& refused) {
    std::string error;
    const std::string path = options.recordPath.empty()
                                 ? replay::newRecordingPath(replay::recordingsFolder(), error)
                                 : options.recordPath;
    std::unique_ptr<replay::RecordingFile> recording;
    if (!path.empty()) {
        replay::Header header = replay::headerFor(seed, window.pixels(), "window");
        header.buildId = buildId;
        recording =
            replay::RecordingFile::start(path, header, startingSave, game.world(), game.scene().ball, error);
    }
    if (recording) {
        game.setFrameHook(&recording->recorder());
        return recording;
    }
    std::fprintf(stderr, "dodgeball: %s%s\n", error.c_str(),
                 options.recordPath.empty() ? "; this run is not recorded" : "");
    refused = !options.recordPath.empty();
    return nullptr;
}

} // namespace

int desktop::runDesktop(const app::Options& options) {
    // A lab career is played again headless; the window would quietly play another game.
    if (options.skill || options.fromLevel > 1) {
        std::cerr << "dodgeball: --skill and --from-level play a balance career again: add --headless\n";
        return 2;
    }
    const app::LoadedSceneData loaded = app::loadSceneData(options, std::cerr);
    if (!loaded.data) return 1;
    const scene::SceneData& data = *loaded.data;
    if (!options.replayPath.empty()) return replayInWindow(options, data, loaded.buildId);
    std::unique_ptr<desktop::Window> window;
    try {
        window = std::make_unique<desktop::Window>(desktop::WindowSettings{});
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: the window could not be opened: %s\n", failed.what());
        return 1;
    }
    app::ChosenSave save = app::chooseSave(options, options.autoplay, std::cerr);
    if (!save.store) return desktop::showMessageUntilClosed(*window, save.refusal, options);
    std::unique_ptr<platform::KeyValueStore> store = std::move(save.store);
    const platform::SqliteStore* saved = save.file;
    try {
        const uint64_t seed = app::runSeed(options);
        const std::vector<replay::StoredValue> startingSave = replay::startingSaveOf(*store);
        desktop::DesktopGame game(*window, data, std::move(store), seed, options.autoplay);
        if (saved) game.watchSaving([saved] { return saved->saving(); });
        if (!options.screenshotPath.empty()) return screenshotAfterFrames(*window, game, options);
        bool refused = false;
        const std::unique_ptr<replay::RecordingFile> recording =
            startRecording(options, game, *window, seed, startingSave, loaded.buildId, refused);
        if (refused) return 1;
        const int code = playUntilClosed(*window, game, recording ? recording->path() : std::string());
        // Only a recording asked for by name fails the run; the folder's own is a convenience.
        if (recording && !recording->finish()) {
            std::fprintf(stderr, "dodgeball: %s\n", recording->error().c_str());
            if (!options.recordPath.empty()) return 1;
        }
        return code;
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: %s\n", failed.what());
        return 1;
    }
}
