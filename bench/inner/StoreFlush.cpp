// One save of the progress file after a won stage: the changes a real won stage writes, made durable
// by the store on disk in a real file.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/WonStageSave.h"
#include "platform/store/SqliteStore.h"

namespace {

constexpr uint64_t kSeed = 20240611;

// A folder of its own under the temporary folder, removed with everything the database left in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dodgeball-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void BM_StoreFlushAfterWonStage(benchmark::State& state) {
    static const bench::WonStageSave save = bench::captureWonStageSave(kSeed);
    const ScratchFolder folder;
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
    for (auto _ : state) {
        bench::apply(save.changes, store);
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
