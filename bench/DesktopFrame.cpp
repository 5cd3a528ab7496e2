// bench_desktop_frame [FRAMES]: the window's frame as the game runs it (window events, the game's frame,
// drawing the court and the interface) with the autoplay player, timed in CPU time of this thread and
// without the buffer swap, which waits for the display or the X server and is not ours to spend. The
// swap still happens after every frame, untimed, so the driver's queue behaves as in play.
// Prints the median and the 99th percentile; run it under Xvfb when there is no display.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "app/desktop/DesktopGame.h"
#include "app/desktop/Window.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace {

constexpr uint64_t kSeed = 20240611;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The first seconds load the game and show the menu; what a player sits through is the play after.
constexpr int kWarmUpFrames = 600;

double threadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (frames <= 0) {
        std::fputs("usage: bench_desktop_frame [FRAMES]\n", stderr);
        return 2;
    }
    try {
        desktop::WindowSettings settings;
        settings.vsync = false; // the swap is not timed, and waiting for it only makes the run longer
        desktop::Window window(settings);
        auto store = std::make_unique<platform::MemoryStore>();
        store->setInt("AgreementInt", 1);
        desktop::DesktopGame game(window, scene::shippedSceneData(), std::move(store), kSeed,
                                  /*autoplay=*/true);

        std::vector<double> samples;
        samples.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < kWarmUpFrames + frames; ++i) {
            const double start = threadCpuSeconds();
            SDL_Event event;
            while (SDL_PollEvent(&event))
                game.handle(event);
            game.frame(kFrameSeconds);
            const double spent = threadCpuSeconds() - start;
            window.present();
            if (i >= kWarmUpFrames) samples.push_back(spent);
        }
        std::printf("desktop_frame_cpu_median_ms %.3f\n", percentile(samples, 0.5) * 1e3);
        std::printf("desktop_frame_cpu_p99_ms %.3f\n", percentile(samples, 0.99) * 1e3);
        std::printf("frames %d\n", frames);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "bench_desktop_frame: %s\n", failed.what());
        return 1;
    }
    return 0;
}
