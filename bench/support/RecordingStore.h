#pragma once
// A store in memory that remembers what every flush made durable, so that a benchmark can replay the
// save of a real moment of play (a won stage) against the store on disk.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"

namespace bench {

// Key to its new value; an empty value is a deleted key. Later writes to a key replace earlier ones,
// as they do in the store on disk.
using StoreChanges = std::map<std::string, std::optional<platform::MemoryStore::Value>, std::less<>>;

class RecordingStore : public platform::KeyValueStore {
  public:
    int64_t getInt(std::string_view key) const override { return values_.getInt(key); }
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
    platform::StoredKind kindOf(std::string_view key) const override { return values_.kindOf(key); }
    void setInt(std::string_view key, int64_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool flush() override;
    platform::StoredValues entries() const override { return values_.entries(); }

    const platform::MemoryStore& values() const { return values_; }
    const std::vector<StoreChanges>& flushes() const { return flushes_; } // in the order they came

  private:
    platform::MemoryStore values_;
    StoreChanges pending_;
    std::vector<StoreChanges> flushes_;
};

// Every key and value of a store in memory, as changes that would write them all.
StoreChanges contentsOf(const platform::MemoryStore& store);

// Writes the changes into any store (the replay of a recorded flush).
void apply(const StoreChanges& changes, platform::KeyValueStore& store);

} // namespace bench
