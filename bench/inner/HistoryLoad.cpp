// The start-up of a long career: the whole scene built and started over a store holding N finished
// tournaments, one history row each. Linear loading shows as the same time per entry at every N.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/PlayedGame.h"
#include "game/core/StoredProgress.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace {

std::unique_ptr<platform::MemoryStore> careerOf(int entries) {
    auto store = std::make_unique<platform::MemoryStore>();
    store->setInt(stored::AgreementInt.key, 1);
    store->setInt(stored::TournamentInt.key, entries);
    for (int n = 1; n <= entries; ++n) {
        store->setString(stored::key(stored::PTname, n), "CHAMPIONS LEAGUE " + std::to_string(2020 + n));
        store->setInt(stored::key(stored::PTplace, n), 1 + n % 16);
    }
    return store;
}

void BM_StartUpWithHistory(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    scene::shippedSceneData(); // read once per program, not in the timed start-ups
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<platform::MemoryStore> store = careerOf(entries);
        state.ResumeTiming();
        std::unique_ptr<headless::GameSession> game = bench::startPlayedGame(1, std::move(store));
        benchmark::DoNotOptimize(game.get());
        state.PauseTiming();
        game.reset(); // taking the scene apart is not part of the start-up
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["us_per_entry"] =
        benchmark::Counter(static_cast<double>(entries),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartUpWithHistory)
    ->Arg(1)
    ->Arg(50'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
