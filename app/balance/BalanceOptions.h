#pragma once
// The command line of `dodgeball balance ...`: a study, or the merge of shards' results.

#include <optional>
#include <string>
#include <vector>

#include "app/balance/Study.h"

namespace balance {

struct BalanceOptions {
    bool merge = false;
    bool compare = false; // shardDirs: the base study, then the new one
    bool help = false;
    bool quiet = false;   // no progress bar, only the closing lines
    bool replace = false; // --out may already hold a study, written over
    StudyPlan plan;
    std::optional<int> jobs; // worker threads; else every core
    std::string levelsFile;  // a what-if levels table; empty: data/levels.json
    std::string dataDir;     // what-if data files, each in place of the shipped one of its name
    std::string outDir;
    std::vector<std::string> shardDirs; // merge: the shards' folders
};

struct ParsedBalanceOptions {
    BalanceOptions options;
    std::string error; // non-empty: not understood
};

// `arguments` are those after the word "balance".
ParsedBalanceOptions parseBalanceOptions(const std::vector<std::string>& arguments);
const char* balanceUsageText();

} // namespace balance
