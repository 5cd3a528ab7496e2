#pragma once
// study.json: what a results folder holds, so that a merge can tell whether shards belong to one study
// and the report can say what was played.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/balance/Study.h"

namespace balance {

inline constexpr const char* kStudyFile = "study.json";

struct StudyInfo {
    StudyPlan plan;
    std::string levelsName;    // the levels table's file as given
    uint64_t levelsDigest = 0; // of its text: shards must have played the same table
    int done = 0;              // careers written
    int total = 0;             // careers planned in this folder
    bool stopped = false;      // stopped before the end
};

uint64_t digestOf(const std::string& text);

// A study file whose text is damaged: not JSON, a field missing, of the wrong kind or out of its range.
// what() names the field ("shard/index: 0 is outside 1 to 2").
class StudyFileDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void writeStudyInfo(const std::string& dir, const StudyInfo& info);
// Every field is checked against the others (a shard index within its count, the careers planned from
// the plan, done within them) before anything uses it. Throws StudyFileDamaged naming the field.
StudyInfo parseStudyInfo(const std::string& text);
// Throws std::runtime_error naming the file when it cannot be read, StudyFileDamaged naming the file and
// field when it is damaged.
StudyInfo readStudyInfo(const std::string& dir);

// The careers (at every skill) a plan's shard plays.
int plannedCareers(const StudyPlan& plan);

// Empty when `a` and `b` are shards of one study; else what differs.
std::string differenceBetween(const StudyInfo& a, const StudyInfo& b);

} // namespace balance
