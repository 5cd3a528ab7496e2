// bench_play_clock --stages N --seed S: plays the same game as `dodgeball --headless --stages N --seed S`
// with a fresh save, in this process, and says how much game time it took. Headless runs repeat exactly,
// so the whole-program timing divides this by the real binary's wall time; the coins and level printed
// last let it check that both played the same game.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/headless/GameSession.h"
#include "game/core/GameController.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace {

int usage() {
    std::fputs("usage: bench_play_clock --stages N --seed S\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int stages = -1;
    long long seed = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        const long long value = std::strtoll(argv[i + 1], &end, 10);
        if (*end != '\0' || value < 0) return usage();
        if (option == "--stages")
            stages = static_cast<int>(value);
        else if (option == "--seed")
            seed = value;
        else
            return usage();
    }
    if (stages < 0 || seed < 0 || argc != 5) return usage();

    const auto start = std::chrono::steady_clock::now();
    // A fresh save: nothing stored, so the player first answers the consent notice, as in the real run.
    headless::GameSession session(scene::shippedSceneData(), std::make_unique<platform::MemoryStore>(),
                                  static_cast<uint64_t>(seed), bot::BotSettings{});
    int finishedStages = 0;
    uint64_t frames = 0;
    while (finishedStages < stages) {
        const headless::Finished finished = session.frame();
        ++frames;
        if (finished.stage) ++finishedStages;
        if (session.world().time() > 24.0 * 3600.0) {
            std::fputs("bench_play_clock: a day of play without the stages asked for\n", stderr);
            return 1;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double played = session.world().time();
    std::printf("frames %llu\n", static_cast<unsigned long long>(frames));
    std::printf("game_seconds %.3f\n", played);
    std::printf("in_process_wall_seconds %.4f\n", wall);
    std::printf("in_process_game_seconds_per_wall_second %.0f\n", played / wall);
    std::printf("check coins %d, level %d\n", session.game().NuDavaiDavaiVzlamivai, session.game().Lvl);
    return 0;
}
