#pragma once
// A study: many careers at one or more skills, played on worker threads, each with its own world. A
// career's seed is fixed by its number, and finished careers are written in the order of their numbers
// (then of the skills), so the files are the same for any number of threads and any order of finishing.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/balance/Career.h"
#include "app/bot/Skill.h"

namespace scene {
struct SceneData;
}

namespace balance {

class ResultFiles;

// The most careers per skill a study plays: far beyond any machine's week, and small enough that a study's
// counts of careers and rows stay well inside their types.
inline constexpr int kMostCareers = 10'000'000;

struct StudyPlan {
    int careers = 0;
    int stages = 0; // per career
    std::vector<bot::Skill> skills;
    uint64_t seed = 1;
    int fromLevel = 1;
    // A shard plays the careers whose number leaves `shardIndex` when divided by `shardCount`; shards
    // 0 .. shardCount-1 together play the whole study.
    int shardIndex = 0;
    int shardCount = 1;
};

struct Job {
    int career = 0;
    bot::Skill skill = bot::Skill::Average;
};
// The careers this plan plays, in the order their rows are written.
std::vector<Job> jobsOf(const StudyPlan& plan);

struct StudyOutcome {
    int done = 0; // careers played to their end and written
    int total = 0;
    bool stopped = false;
    int threads = 0;              // worker threads used: no more than there were careers
    std::vector<CareerRow> stuck; // careers that ended stuck, in the order written
};

struct StudyWatch {
    // Asked about ten times a second on the calling thread: true stops the study. Careers under way are
    // dropped; those already finished stay written.
    std::function<bool()> stopAsked;
    std::function<void(int done, int total)> progress; // on the calling thread, as careers finish
};

// Plays the plan on `threads` worker threads and writes each finished career to `files`.
StudyOutcome runStudy(const scene::SceneData& data, const StudyPlan& plan, int threads, ResultFiles& files,
                      const StudyWatch& watch);

} // namespace balance
