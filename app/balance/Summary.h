#pragma once
// What the report shows, worked out from a study's rows: per skill and level the win rates with their
// confidence intervals, match lengths, lost stages by where they send the player, fire-shot use; stages
// needed to reach each tournament; coins over play time against the shop's prices; where careers stop
// climbing; and the figures a designer quotes.

#include <string>

#include "app/balance/Results.h"
#include "app/balance/StudyFile.h"

namespace balance {

struct Interval {
    double low = 0, high = 0;
};
// The 95 % Wilson score interval of a rate of `successes` in `trials` (0..1; [0, 1] for no trials).
Interval wilsonInterval(int successes, int trials);

// Where a lost stage sends the player, by the fall-back rules: back to the start of its tournament, one
// tournament further back (the third lost stage in a row), or to a new year (from level 33 on).
enum class FallBack { SameTournament, TournamentBefore, YearEnd };
FallBack fallBackOf(const StageRow& lost);

// The summary as JSON text, for the report's charts and tables. Deterministic: the same rows give the
// same text.
std::string summaryJson(const StudyInfo& info, const StudyRows& rows);

} // namespace balance
