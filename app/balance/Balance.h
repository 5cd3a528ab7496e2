#pragma once
// `dodgeball balance ...`: the balance lab. Plays a study of seeded careers on every core, or merges the
// results of a study's shards, and writes the results and the report.

#include <iosfwd>
#include <string>
#include <vector>

namespace balance {

// `arguments` are those after the word "balance". 0 on success; 1 when the study cannot be played or
// written, careers ended stuck (the files and report are written all the same), the shards do not make
// one study or --out already holds one; 2 for a command line that is not understood or a shard's damaged
// files; 130 when stopped by Ctrl+C or another stop signal (the careers finished so far are written and
// reported).
int runBalance(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace balance
