#pragma once
// study.json: what a results folder holds, so that a merge can tell whether shards belong to one study
// and the report can say what was played.

#include <cstdint>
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

void writeStudyInfo(const std::string& dir, const StudyInfo& info);
StudyInfo readStudyInfo(const std::string& dir); // throws std::runtime_error naming the file

// Empty when `a` and `b` are shards of one study; else what differs.
std::string differenceBetween(const StudyInfo& a, const StudyInfo& b);

} // namespace balance
