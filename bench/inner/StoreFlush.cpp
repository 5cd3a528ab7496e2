// One save of the progress file after a won stage: the changes a real won stage writes, made durable
// by the store on disk in a real file.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/ScratchFolder.h"
#include "bench/support/WonStageSave.h"
#include "platform/store/SqliteStore.h"

namespace {

constexpr uint64_t kSeed = 20240611;

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_StoreFlushAfterWonStage(benchmark::State& state) {
    static const bench::WonStageSave save = bench::captureWonStageSave(kSeed);
    const bench::ScratchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder could be made");
        return;
    }
    platform::SqliteStore store((folder.path() / "progress.db").string());
    bench::apply(save.progress, store);
    if (!store.onDisk() || !store.flush()) {
        state.SkipWithError("the progress file could not be written");
        return;
    }

    std::vector<double> samples;
    int64_t round = 0;
    for (auto _ : state) {
        // Each save writes new values, as every won stage does: SQLite skips a row rewritten with the very
        // bytes it holds, and a commit that changed no page has nothing to sync.
        bench::apply(save.changes, store);
        ++round;
        for (const auto& [key, value] : save.changes)
            if (value && std::holds_alternative<int64_t>(*value))
                store.setInt(key, std::get<int64_t>(*value) + round);
        const auto start = std::chrono::steady_clock::now();
        const bool saved = store.flush();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!saved) {
            state.SkipWithError("a flush failed");
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    state.counters["median_ms"] = percentile(samples, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(samples, 0.99) * 1e3;
    state.counters["keys"] = static_cast<double>(save.changes.size());
}
BENCHMARK(BM_StoreFlushAfterWonStage)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
