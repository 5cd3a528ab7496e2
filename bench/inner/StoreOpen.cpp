// Opening the progress file of a long career: every check the store makes at open (on a copy of the file)
// and every row read, with a tournament history of 50,000 entries.

#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/ScratchFolder.h"
#include "game/core/StoredProgress.h"
#include "platform/store/SqliteStore.h"

namespace {

constexpr int kHistoryEntries = 50'000;

void BM_StoreOpenWithLongHistory(benchmark::State& state) {
    const bench::ScratchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder could be made");
        return;
    }
    const std::string path = (folder.path() / "progress.db").string();
    {
        platform::SqliteStore store(path);
        store.setInt(stored::AgreementInt.key, 1);
        store.setInt(stored::TournamentInt.key, kHistoryEntries);
        for (int n = 1; n <= kHistoryEntries; ++n) {
            store.setString(stored::key(stored::PTname, n), "CHAMPIONS LEAGUE " + std::to_string(2020 + n));
            store.setInt(stored::key(stored::PTplace, n), 1 + n % 16);
        }
        if (!store.flush()) {
            state.SkipWithError("the progress file could not be written");
            return;
        }
    }
    for (auto _ : state) {
        platform::SqliteStore store(path);
        if (!store.onDisk()) {
            state.SkipWithError("the progress file could not be opened");
            break;
        }
        benchmark::DoNotOptimize(store.getInt(stored::TournamentInt.key));
    }
    state.counters["entries"] = kHistoryEntries;
}
BENCHMARK(BM_StoreOpenWithLongHistory)->Unit(benchmark::kMillisecond);

} // namespace
