// The inner-loop benchmarks, followed by the figures they are judged by: the median of the repetitions
// when there are several (these machines are shared and noisy), else the one run.

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace {

// What one benchmark contributes to the closing goal lines. A later run of the same benchmark
// overwrites it, unless it already holds a median and the newcomer is not one.
struct Figure {
    double seconds = 0.0; // per iteration
    std::map<std::string, double> counters;
    bool fromMedian = false;
};

class GoalsReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only for a person at a terminal, not in a log.
    GoalsReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    // The library hands over the single repetitions first and their aggregates in a later call, so
    // a plain run serves until a median arrives.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Mean, deviation and the other aggregates would otherwise overwrite the plain figure.
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // The function name carries no arguments, so runs of one benchmark with different
            // arguments share an entry and the last one reported stays.
            Figure& figure = figures_[run.run_name.function_name];
            if (figure.fromMedian && !median) continue;
            // The adjusted time is in the run's own unit; the multiplier is units per second, so
            // 250 us / 1e6 gives 0.00025 s.
            figure.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                figure.counters[name] = counter.value;
            figure.fromMedian = median;
        }
    }

    // Called once every run has been reported, so the figures no longer change while pointers from
    // find() are in use.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        const Figure* frame = find("BM_MatchFrame");
        // A filter may have left the benchmark out, and step_us is absent when no step was
        // measured; the check also keeps the division below from a zero step.
        if (frame && frame->counters.count("step_us") && frame->counters.at("step_us") > 0.0) {
            const double step = frame->counters.at("step_us") * 1e-6;
            // Both sides are in seconds: a 120 us frame over a 100 us step gives 1.20, which is
            // met; 140 us gives 1.40, MISSED.
            const double ratio = frame->seconds / step;
            std::printf("goal: match frame %.1f us / its physics step %.1f us = %.2f (at most 1.3): %s\n",
                        frame->seconds * 1e6, step * 1e6, ratio, verdict(ratio <= 1.3));
        }
        // For comparison only, hence no verdict.
        const Figure* alone = find("BM_MatchPhysicsStep");
        if (frame && alone && alone->seconds > 0.0)
            std::printf("      (a step called on its own: %.1f us, ratio %.2f)\n", alone->seconds * 1e6,
                        frame->seconds / alone->seconds);
        if (const Figure* flush = find("BM_StoreFlushAfterWonStage")) {
            const double median = flush->counters.count("median_ms") ? flush->counters.at("median_ms") : 0.0;
            const double p99 = flush->counters.count("p99_ms") ? flush->counters.at("p99_ms") : 0.0;
            std::printf("goal: store flush after a won stage, median %.3f ms, p99 %.3f ms (median at most 2 "
                        "ms): %s\n",
                        median, p99, verdict(median <= 2.0));
        }
        std::fflush(stdout);
    }

  private:
    const Figure* find(const std::string& name) const {
        const auto found = figures_.find(name);
        return found == figures_.end() ? nullptr : &found->second;
    }
    static const char* verdict(bool met) { return met ? "met" : "MISSED"; }

    std::map<std::string, Figure> figures_;
};

} // namespace

// Initialize takes its own flags out of argv, so whatever is left is unknown and ends the program
// with 1 before anything runs. A missed goal is only printed; the exit code stays 0.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
