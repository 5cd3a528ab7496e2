#include "app/desktop/Desktop.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "app/Options.h"
#include "app/SaveChoice.h"
#include "app/desktop/DesktopGame.h"
#include "app/desktop/MessageScreen.h"
#include "app/desktop/Window.h"
#include "game/core/GameController.h"
#include "platform/store/SqliteStore.h"
#include "scene/SceneData.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest frame the game is given: after a stall (a dragged window, a slow disk) it goes on where it was
// instead of jumping ahead.
constexpr float kLongestFrame = 0.1f;
constexpr double kFrameSeconds = 1.0 / 60.0;

uint64_t seedFromTheClock() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int screenshotAfterFrames(desktop::Window& window, desktop::DesktopGame& game, const Options& options) {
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

int playUntilClosed(desktop::Window& window, desktop::DesktopGame& game) {
    Clock::time_point last = Clock::now();
    while (!game.quitRequested()) {
        SDL_Event event;
        if (game.minimised()) {
            // Nothing to draw and nothing to play for while minimised: wait for the window to come back.
            if (SDL_WaitEventTimeout(&event, 250)) game.handle(event);
            last = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&event))
            game.handle(event);
        const Clock::time_point now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        last = now;
        game.frame(dt);
        window.present();
        // The swap waits for the display when it can; where it cannot, the frame rate is held here.
        const auto spent = Clock::now() - now;
        const auto budget = std::chrono::duration<double>(kFrameSeconds);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    if (!game.saveForQuit()) {
        std::fputs("dodgeball: the progress could not be saved\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int runDesktop(const Options& options) {
    std::unique_ptr<scene::SceneData> data;
    try {
        data = std::make_unique<scene::SceneData>(scene::loadSceneData(DODGEBALL_DATA_DIR));
    } catch (const std::exception& refused) {
        std::fprintf(stderr, "dodgeball: the scene data cannot be played:\n%s\n", refused.what());
        return 1;
    }
    std::unique_ptr<desktop::Window> window;
    try {
        window = std::make_unique<desktop::Window>(desktop::WindowSettings{});
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: the window could not be opened: %s\n", failed.what());
        return 1;
    }
    // The autoplay player plays on the player's own progress only when --save names it.
    std::unique_ptr<platform::KeyValueStore> store;
    const platform::SqliteStore* saved = nullptr;
    if (options.autoplay && options.savePath.empty()) {
        std::fprintf(stderr, "dodgeball: %s\n", kDemonstrationNotice);
        store = std::make_unique<platform::MemoryStore>();
    } else {
        auto onDisk = std::make_unique<platform::SqliteStore>(
            options.savePath.empty() ? platform::SqliteStore::defaultPath() : options.savePath);
        if (!onDisk->onDisk()) {
            const std::string refusal = saveRefusal(*onDisk);
            std::fprintf(stderr, "dodgeball: %s\n", refusal.c_str());
            return desktop::showMessageUntilClosed(*window, refusal, options);
        }
        saved = onDisk.get();
        store = std::move(onDisk);
    }
    try {
        desktop::DesktopGame game(*window, *data, std::move(store), options.seed.value_or(seedFromTheClock()),
                                  options.autoplay);
        if (saved) game.watchSaving(*saved);
        if (!options.screenshotPath.empty()) return screenshotAfterFrames(*window, game, options);
        return playUntilClosed(*window, game);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: %s\n", failed.what());
        return 1;
    }
}
