/*
 * Stores a study's plan, the digests of its data files, its economy and its progress as one JSON
 * file, reads such a file back, and tells in words how two studies differ. Reading runs from
 * readStudyInfo through parseStudyInfo to small typed getters, and the first field that does not
 * hold ends it with a StudyFileDamaged naming that field's path. Later fields are checked against
 * earlier ones, so the order of reading matters: the shard's index needs its count, the total
 * needs the whole plan, and the done count needs the total.
 */
#include "app/balance/StudyFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/balance/TextFile.h"
#include "app/replay/BuildId.h"
#include "scene/SceneData.h"

namespace balance {

namespace {
using nlohmann::json;

// The economy's numbers under their names in data/economy.json, for writing and reading them alike.
constexpr std::pair<const char*, int shop::Economy::*> kEconomyFields[] = {
    {"stagePay", &shop::Economy::stagePay},
    {"firstPrice", &shop::Economy::firstPrice},
    {"priceStep", &shop::Economy::priceStep},
    {"wonStagesPerCategory", &shop::Economy::wonStagesPerCategory},
    {"advertisementReward", &shop::Economy::advertisementReward},
};
} // namespace

// Walks kEconomyFields by member pointer, so a number added to that table is written here and read
// in parseStudyInfo without more code.
json economyJson(const shop::Economy& economy) {
    json fields;
    for (const auto& [name, field] : kEconomyFields)
        fields[name] = economy.*field;
    return fields;
}

// The 64-bit hash of the bytes as 16 lowercase hex digits; an empty text gives the starting value,
// cbf29ce484222325.
std::string digestOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    // Unsigned, because a signed char of 0x80 or more would be sign-extended and flip the hash's
    // upper bits too.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // 16 digits and the closing zero. The padding in %016llx keeps small hashes at full length,
    // which parseStudyInfo insists on.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The result points into info.data: it is null when no file has the name, and holds only while
// that vector is left unchanged.
const PlayedFile* playedFile(const StudyInfo& info, const std::string& name) {
    const auto found = std::find_if(info.data.begin(), info.data.end(),
                                    [&name](const PlayedFile& f) { return f.name == name; });
    return found == info.data.end() ? nullptr : &*found;
}

void writeStudyInfo(const std::string& dir, const StudyInfo& info) {
    json skills = json::array();
    for (const bot::Skill skill : info.plan.skills)
        skills.push_back(std::string(bot::skillName(skill)));
    json data = json::array();
    for (const PlayedFile& file : info.data)
        data.push_back({{"file", file.name}, {"path", file.path}, {"digest", file.digest}});
    // The shard's index is stored counting from 1: shardIndex 0 of 4 is written as index 1, count
    // 4, and parseStudyInfo takes the 1 off again.
    const json root = {
        {"careers", info.plan.careers},
        {"stages", info.plan.stages},
        {"skills", skills},
        {"seed", info.plan.seed},
        {"fromLevel", info.plan.fromLevel},
        {"shard", {{"index", info.plan.shardIndex + 1}, {"count", info.plan.shardCount}}},
        {"build", info.buildId},
        {"data", data},
        {"economy", economyJson(info.economy)},
        {"done", info.done},
        {"total", info.total},
        {"stopped", info.stopped},
    };
    std::ofstream out(dir + "/" + kStudyFile);
    out << root.dump(2) << "\n";
    // A file that could not be opened is caught here as well, since the stream is then already in
    // its failed state.
    if (!out) throw std::runtime_error(dir + "/" + kStudyFile + ": cannot be written");
}

namespace {

// A study.json is a few hundred bytes; anything far beyond that is not one.
constexpr size_t kMostStudyFileBytes = 64 * 1024;
constexpr int kHighestLevel = 40;
constexpr size_t kLongestBuildId = 256;
constexpr size_t kMostDataFiles = 64;

// A field of study.json, named by its path ("shard/index") in a refusal.
[[noreturn]] void refuse(const std::string& field, const std::string& what) {
    throw StudyFileDamaged(field + ": " + what);
}

// An empty path means the top level of the file. The reference returned points into `object`,
// which must outlive it.
const json& field(const json& object, const std::string& name, const std::string& path) {
    if (!object.is_object()) refuse(path.empty() ? "top" : path, "expected an object");
    const auto found = object.find(name);
    if (found == object.end()) refuse(path.empty() ? name : path + "/" + name, "missing");
    return *found;
}

// Both bounds must fit an int, as the checked number is narrowed to one at the end. A number
// written with a fraction, even 1.0, is refused.
int wholeNumber(const json& object, const std::string& name, const std::string& path, int64_t least,
                int64_t most) {
    const std::string where = path.empty() ? name : path + "/" + name;
    const json& value = field(object, name, path);
    if (!value.is_number_integer()) refuse(where, "expected a whole number, not " + value.dump());
    // An unsigned number past the signed range is out of any range here.
    const bool huge = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(most);
    // Converting a huge unsigned value first would wrap it: 18446744073709551615 would become -1
    // and could pass for a small number.
    const int64_t number = huge ? most : value.get<int64_t>();
    if (huge || number < least || number > most)
        refuse(where, value.dump() + " is outside " + std::to_string(least) + " to " + std::to_string(most));
    return static_cast<int>(number);
}

// Keeps the full unsigned 64-bit range, which a seed may use and wholeNumber would cut down to an
// int.
uint64_t unsignedNumber(const json& object, const std::string& name, const std::string& path) {
    const json& value = field(object, name, path);
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<int64_t>() >= 0))
        refuse(path.empty() ? name : path + "/" + name,
               "expected a whole number of 0 or more, not " + value.dump());
    return value.get<uint64_t>();
}

