#pragma once
// The key-value store of the game's progress. Writes are seen by reads at once; a flush makes every
// write before it durable, all together or not at all.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using StoredValues = std::map<std::string, std::variant<int64_t, std::string>, std::less<>>;

// What a key holds: nothing, an integer or a text. A read of the other type answers as absent.
enum class StoredKind { Absent, Integer, Text };

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual int64_t getInt(std::string_view key) const = 0;        // absent, or stored as text: 0
    virtual std::string getString(std::string_view key) const = 0; // absent, or stored as integer: empty
    virtual bool hasKey(std::string_view key) const = 0;
    virtual StoredKind kindOf(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int64_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual bool flush() = 0; // false: nothing was made durable
    // Every key with what reads answer for it now (a replay starts from these and digests them).
    virtual StoredValues entries() const = 0;
    // The same, in key order, handed over one by one instead of copied: a long history is large, and a
    // recording digests the store every two seconds.
    using EntryVisit = std::function<void(const std::string& key, const std::variant<int64_t, std::string>&)>;
    virtual void forEachEntry(const EntryVisit& visit) const {
        for (const auto& [key, value] : entries())
            visit(key, value);
    }
};

} // namespace platform
