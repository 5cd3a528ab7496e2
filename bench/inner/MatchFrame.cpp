// What a frame of a live match costs next to the physics step inside it. Both play the real scene with
// the autoplay player from the same seed; only the measured call is timed, the player's turn and the
// screens between matches are not.

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/PlayedGame.h"
#include "platform/physics/Physics.h"

namespace {

constexpr uint64_t kSeed = 20240611;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The whole frame: input, the physics steps it owes (none or one at 60 frames per second and 50 steps),
// every component's steps, the routines and the animation of all ten characters. The physics steps
// inside the timed frames are timed as well (counter step_us): the same world, the same moments.
void BM_MatchFrame(benchmark::State& state) {
    bench::StepTimer steps;
    const std::unique_ptr<headless::GameSession> game = bench::startPlayedGame(kSeed, nullptr, &steps);
    double stepSeconds = 0.0;
    uint64_t stepCount = 0;
    for (auto _ : state) {
        if (!bench::playUntilLiveMatch(*game)) {
            state.SkipWithError("no match got under way");
            break;
        }
        game->playerTurn();
        steps.reset();
        const Clock::time_point start = Clock::now();
        game->world().frame(headless::kFrameSeconds);
        state.SetIterationTime(secondsSince(start));
        stepSeconds += steps.stepSeconds();
        stepCount += steps.steps();
    }
    if (stepCount > 0) state.counters["step_us"] = stepSeconds / static_cast<double>(stepCount) * 1e6;
}
BENCHMARK(BM_MatchFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One physics step of the same kind of world, called on its own. The step comes on top of the frames that
// keep the match going, so its world moves faster than the game (balls roll off sooner); a second look
// at the figure that BM_MatchFrame's step_us gives without that.
void BM_MatchPhysicsStep(benchmark::State& state) {
    const std::unique_ptr<headless::GameSession> game = bench::startPlayedGame(kSeed);
    for (auto _ : state) {
        if (!bench::playUntilLiveMatch(*game)) {
            state.SkipWithError("no match got under way");
            break;
        }
        const Clock::time_point start = Clock::now();
        game->world().physics().step();
        state.SetIterationTime(secondsSince(start));
        game->frame();
    }
}
BENCHMARK(BM_MatchPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
