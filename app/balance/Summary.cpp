/*
 * Turns the rows of a study into the JSON text its report draws from, in two passes. The first
 * files match, stage and career rows under their skill, adding to totals per level and per skill
 * and keeping pointers to the stage and career rows. The second walks the plan's skills and works
 * out rates, spreads, tournaments reached, the coin curve and level shares from them. Stage rows
 * are used in the order they arrive and must run in play order within a career, since the lookups
 * stop at the first hit. A rate or spread without samples becomes null, so it cannot be mistaken
 * for zero.
 */
#include "app/balance/Summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

namespace balance {

namespace {

using nlohmann::json;

constexpr int kLevels = 40;
constexpr int kStagesPerTournament = 4;
// Level 33 opens the ninth tournament of four stages; a stage lost from here on counts as the end
// of a year.
constexpr int kFirstYearEndLevel = 33;
constexpr int kCoinGridPoints = 48;
constexpr size_t kFewestCareersForAPoint = 3;

// A fresh save owns one item of each of the six categories, and each category has nine.
constexpr int kCategories = 6;
constexpr int kGarmentCategories = 5; // opened one by one by the win-progress meter
constexpr int kItemsPerCategory = 9;

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The value below which `share` of the sorted values lie, by linear interpolation.
double quantile(const std::vector<double>& sorted, double share) {
    // The size is unsigned, so without this an empty list would wrap round to a huge index below.
    if (sorted.empty()) return 0.0;
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    // At share 1 there is no value above the last one, so the index is held there. For 10, 20, 30,
    // 40 and share 0.25, `at` is 0.75 and the result is 17.5.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// Null for nothing played keeps "no data" apart from a rate of 0, and the early return keeps a
// zero out of the division.
json rateOf(int won, int played) {
    if (played == 0) return nullptr;
    const Interval ci = wilsonInterval(won, played);
    return {{"n", played},
            {"won", won},
            {"rate", rounded(static_cast<double>(won) / played, 4)},
            {"low", rounded(ci.low, 4)},
            {"high", rounded(ci.high, 4)}};
}

// Works on its own copy: quantile needs sorted input, and the caller's list keeps its order.
json spreadOf(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::sort(values.begin(), values.end());
    return {{"n", values.size()},
            {"median", rounded(quantile(values, 0.5), 2)},
            {"q1", rounded(quantile(values, 0.25), 2)},
            {"q3", rounded(quantile(values, 0.75), 2)}};
}

struct Tally {
    int played = 0, won = 0;
};

// `fallBacks` is indexed by the FallBack values, so the order of that enum and the names
// summaryJson writes for the three slots must change together.
struct LevelFigures {
    Tally matches, stages;
    std::vector<double> matchSeconds;
    std::array<int, 3> fallBacks{};
    int fireShots = 0, fireHits = 0;
};

// The pointers look into the StudyRows given to summaryJson, so these figures must not outlive
// those rows. The arrays have one slot more than there are levels so that a level is its own
// index.
struct SkillFigures {
    std::array<LevelFigures, kLevels + 1> levels;
    std::vector<const CareerRow*> careers;
    std::map<int, std::vector<const StageRow*>> stagesByCareer;
    Tally matches, stages;
    std::vector<double> matchSeconds;
    int yearEnds = 0, olympicStages = 0;
};

// A level outside 0 to 40 is pulled to the nearest end instead of indexing past the array. Slot 0
// collects levels of 0 or less; the output loops start at 1 and leave it out, though its matches
// and stages still count in the skill's totals.
int levelIndex(int level) { return std::clamp(level, 0, kLevels); }

// The first stage (its number, and play time) after which the career stands at `level`.
const StageRow* firstReaching(const std::vector<const StageRow*>& stages, int level) {
    // A career can come to the same level again after falling back; the earliest arrival is the
    // one that counts.
    for (const StageRow* stage : stages)
        if (stage->nextLevel == level) return stage;
    return nullptr;
}

// The coins a career holds at game time `t`: those after the last stage finished by then.
int coinsAt(const std::vector<const StageRow*>& stages, double t) {
    // Stays 0 until the first stage is finished. The scan ends at the first stage past `t`, so
    // play times must not decrease along the list. With stages finished at 60 and 130 seconds, t =
    // 100 gives the coins held after the first.
    int coins = 0;
    for (const StageRow* stage : stages) {
        if (stage->playTime > t) break;
        coins = stage->coins;
    }
    return coins;
}

json priceMarks(const shop::Economy& economy) {
    int wholeCategory = 0;
    // Runs over 1 to 8 items owned, the eight purchases that fill a category which starts with
    // one. They are added up one by one because the price depends on how many are owned already.
    for (int owned = 1; owned < kItemsPerCategory; ++owned)
        wholeCategory += shop::priceWithOwned(economy, owned);
    const int first = shop::priceWithOwned(economy, 1);
    return json::array({
        {{"label", "first item of a category"}, {"coins", first}},
        {{"label", "one new item in every category"}, {"coins", kCategories * first}},
        {{"label", "a whole category"}, {"coins", wholeCategory}},
        {{"label", "the whole wardrobe"}, {"coins", kCategories * wholeCategory}},
    });
}

} // namespace

Interval wilsonInterval(int successes, int trials) {
    if (trials <= 0) return {0.0, 1.0};
    constexpr double z = 1.959963984540054;
    const double n = trials, p = static_cast<double>(successes) / n;
    // The centre is pulled from the plain rate towards one half, more strongly the fewer the
    // trials, and the interval keeps a width even when no trial or every trial succeeds. For 8 of
    // 10, p is 0.8, the centre about 0.717 and `half` about 0.227, which gives 0.490 to 0.943.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    // With no successes or nothing but successes an end falls on 0 or 1, where rounding could
    // carry it just outside.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

FallBack fallBackOf(const StageRow& lost) {
    // Tested first: from level 33 on, the row's next level plays no part in the answer.
    if (lost.level >= kFirstYearEndLevel) return FallBack::YearEnd;
    // The integer division drops the place within the tournament: level 7 gives 6 / 4 * 4 + 1 = 5.
    // A next level of 5 then means the same tournament, and a next level of 1 the one before.
    const int tournamentStart = (lost.level - 1) / kStagesPerTournament * kStagesPerTournament + 1;
    return lost.nextLevel < tournamentStart ? FallBack::TournamentBefore : FallBack::SameTournament;
}

std::string summaryJson(const StudyInfo& info, const StudyRows& rows) {
    std::map<std::string, SkillFigures> bySkill;
    for (const MatchRow& m : rows.matches) {
        SkillFigures& s = bySkill[m.skill];
        LevelFigures& l = s.levels[static_cast<size_t>(levelIndex(m.level))];
        for (Tally* t : {&l.matches, &s.matches}) {
            ++t->played;
            t->won += m.won;
        }
        l.matchSeconds.push_back(m.seconds);
        s.matchSeconds.push_back(m.seconds);
        l.fireShots += m.fireShots;
        l.fireHits += m.fireHits;
    }
    for (const StageRow& st : rows.stages) {
        SkillFigures& s = bySkill[st.skill];
        LevelFigures& l = s.levels[static_cast<size_t>(levelIndex(st.level))];
        for (Tally* t : {&l.stages, &s.stages}) {
            ++t->played;
            t->won += st.won;
        }
        if (!st.won) ++l.fallBacks[static_cast<size_t>(fallBackOf(st))];
        // A year ends in two ways: a won stage that leads to a lower level than its own, or a
        // stage lost at level 33 or above.
        if (st.won ? st.nextLevel < st.level : st.level >= kFirstYearEndLevel) ++s.yearEnds;
        if (st.level > 36) ++s.olympicStages;
        s.stagesByCareer[st.career].push_back(&st);
    }
    for (const CareerRow& c : rows.careers)
        bySkill[c.skill].careers.push_back(&c);

    json skills = json::array();
    // The longest career over all skills sets the time grid, so the coin curves of different
    // skills have their points at the same times.
    double longest = 0.0;
    for (const CareerRow& c : rows.careers)
        longest = std::max(longest, c.playTime);

    // Follows the plan's order, not the map's. A planned skill without rows still gets an entry,
    // because indexing the map creates an empty one.
    for (const bot::Skill skill : info.plan.skills) {
        const std::string name(bot::skillName(skill));
        SkillFigures& s = bySkill[name];
        json levels = json::array();
        for (int level = 1; level <= kLevels; ++level) {
            LevelFigures& l = s.levels[static_cast<size_t>(level)];
            levels.push_back({
                {"level", level},
                {"matches", rateOf(l.matches.won, l.matches.played)},
                {"stages", rateOf(l.stages.won, l.stages.played)},
                {"seconds", spreadOf(l.matchSeconds)},
                {"fallBacks",
                 {{"sameTournament", l.fallBacks[0]},
                  {"tournamentBefore", l.fallBacks[1]},
                  {"yearEnd", l.fallBacks[2]}}},
                {"fireShotsPerMatch",
                 l.matches.played ? json(rounded(static_cast<double>(l.fireShots) / l.matches.played, 3))
                                  : json(nullptr)},
                {"fireHitRate", l.fireShots ? json(rounded(static_cast<double>(l.fireHits) / l.fireShots, 3))
                                            : json(nullptr)},
            });
        }
        // Tournaments by their first level, from the one after the starting level on.
        json reach = json::array();
        for (int first = 1 + kStagesPerTournament; first <= kLevels; first += kStagesPerTournament) {
            // A career that starts at level 5 already stands at that tournament, so the first one
            // it can reach is at level 9.
            if (first <= info.plan.fromLevel) continue;
            std::vector<double> stagesNeeded, minutesNeeded;
            // Careers that never arrive add nothing to these lists, so the spreads describe only
            // those that did. The share, taken over all careers of the skill, tells how many that
            // is.
            for (const auto& [career, stages] : s.stagesByCareer)
                if (const StageRow* at = firstReaching(stages, first)) {
                    stagesNeeded.push_back(at->stage);
                    minutesNeeded.push_back(at->playTime / 60.0);
                }
            const size_t careers = s.careers.size();
            reach.push_back(
                {{"level", first},
                 {"reached", stagesNeeded.size()},
                 {"share", careers ? rounded(static_cast<double>(stagesNeeded.size()) / careers, 4) : 0.0},
                 {"stages", spreadOf(stagesNeeded)},
                 {"minutes", spreadOf(minutesNeeded)}});
        }
        // A point rests on the careers still playing at its time: the curve stops where they become too few
        // to stand for the skill, instead of falling with the last few careers.
        json coins = json::array();
        // A fifth of the careers but at least 3: of 100 careers 20 must still be playing, of 10
        // careers 3. With only one or two careers in all, the check in the loop lowers the demand
        // to their number, so they still get a curve.
        const size_t fewest = std::max<size_t>(kFewestCareersForAPoint, s.careers.size() / 5);
        for (int i = 0; i <= kCoinGridPoints; ++i) {
            const double t = longest * i / kCoinGridPoints;
            std::vector<double> held;
            for (const CareerRow* c : s.careers)
                if (c->playTime >= t) held.push_back(coinsAt(s.stagesByCareer[c->career], t));
            // Careers only drop out as `t` grows, so once a point is too thin the later ones would
            // be too, and the curve can end here.
            if (held.empty() || held.size() < std::min(fewest, s.careers.size())) break;
            std::sort(held.begin(), held.end());
            coins.push_back({{"minutes", rounded(t / 60.0, 2)},
                             {"n", held.size()},
                             {"median", rounded(quantile(held, 0.5), 1)},
                             {"q1", rounded(quantile(held, 0.25), 1)},
                             {"q3", rounded(quantile(held, 0.75), 1)}});
        }
        // The win-progress meter: every won stage is one step (the autoplay player takes no boost), and every
        // `wonStagesPerCategory` steps open the next garment category.
        json meter = json::array();
        for (int category = 1; category <= kGarmentCategories; ++category) {
            const int wins = category * info.economy.wonStagesPerCategory;
            std::vector<double> stagesNeeded, minutesNeeded;
            for (const auto& [career, stages] : s.stagesByCareer) {
                // Wins add up over the whole career, and lost stages in between do not reset them.
                // With 3 won stages per category, the second category opens at the sixth win, and
                // the career is recorded once, at that stage.
                int won = 0;
                for (const StageRow* stage : stages)
                    if (stage->won && ++won == wins) {
                        stagesNeeded.push_back(stage->stage);
                        minutesNeeded.push_back(stage->playTime / 60.0);
                        break;
                    }
            }
            const size_t careers = s.careers.size();
            meter.push_back(
                {{"category", category},
                 {"wonStages", wins},
                 {"opened", stagesNeeded.size()},
                 {"share", careers ? rounded(static_cast<double>(stagesNeeded.size()) / careers, 4) : 0.0},
                 {"stages", spreadOf(stagesNeeded)},
                 {"minutes", spreadOf(minutesNeeded)}});
        }
        std::array<int, kLevels + 1> highest{};
        int reached40 = 0, stuck = 0;
        for (const CareerRow* c : s.careers) {
            ++highest[static_cast<size_t>(levelIndex(c->highestLevel))];
            reached40 += c->highestLevel >= kLevels;
            stuck += c->end == CareerEnd::Stuck;
        }
        // Careers that got at least as far as each level: where they stop climbing and where the stages
        // ran out are told apart by the share still climbing past each level.
        json highestLevels = json::array(), reachedShare = json::array();
        // Starts with all careers and sheds those that peaked at a level only after that level's
        // share is written. Of 10 careers with 4 peaking at level 1, the share is 1.0 at level 1
        // and 0.6 at level 2.
        int atOrAbove = static_cast<int>(s.careers.size());
        for (int level = 1; level <= kLevels; ++level) {
            highestLevels.push_back(highest[static_cast<size_t>(level)]);
            reachedShare.push_back(
                s.careers.empty() ? 0.0 : rounded(static_cast<double>(atOrAbove) / s.careers.size(), 4));
            atOrAbove -= highest[static_cast<size_t>(level)];
        }
        // For a skill without careers quantile returns 0, so its median highest level reads 0,
        // while its median match length is null.
        std::vector<double> highestSorted;
        for (const CareerRow* c : s.careers)
            highestSorted.push_back(c->highestLevel);
        std::sort(highestSorted.begin(), highestSorted.end());
        // Sorted in place for the median below; nothing after this needs the matches in their
        // played order.
        std::sort(s.matchSeconds.begin(), s.matchSeconds.end());
        skills.push_back({
            {"skill", name},
            {"figures",
             {{"careers", s.careers.size()},
              {"stages", s.stages.played},
              {"matches", s.matches.played},
              {"matchWins", rateOf(s.matches.won, s.matches.played)},
              {"stageWins", rateOf(s.stages.won, s.stages.played)},
              {"medianMatchSeconds",
               s.matchSeconds.empty() ? json(nullptr) : json(rounded(quantile(s.matchSeconds, 0.5), 1))},
              {"medianHighestLevel", rounded(quantile(highestSorted, 0.5), 1)},
              {"reachedLevel40", reached40},
              {"yearEnds", s.yearEnds},
              {"olympicStages", s.olympicStages},
              {"stuckCareers", stuck}}},
            {"levels", levels},
            {"reach", reach},
            {"meter", meter},
            {"coins", coins},
            {"highestLevels", highestLevels},
            {"reachedShare", reachedShare},
        });
    }
    json data = json::array();
    for (const PlayedFile& file : info.data)
        data.push_back({{"file", file.name}, {"path", file.path}, {"digest", file.digest}});
    json root = {
        {"study",
         {{"careers", info.plan.careers},
          {"stages", info.plan.stages},
          {"seed", info.plan.seed},
          {"fromLevel", info.plan.fromLevel},
          {"build", info.buildId},
          {"data", data},
          {"done", info.done},
          {"total", info.total},
          {"stopped", info.stopped},
          {"stuck", std::count_if(rows.careers.begin(), rows.careers.end(),
                                  [](const CareerRow& c) { return c.end == CareerEnd::Stuck; })}}},
        {"skills", skills},
        {"prices", priceMarks(info.economy)},
        {"economy", economyJson(info.economy)},
    };
    // nlohmann::json keeps object keys sorted, so the order in which members are listed above does
    // not show in the text. dump throws if a string, such as a file path, is not valid UTF-8.
    return root.dump();
}

} // namespace balance
