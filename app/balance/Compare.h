#pragma once
// Two whole studies side by side (`dodgeball balance compare BASE NEW`): per skill and level the stage and
// match win rates with their intervals and whether the difference is beyond chance, the stages to each
// tournament, coins, the meter and the fall-backs, as compare.json and one page.

#include <stdexcept>
#include <string>

#include "app/balance/Merge.h"

namespace balance {

inline constexpr const char* kCompareFile = "compare.json";
inline constexpr const char* kComparePage = "compare.html";

// Studies that cannot be compared: another shape (skills, stages per career, starting level, careers) or
// not a whole study; what() names the difference.
class CompareRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether two rates differ beyond chance: a two-sided test of two proportions at the 95 % level.
bool differsBeyondChance(int wonA, int playedA, int wonB, int playedB);

// compare.json's text; throws CompareRefused.
std::string compareJson(const Shard& base, const Shard& changed);
// The page for compare.json's text.
std::string comparePage(const std::string& compareJson);

} // namespace balance
