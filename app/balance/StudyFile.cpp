/*
 * Stores a study's plan and outcome as JSON in its results folder, reads them back and compares
 * two of them. The writer and the reader mirror each other key by key, so a change to one must be
 * made in the other.
 */
#include "app/balance/StudyFile.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace balance {

namespace {
using nlohmann::json;
} // namespace

// Bytes are taken as unsigned so the digest does not depend on whether char is signed. The product
// wraps modulo 2^64 by design of the hash.
uint64_t digestOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void writeStudyInfo(const std::string& dir, const StudyInfo& info) {
    json skills = json::array();
    for (const bot::Skill skill : info.plan.skills)
        skills.push_back(std::string(bot::skillName(skill)));
    // The shard index is counted from 1 in the file and from 0 in the plan: index 2 of 4 is stored
    // as 3, and readStudyInfo takes the 1 off again.
    const json root = {
        {"careers", info.plan.careers},
        {"stages", info.plan.stages},
        {"skills", skills},
        {"seed", info.plan.seed},
        {"fromLevel", info.plan.fromLevel},
        {"shard", {{"index", info.plan.shardIndex + 1}, {"count", info.plan.shardCount}}},
        {"levels", {{"file", info.levelsName}, {"digest", info.levelsDigest}}},
        {"done", info.done},
        {"total", info.total},
        {"stopped", info.stopped},
    };
    std::ofstream out(dir + "/" + kStudyFile);
    out << root.dump(2) << "\n";
    // A stream that failed to open stays failed through the write, so this one test covers that
    // case too.
    if (!out) throw std::runtime_error(dir + "/" + kStudyFile + ": cannot be written");
}

StudyInfo readStudyInfo(const std::string& dir) {
    const std::string path = dir + "/" + kStudyFile;
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read (not a study's results folder?)");
    // Broken JSON, a key that at() does not find, a value of the wrong type and an unknown skill
    // all end in the catch below, which puts the path before the message.
    try {
        const json root = json::parse(in);
        StudyInfo info;
        info.plan.careers = root.at("careers").get<int>();
        info.plan.stages = root.at("stages").get<int>();
        for (const json& name : root.at("skills")) {
            const std::optional<bot::Skill> skill = bot::skillNamed(name.get<std::string>());
            if (!skill) throw std::runtime_error("unknown skill " + name.dump());
            info.plan.skills.push_back(*skill);
        }
        info.plan.seed = root.at("seed").get<uint64_t>();
        info.plan.fromLevel = root.at("fromLevel").get<int>();
        info.plan.shardIndex = root.at("shard").at("index").get<int>() - 1;
        info.plan.shardCount = root.at("shard").at("count").get<int>();
        info.levelsName = root.at("levels").at("file").get<std::string>();
        info.levelsDigest = root.at("levels").at("digest").get<uint64_t>();
        info.done = root.at("done").get<int>();
        info.total = root.at("total").get<int>();
        info.stopped = root.at("stopped").get<bool>();
        return info;
    } catch (const std::exception& fault) {
        throw std::runtime_error(path + ": " + fault.what());
    }
}

// Returns the first difference found. Shard index, done, total, stopped and the levels file's name
// are not compared, since shards of one study may differ in them.
std::string differenceBetween(const StudyInfo& a, const StudyInfo& b) {
    const StudyPlan &p = a.plan, &q = b.plan;
    if (p.careers != q.careers) return "careers differ";
    if (p.stages != q.stages) return "stages per career differ";
    // Order counts: the same skills listed in another order differ.
    if (p.skills != q.skills) return "skills differ";
    if (p.seed != q.seed) return "seeds differ";
    if (p.fromLevel != q.fromLevel) return "starting levels differ";
    if (p.shardCount != q.shardCount) return "shard counts differ";
    if (a.levelsDigest != b.levelsDigest) return "levels tables differ";
    return "";
}

} // namespace balance