std::string textField(const json& object, const std::string& name, const std::string& path) {
    const json& value = field(object, name, path);
    if (!value.is_string()) refuse(path.empty() ? name : path + "/" + name, "expected a text");
    return value.get<std::string>();
}

constexpr int kMostInt = std::numeric_limits<int>::max();

} // namespace

// Counts what jobsOf would list, without building it: the shard's careers rounded up, times the
// skills. With 10 careers, shardIndex 1 and shardCount 4, careers 1, 5 and 9 are played: (10 - 1 +
// 3) / 4 = 3, or 6 with two skills. shardCount must be at least 1.
int plannedCareers(const StudyPlan& plan) {
    if (plan.shardIndex >= plan.careers) return 0;
    // In 64 bits, because a shardCount near the top of int would overflow the sum.
    const int64_t careers =
        (static_cast<int64_t>(plan.careers) - plan.shardIndex + plan.shardCount - 1) / plan.shardCount;
    return static_cast<int>(careers * static_cast<int64_t>(plan.skills.size()));
}

StudyInfo parseStudyInfo(const std::string& text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& fault) {
        throw StudyFileDamaged(std::string("not valid JSON: ") + fault.what());
    }
    StudyInfo info;
    info.plan.careers = wholeNumber(root, "careers", "", 1, kMostCareers);
    info.plan.stages = wholeNumber(root, "stages", "", 1, kMostInt);
    const json& skills = field(root, "skills", "");
    if (!skills.is_array() || skills.empty()) refuse("skills", "expected a list of one or more skills");
    for (size_t i = 0; i < skills.size(); ++i) {
        const std::string where = "skills/" + std::to_string(i);
        if (!skills[i].is_string()) refuse(where, "expected a skill's name");
        const std::optional<bot::Skill> skill = bot::skillNamed(skills[i].get<std::string>());
        if (!skill) refuse(where, "no skill " + skills[i].dump() + " (weak, average, strong)");
        // A skill listed twice would have each career played twice at it, and would count twice in
        // the planned total.
        if (std::find(info.plan.skills.begin(), info.plan.skills.end(), *skill) != info.plan.skills.end())
            refuse(where, skills[i].dump() + " is named twice");
        info.plan.skills.push_back(*skill);
    }
    info.plan.seed = unsignedNumber(root, "seed", "");
    info.plan.fromLevel = wholeNumber(root, "fromLevel", "", 1, kHighestLevel);
    const json& shard = field(root, "shard", "");
    // The count is read first because it is the index's upper limit.
    info.plan.shardCount = wholeNumber(shard, "count", "shard", 1, kMostInt);
    info.plan.shardIndex = wholeNumber(shard, "index", "shard", 1, info.plan.shardCount) - 1;
    info.buildId = textField(root, "build", "");
    if (info.buildId.empty() || info.buildId.size() > kLongestBuildId)
        refuse("build", "expected a build id of 1 to " + std::to_string(kLongestBuildId) + " characters");
    const json& data = field(root, "data", "");
    if (!data.is_array() || data.empty() || data.size() > kMostDataFiles)
        refuse("data",
               "expected a list of the 1 to " + std::to_string(kMostDataFiles) + " data files played");
    for (size_t i = 0; i < data.size(); ++i) {
        const std::string where = "data/" + std::to_string(i);
        PlayedFile file{textField(data[i], "file", where), textField(data[i], "path", where),
                        textField(data[i], "digest", where)};
        // Exactly the form digestOf gives; capital hex digits are refused, so equal digests are
        // equal texts.
        if (file.digest.size() != 16 ||
            file.digest.find_first_not_of("0123456789abcdef") != std::string::npos)
            refuse(where + "/digest", "expected 16 hex digits");
        // Names must strictly ascend, so comparing with the last one kept is enough to rule out
        // duplicates anywhere in the list.
        if (!info.data.empty() && !(info.data.back().name < file.name))
            refuse(where + "/file", "\"" + file.name + "\" is out of name order or named twice");
        info.data.push_back(std::move(file));
    }
    const json& economy = field(root, "economy", "");
    // Each name in the table needs an economy.json entry in scene::kValueRanges, which supplies
    // its bounds. Within this loop `field` is the member pointer and hides the function of that
    // name.
    for (const auto& [name, field] : kEconomyFields) {
        const scene::ValueRange* range = nullptr;
        for (const scene::ValueRange& r : scene::kValueRanges)
            if (std::string_view(r.file) == "economy.json" && std::string_view(r.value) == name) range = &r;
        info.economy.*field = wholeNumber(economy, name, "economy", static_cast<int64_t>(range->least),
                                          static_cast<int64_t>(range->most));
    }
    info.total = wholeNumber(root, "total", "", 0, kMostInt);
    // The total is worked out again from the plan, so a file whose plan and total disagree is
    // refused.
    const int planned = plannedCareers(info.plan);
    if (info.total != planned)
        refuse("total", std::to_string(info.total) + " careers, but its plan has " + std::to_string(planned));
    info.done = wholeNumber(root, "done", "", 0, info.total);
    const json& stopped = field(root, "stopped", "");
    if (!stopped.is_boolean()) refuse("stopped", "expected true or false");
    info.stopped = stopped.get<bool>();
    // The reverse is allowed: a stop asked for as the last careers finish leaves a stopped study
    // with all of them done.
    if (!info.stopped && info.done != info.total)
        refuse("done", std::to_string(info.done) + " of " + std::to_string(info.total) +
                           " careers, yet the study was not stopped");
    return info;
}

