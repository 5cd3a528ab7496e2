#pragma once
// study.json: what a results folder holds, so that a merge can tell whether shards belong to one study
// and the report can say what was played.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/balance/Study.h"
#include "game/shop/Economy.h"

namespace balance {

inline constexpr const char* kStudyFile = "study.json";

// A data file a study played with.
struct PlayedFile {
    std::string name;   // its name in the data folder: "tuning.json"
    std::string path;   // where it was read from, as given
    std::string digest; // 16 hex digits over its text
    bool operator==(const PlayedFile&) const = default;
};

struct StudyInfo {
    StudyPlan plan;
    // The build id a replay of the same game records: version, code and the data played (with a what-if
    // file, its digest covers that file in place of the shipped one). Shards must share it.
    std::string buildId;
    std::vector<PlayedFile> data; // in name order
    shop::Economy economy;        // the pay and prices played, for the report's price lines
    int done = 0;                 // careers written
    int total = 0;                // careers planned in this folder
    bool stopped = false;         // stopped before the end
};

// The data file of that name, or nullptr.
const PlayedFile* playedFile(const StudyInfo& info, const std::string& name);

std::string digestOf(const std::string& text); // 16 hex digits

// The economy as a study and its report write it: each number under its name in data/economy.json.
nlohmann::json economyJson(const shop::Economy& economy);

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

// Empty when `a` and `b` are shards of one study; else what differs, naming the build's parts and the data
// files that differ.
std::string differenceBetween(const StudyInfo& a, const StudyInfo& b);

} // namespace balance
