#include "app/balance/Study.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "app/balance/Career.h"
#include "app/balance/Results.h"

namespace balance {

std::vector<Job> jobsOf(const StudyPlan& plan) {
    std::vector<Job> jobs;
    for (int career = plan.shardIndex; career < plan.careers; career += std::max(plan.shardCount, 1))
        for (const bot::Skill skill : plan.skills)
            jobs.push_back({career, skill});
    return jobs;
}

namespace {

// Finished careers wait here until every career before them is written. A worker does not start a career
// far ahead of the next one to be written, so what waits stays a few careers per thread however long
// the study: memory stays flat.
class OrderedWriter {
  public:
    OrderedWriter(ResultFiles& files, size_t window) : files_(files), window_(window) {}

    // Blocks until job `position` may start; false when the study is stopping.
    bool mayStart(size_t position, const std::atomic<bool>& stop) {
        std::unique_lock lock(mutex_);
        moved_.wait(lock, [&] { return stop.load() || position < nextToWrite_ + window_; });
        return !stop.load();
    }

    void finished(size_t position, CareerRecord record) {
        std::lock_guard lock(mutex_);
        waiting_.emplace(position, std::move(record));
        ++done_;
        while (!waiting_.empty() && waiting_.begin()->first == nextToWrite_) {
            write(waiting_.begin()->second);
            waiting_.erase(waiting_.begin());
            ++nextToWrite_;
        }
        moved_.notify_all();
    }

    // After a stop: the finished careers behind a dropped one are written too, still in order.
    void writeTheRest() {
        std::lock_guard lock(mutex_);
        for (const auto& [position, record] : waiting_)
            write(record);
        waiting_.clear();
    }

    // Taking the lock first: a worker between testing its wait's condition and sleeping cannot miss it.
    void wakeAll() {
        { std::lock_guard lock(mutex_); }
        moved_.notify_all();
    }
    int done() {
        std::lock_guard lock(mutex_);
        return done_;
    }
    // Once the workers have ended.
    std::vector<CareerRow> takeStuck() { return std::move(stuck_); }

  private:
    void write(const CareerRecord& record) {
        files_.write(record);
        if (record.career.end == CareerEnd::Stuck) stuck_.push_back(record.career);
    }

    ResultFiles& files_;
    const size_t window_;
    std::mutex mutex_;
    std::condition_variable moved_;
    std::map<size_t, CareerRecord> waiting_;
    size_t nextToWrite_ = 0;
    int done_ = 0;
    std::vector<CareerRow> stuck_;
};

} // namespace

StudyOutcome runStudy(const scene::SceneData& data, const StudyPlan& plan, int threads, ResultFiles& files,
                      const StudyWatch& watch) {
    const std::vector<Job> jobs = jobsOf(plan);
    const int workers = std::clamp(threads, 1, std::max(static_cast<int>(jobs.size()), 1));
    OrderedWriter writer(files, 4 * static_cast<size_t>(workers));
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<int> running{workers};

    auto work = [&] {
        for (size_t position = next++; position < jobs.size(); position = next++) {
            if (!writer.mayStart(position, stop)) break;
            const Job& job = jobs[position];
            CareerPlan career{job.career, careerSeed(plan.seed, job.career), job.skill, plan.stages,
                              plan.fromLevel};
            CareerRecord record;
            if (!playCareer(data, career, stop, record)) break;
            writer.finished(position, std::move(record));
        }
        --running;
        writer.wakeAll();
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < workers; ++i)
        pool.emplace_back(work);

    int reported = -1;
    while (running.load() > 0) {
        if (!stop.load() && watch.stopAsked && watch.stopAsked()) {
            stop = true;
            writer.wakeAll();
        }
        const int done = writer.done();
        if (done != reported && watch.progress) watch.progress(done, static_cast<int>(jobs.size()));
        reported = done;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& t : pool)
        t.join();
    writer.writeTheRest();
    const int done = writer.done();
    if (watch.progress && done != reported) watch.progress(done, static_cast<int>(jobs.size()));
    return {done, static_cast<int>(jobs.size()), stop.load(), workers, writer.takeStuck()};
}

} // namespace balance
