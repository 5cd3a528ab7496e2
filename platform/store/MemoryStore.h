/*
 * Integers and texts sit together in one member, which entries() copies out and values() lends by
 * reference; SqliteStore answers its reads from a store like this, filled row by row when the
 * database is opened.
 */
#pragma once
// The store kept in memory only (tests, and the store's own write buffer).

#include <map>
#include <string>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace platform {

class MemoryStore : public KeyValueStore {
  public:
    using Value = std::variant<int64_t, std::string>;

    int64_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    StoredKind kindOf(std::string_view key) const override;
    void setInt(std::string_view key, int64_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool flush() override;
    StoredValues entries() const override { return values_; }
    void forEachEntry(const EntryVisit& visit) const override;
    int flushCount() const { return flushes_; }
    // Refers to the live values: later writes show through it, and it must not outlive the store.
    const StoredValues& values() const { return values_; }

  private:
    StoredValues values_;
    int flushes_ = 0;
};

} // namespace platform
