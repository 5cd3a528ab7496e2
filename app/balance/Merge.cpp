/*
 * Checks the result files of one shard and joins checked shards into the study a single run would
 * have written. readShard and shardOf differ in where the texts come from; both end in checked,
 * which runs checkRows and puts the folder's name before a refusal. mergeShards then makes sure
 * the shards share one plan, ran to their end and are all there once, before it regroups their
 * rows by Key. It relies on the row checks having passed, so its shards must come from readShard
 * or shardOf.
 */
#include "app/balance/Merge.h"

#include <algorithm>
#include <map>
#include <set>

namespace balance {

namespace {

// The refusal texts below spell out 1 to 40 and 3 to 5, so a change to these limits has to be made
// there too.
constexpr int kLevels = 40;
// Results.cpp uses the same five in boundsOf to limit how many match rows it reads; the two must
// agree.
constexpr int kMostMatchesInStage = 5;
constexpr int kLeastMatchesInStage = 3;

// Identifies one career of one skill, since the same career number is played once per skill.
struct Key {
    int career = 0;
    size_t skill = 0; // its place in the plan's skills
    // Compares members in the order they are declared, career first. Maps keyed by this therefore
    // run through career 0 with all its skills, then career 1, and mergeShards takes its output
    // order from that.
    auto operator<=>(const Key&) const = default;
};

// Where a row is, for the refusal: "matches.csv: line 7: stage".
std::string at(const char* file, size_t row, const char* column) {
    return std::string(file) + ": line " + std::to_string(row + 2) + ": " + column + ": ";
}

// The key must come from keyOf, which guarantees that its skill is a valid index into the plan's
// skills.
std::string careerName(const Key& key, const StudyPlan& plan) {
    return "career " + std::to_string(key.career) + " (" +
           std::string(bot::skillName(plan.skills[key.skill])) + ")";
}

void checkLevel(int level, const std::string& where) {
    if (level < 1 || level > kLevels)
        throw ShardDamaged(where + std::to_string(level) + " is not a level from 1 to 40");
}

// The career's key, once its number and skill are known to belong to the plan's shard.
Key keyOf(const StudyPlan& plan, int career, const std::string& skill, const char* file, size_t row) {
    // Careers are dealt to shards by remainder: of 3 shards, the one with index 1 holds careers 1,
    // 4, 7 and so on, and is called 2/3 in messages. The test for negative numbers comes first, so
    // the remainder is taken of a valid number.
    if (career < 0 || career >= plan.careers || career % plan.shardCount != plan.shardIndex)
        throw ShardDamaged(at(file, row, "career") + std::to_string(career) + " is not a career of shard " +
                           std::to_string(plan.shardIndex + 1) + "/" + std::to_string(plan.shardCount));
    const auto found = std::find_if(plan.skills.begin(), plan.skills.end(),
                                    [&skill](bot::Skill s) { return bot::skillName(s) == skill; });
    if (found == plan.skills.end())
        throw ShardDamaged(at(file, row, "skill") + "'" + skill + "' is not a skill of the study");
    return {career, static_cast<size_t>(found - plan.skills.begin())};
}

// Every row against the study file and against careers.csv: each career once, its stages numbered from 1
// and as many as careers.csv says, each stage's matches as many as stages.csv says.
void checkRows(const StudyInfo& info, const StudyRows& rows) {
    const StudyPlan& plan = info.plan;
    // Compared first, so that a careers.csv cut off at a row's end is refused even though its
    // remaining rows are sound.
    if (static_cast<int>(rows.careers.size()) != info.done)
        throw ShardDamaged(std::string(kCareersFile) + ": " + std::to_string(rows.careers.size()) +
                           " careers, but " + kStudyFile + " says " + std::to_string(info.done) +
                           " were played");
    // Holds pointers into rows.careers, which stay valid because rows is not changed while this
    // function runs.
    std::map<Key, const CareerRow*> careers;
    for (size_t i = 0; i < rows.careers.size(); ++i) {
        const CareerRow& c = rows.careers[i];
        const Key key = keyOf(plan, c.career, c.skill, kCareersFile, i);
        // emplace leaves the map alone when the key is already there, and its false result reveals
        // the duplicate.
        if (!careers.emplace(key, &c).second)
            throw ShardDamaged(at(kCareersFile, i, "career") + careerName(key, plan) + " is there twice");
        // The seed follows from the study's seed and the career number alone, so it can be
        // computed again here. A row carried over from a study with another seed is caught this
        // way.
        if (c.seed != careerSeed(plan.seed, c.career))
            throw ShardDamaged(at(kCareersFile, i, "seed") + std::to_string(c.seed) + " is not the seed of " +
                               careerName(key, plan) + " in this study");
        // A complete career must have exactly the planned stages, a stuck one may have fewer: with
        // 200 planned, 199 passes for a stuck career and is refused for a complete one.
        const bool whole = c.end == CareerEnd::Complete;
        if (c.stages < 0 || c.stages > plan.stages || (whole && c.stages != plan.stages))
            throw ShardDamaged(at(kCareersFile, i, "stages") + std::to_string(c.stages) + " stages in a " +
                               (whole ? "complete" : "stuck") + " career of a study of " +
                               std::to_string(plan.stages));
        checkLevel(c.highestLevel, at(kCareersFile, i, "highest_level"));
        checkLevel(c.finalLevel, at(kCareersFile, i, "final_level"));
    }
    // Finds the career a stage or match row belongs to. Both tables go through it, so a row
    // without a career in careers.csv cannot get further.
    const auto careerOf = [&](int career, const std::string& skill, const char* file, size_t row) {
        const Key key = keyOf(plan, career, skill, file, row);
        const auto found = careers.find(key);
        if (found == careers.end())
            throw ShardDamaged(at(file, row, "career") + careerName(key, plan) + " has no row in " +
                               kCareersFile);
        return std::pair{key, found->second};
    };
    std::map<Key, std::vector<int>> matchesPerStage; // by stage number - 1
    for (size_t i = 0; i < rows.stages.size(); ++i) {
        const StageRow& s = rows.stages[i];
        const auto [key, career] = careerOf(s.career, s.skill, kStagesFile, i);
        std::vector<int>& stages = matchesPerStage[key];
        // The next stage must be one more than those already seen for this career: after stages 1
        // and 2 only 3 passes, which rules out gaps, repeats and a wrong order. Rows of different
        // careers may alternate, because the count is kept per key.
        if (s.stage != static_cast<int>(stages.size()) + 1 || s.stage > career->stages)
            throw ShardDamaged(at(kStagesFile, i, "stage") + std::to_string(s.stage) + " where " +
                               careerName(key, plan) + " has its stage " + std::to_string(stages.size() + 1) +
                               " of " + std::to_string(career->stages));
        checkLevel(s.level, at(kStagesFile, i, "level"));
        checkLevel(s.nextLevel, at(kStagesFile, i, "next_level"));
        if (s.matches < kLeastMatchesInStage || s.matches > kMostMatchesInStage)
            throw ShardDamaged(at(kStagesFile, i, "matches") + std::to_string(s.matches) + " is not 3 to 5");
        stages.push_back(s.matches);
    }
    // Surplus stages were refused above, so this catches too few. The lookup also creates an empty
    // list for a career with no stages, which matches a count of 0.
    for (const auto& [key, career] : careers)
        if (static_cast<int>(matchesPerStage[key].size()) != career->stages)
            throw ShardDamaged(std::string(kStagesFile) + ": " + careerName(key, plan) + " has " +
                               std::to_string(matchesPerStage[key].size()) + " stages, " + kCareersFile +
                               " says " + std::to_string(career->stages));
    std::map<std::pair<Key, int>, int> matchesSeen;
    for (size_t i = 0; i < rows.matches.size(); ++i) {
        const MatchRow& m = rows.matches[i];
        const auto [key, career] = careerOf(m.career, m.skill, kMatchesFile, i);
        // A stuck career's matches of its unfinished stage are kept too.
        const int lastStage = career->stages + (career->end == CareerEnd::Stuck ? 1 : 0);
        // A stuck career with 7 finished stages may have matches of stage 8; a complete one may
        // not.
        if (m.stage < 1 || m.stage > lastStage)
            throw ShardDamaged(at(kMatchesFile, i, "stage") + std::to_string(m.stage) +
                               " is not a stage of " + careerName(key, plan));
        int& seen = matchesSeen[{key, m.stage}];
        // The count goes up before the comparison, so on a refusal it already names the match that
        // was due. A new stage starts at 0 and thus expects match 1.
        if (m.game != ++seen || m.game > kMostMatchesInStage)
            throw ShardDamaged(at(kMatchesFile, i, "game") + std::to_string(m.game) + " where match " +
                               std::to_string(seen) + " of stage " + std::to_string(m.stage) + " comes");
        checkLevel(m.level, at(kMatchesFile, i, "level"));
    }
    for (const auto& [key, career] : careers)
        for (int stage = 1; stage <= career->stages; ++stage) {
            // The index is within the list because the list's size was checked against
            // career->stages above.
            const int expected = matchesPerStage[key][static_cast<size_t>(stage - 1)];
            const auto found = matchesSeen.find({key, stage});
            // A stage without match rows counts as 0 and is refused below. A stuck career's
            // unfinished stage is outside this loop, since stages.csv has no row to compare it
            // with.
            const int seen = found == matchesSeen.end() ? 0 : found->second;
            if (seen != expected)
                throw ShardDamaged(std::string(kMatchesFile) + ": " + careerName(key, plan) + " stage " +
                                   std::to_string(stage) + " has " + std::to_string(seen) + " matches, " +
                                   kStagesFile + " says " + std::to_string(expected));
        }
}

// Takes the data by value and moves it into the Shard, so a Shard made here has passed checkRows.
// A refusal is thrown again with the folder in front, since checkRows knows file names only.
Shard checked(const std::string& dir, StudyInfo info, StudyRows rows) {
    try {
        checkRows(info, rows);
    } catch (const ShardDamaged& fault) {
        throw ShardDamaged(dir + "/" + fault.what());
    }
    return {dir, std::move(info), std::move(rows)};
}

} // namespace

// The study file is read first because it limits how many rows the other files may hold. The two
// reader errors become ShardDamaged with their text unchanged; a ShardDamaged from checked passes
// both handlers as it is.
Shard readShard(const std::string& dir) {
    try {
        StudyInfo info = readStudyInfo(dir);
        StudyRows rows = readStudyRows(dir, info);
        return checked(dir, std::move(info), std::move(rows));
    } catch (const StudyFileDamaged& fault) {
        throw ShardDamaged(fault.what());
    } catch (const RowsDamaged& fault) {
        throw ShardDamaged(fault.what());
    }
}

// Parsing plain text gives errors without a folder, so dir is put in front of them here. dir
// serves as a name for messages and nothing is read from it.
Shard shardOf(const std::string& dir, const std::string& study, const std::string& matches,
              const std::string& stages, const std::string& careers) {
    try {
        StudyInfo info = parseStudyInfo(study);
        StudyRows rows = parseStudyRows(matches, stages, careers);
        return checked(dir, std::move(info), std::move(rows));
    } catch (const StudyFileDamaged& fault) {
        throw ShardDamaged(dir + "/" + kStudyFile + ": " + fault.what());
    } catch (const RowsDamaged& fault) {
        throw ShardDamaged(dir + "/" + fault.what());
    }
}

MergedStudy mergeShards(std::vector<Shard> shards) {
    // Must come before front(), which needs at least one shard.
    if (shards.empty()) throw MergeRefused("no shards to merge");
    const StudyInfo& first = shards.front().info;
    std::set<int> seen;
    for (const Shard& shard : shards) {
        const std::string difference = differenceBetween(first, shard.info);
        if (!difference.empty())
            throw MergeRefused(shard.dir + " is not a shard of the same study as " + shards.front().dir +
                               ": " + difference);
        if (shard.info.stopped)
            throw MergeRefused(shard.dir + " was stopped before its end; play that shard again");
        // insert reports false for an index already there, so a shard given twice is refused
        // before its rows could be counted double.
        if (!seen.insert(shard.info.plan.shardIndex).second)
            throw MergeRefused("shard " + std::to_string(shard.info.plan.shardIndex + 1) + "/" +
                               std::to_string(first.plan.shardCount) + " is given twice (" + shard.dir + ")");
    }
    // The shards' indexes are all within the count, so the first one missing is found within as many steps.
    for (int k = 0; k < first.plan.shardCount; ++k)
        if (!seen.contains(k))
            throw MergeRefused("shard " + std::to_string(k + 1) + "/" +
                               std::to_string(first.plan.shardCount) + " is missing");

    std::map<Key, CareerRecord> careers;
    MergedStudy merged{first, {}};
    // The copied plan is the first shard's. It is turned into shard 1 of 1, the form compareJson
    // accepts as a whole study.
    merged.info.plan.shardIndex = 0;
    merged.info.plan.shardCount = 1;
    // Cleared because the copy carries the first shard's counts and the loop below adds that shard
    // again: done counts of 4, 3 and 3 must give 10, not 14.
    merged.info.done = merged.info.total = 0;
    // Does not test whether the skill was found, as keyOf already refused unknown skills when the
    // shard was checked.
    const auto keyOfRow = [&first](const auto& row) {
        return Key{row.career,
                   static_cast<size_t>(
                       std::find_if(first.plan.skills.begin(), first.plan.skills.end(),
                                    [&row](bot::Skill s) { return bot::skillName(s) == row.skill; }) -
                       first.plan.skills.begin())};
    };
    // The rows are moved out, but std::move is only a cast, so keyOfRow still reads the row's
    // skill before its contents go. A career belongs to one shard, so its matches and stages keep
    // the order of that shard's files.
    for (Shard& shard : shards) {
        merged.info.done += shard.info.done;
        merged.info.total += shard.info.total;
        for (MatchRow& row : shard.rows.matches)
            careers[keyOfRow(row)].matches.push_back(std::move(row));
        for (StageRow& row : shard.rows.stages)
            careers[keyOfRow(row)].stages.push_back(std::move(row));
        for (CareerRow& row : shard.rows.careers)
            careers[keyOfRow(row)].career = std::move(row);
    }
    // The map's order restores that of a single run: careers 0 and 2 from one shard and 1 and 3
    // from another come out as 0, 1, 2, 3.
    for (auto& [key, record] : careers)
        merged.careers.push_back(std::move(record));
    return merged;
}

} // namespace balance
