/*
 * Keeps the values in memory only, in one container that all reads and writes share, so a write is
 * seen by the next read. Each entry holds an integer or a text, and readers check which before
 * answering.
 */
#include "platform/store/MemoryStore.h"

namespace platform {

int64_t MemoryStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null when the entry holds a text, which then reads as 0 like an absent key.
    const auto* v = std::get_if<int64_t>(&it->second);
    return v ? *v : 0;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

StoredKind MemoryStore::kindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return StoredKind::Absent;
    return std::holds_alternative<int64_t>(it->second) ? StoredKind::Integer : StoredKind::Text;
}

// Replaces whatever the key held, including a text, so its kind may change.
void MemoryStore::setInt(std::string_view key, int64_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

bool MemoryStore::flush() {
    ++flushes_;
    return true;
}

// Walks the live container without copying it, so the visitor must not delete the entry it is
// given.
void MemoryStore::forEachEntry(const EntryVisit& visit) const {
    for (const auto& [key, value] : values_)
        visit(key, value);
}

} // namespace platform
