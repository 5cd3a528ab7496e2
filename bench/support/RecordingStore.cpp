/*
 * Keeps two views of each write: the current values, which answer reads at once, and the pending
 * changes, which a flush closes into one recorded batch. contentsOf() turns a whole store into the
 * same form as a batch, so apply() can write either into another store.
 */
#include "bench/support/RecordingStore.h"

#include <variant>

namespace bench {

void RecordingStore::setInt(std::string_view key, int64_t value) {
    values_.setInt(key, value);
    pending_.insert_or_assign(std::string(key), platform::MemoryStore::Value(value));
}

void RecordingStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    pending_.insert_or_assign(std::string(key), platform::MemoryStore::Value(std::string(value)));
}

void RecordingStore::deleteKey(std::string_view key) {
    values_.deleteKey(key);
    // The deletion is recorded rather than the entry erased, since a replay must also remove a
    // value stored by an earlier flush.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

bool RecordingStore::flush() {
    // A flush with nothing pending writes nothing on disk either; it is not a save worth replaying.
    if (!pending_.empty()) flushes_.push_back(std::move(pending_));
    // A moved-from map has no guaranteed contents, so it is emptied before the next batch.
    pending_.clear();
    return true;
}

StoreChanges contentsOf(const platform::MemoryStore& store) {
    StoreChanges contents;
    for (const auto& [key, value] : store.values())
        contents.emplace(key, value);
    return contents;
}

void apply(const StoreChanges& changes, platform::KeyValueStore& store) {
    for (const auto& [key, value] : changes) {
        if (!value)
            store.deleteKey(key);
        else if (const auto* number = std::get_if<int64_t>(&*value))
            store.setInt(key, *number);
        else
            store.setString(key, std::get<std::string>(*value));
    }
}

} // namespace bench