// A file over the size limit counts as damaged, like one with bad contents; other reading failures
// become a plain runtime_error with a hint about the folder.
StudyInfo readStudyInfo(const std::string& dir) {
    const std::string path = dir + "/" + kStudyFile;
    std::string text;
    try {
        text = readBoundedFile(path, kMostStudyFileBytes);
    } catch (const PastItsBound& fault) {
        throw StudyFileDamaged(fault.what());
    } catch (const std::exception& fault) {
        throw std::runtime_error(std::string(fault.what()) + " (not a study's results folder?)");
    }
    try {
        return parseStudyInfo(text);
    } catch (const StudyFileDamaged& fault) {
        // parseStudyInfo knows only the field, so the file's path is put in front here.
        throw StudyFileDamaged(path + ": " + fault.what());
    }
}

// Empty when nothing compared differs. A difference in the plan is returned alone, while those of
// build and data are gathered and joined. The shard's index, the economy and the progress are not
// compared, so two shards of one study can match. Skills are compared in order.
std::string differenceBetween(const StudyInfo& a, const StudyInfo& b) {
    const StudyPlan &p = a.plan, &q = b.plan;
    if (p.careers != q.careers) return "careers differ";
    if (p.stages != q.stages) return "stages per career differ";
    if (p.skills != q.skills) return "skills differ";
    if (p.seed != q.seed) return "seeds differ";
    if (p.fromLevel != q.fromLevel) return "starting levels differ";
    if (p.shardCount != q.shardCount) return "shard counts differ";
    // The build's version and code, by the replays' own words; the data file by file.
    const auto withoutData = [](const std::string& id) { return id.substr(0, id.find(".data.")); };
    std::vector<std::string> differences;
    if (const std::string build = replay::buildDifference(withoutData(a.buildId), withoutData(b.buildId));
        !build.empty())
        differences.push_back("played by " + build + " (" + a.buildId + " against " + b.buildId + ")");
    // The names of both studies together, so that a file only one of them played is found too.
    std::set<std::string> names;
    for (const StudyInfo* info : {&a, &b})
        for (const PlayedFile& file : info->data)
            names.insert(file.name);
    for (const std::string& name : names) {
        const PlayedFile* left = playedFile(a, name);
        const PlayedFile* right = playedFile(b, name);
        // Contents decide, not places: the same digest under another path is no difference.
        if (left && right && left->digest == right->digest) continue;
        differences.push_back("other " + name + " (" + (left ? left->path : "none") + " against " +
                              (right ? right->path : "none") + ")");
    }
    // A last resort for ids that differ although neither the build's words nor any file accounted
    // for it.
    if (differences.empty() && a.buildId != b.buildId)
        differences.push_back("other build ids (" + a.buildId + " against " + b.buildId + ")");
    std::string words;
    for (const std::string& difference : differences)
        words += (words.empty() ? "" : "; ") + difference;
    return words;
}

} // namespace balance
