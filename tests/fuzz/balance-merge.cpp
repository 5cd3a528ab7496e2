// `dodgeball balance merge` under libFuzzer: whatever bytes a shard's files hold, reading and merging them
// gives the merged study or a refusal, never a crash, an endless loop or unbounded memory.
//
// An input is up to two shards, each its study.json, matches.csv, stages.csv and careers.csv texts, the
// eight texts separated by NUL bytes (corpus/balance-merge holds real shards in that form).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/balance/Merge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && texts.size() < 8)
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    texts.resize((texts.size() + 3) / 4 * 4);
    try {
        std::vector<balance::Shard> shards;
        for (size_t s = 0; s < texts.size(); s += 4)
            shards.push_back(balance::shardOf("shard" + std::to_string(s / 4 + 1), texts[s], texts[s + 1],
                                              texts[s + 2], texts[s + 3]));
        const balance::MergedStudy merged = balance::mergeShards(std::move(shards));
        // What a merge writes from what it read: every row of every career once.
        for (const balance::CareerRecord& record : merged.careers) {
            for (const balance::MatchRow& row : record.matches)
                (void)balance::csvLine(row);
            for (const balance::StageRow& row : record.stages)
                (void)balance::csvLine(row);
            (void)balance::csvLine(record.career);
        }
    } catch (const std::runtime_error&) {
        // A refusal: what the command prints and exits with.
    }
    return 0;
}
