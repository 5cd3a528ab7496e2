#pragma once
// Joining the results of a study's shards into the files one run of the whole study writes. Every shard's
// files are checked before any of them is used: its study file field by field, and every row against it and
// against careers.csv, so that a damaged or hand-edited shard is refused instead of merged as whole.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance/Career.h"
#include "app/balance/Results.h"
#include "app/balance/StudyFile.h"

namespace balance {

// A shard whose files contradict themselves; what() names the folder, the file and the field.
class ShardDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// Whole shards that do not make one study (another plan, one missing or given twice, one stopped early).
class MergeRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Shard {
    std::string dir;
    StudyInfo info;
    StudyRows rows;
};

// Reads and checks a shard's folder. Throws ShardDamaged, or std::runtime_error for a file that cannot be
// read.
Shard readShard(const std::string& dir);
// The same from the four files' texts.
Shard shardOf(const std::string& dir, const std::string& study, const std::string& matches,
              const std::string& stages, const std::string& careers);

struct MergedStudy {
    StudyInfo info;
    std::vector<CareerRecord> careers; // in the order one run writes them
};
// Throws MergeRefused naming the shard's folder and what is wrong.
MergedStudy mergeShards(std::vector<Shard> shards);

} // namespace balance
