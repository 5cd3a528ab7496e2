/*
 * Turns entries of the key table into values the game can use directly. The readers ask for the
 * stored kind before fetching anything, so a missing key or one of the other type gives the
 * entry's absent value, while an integer is clamped and a text goes through fitText(). The store
 * is only read: a corrected value is logged but not written back, so the next read logs it again.
 */
#include "game/core/StoredProgress.h"

#include <algorithm>
#include <cstdint>

#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextUnits.h"

namespace stored {

std::string key(std::string_view prefix, int index) {
    std::string composed(prefix);
    composed += std::to_string(index);
    return composed;
}

// Takes entry.key as the whole key, so it suits fixed keys; an entry that holds a prefix needs the
// overload with a composed key.
int readInt(const platform::KeyValueStore& store, platform::Log& log, const IntKey& entry) {
    return readInt(store, log, entry, entry.key);
}

int readInt(const platform::KeyValueStore& store, platform::Log& log, const IntKey& entry,
            std::string_view composedKey) {
    switch (store.kindOf(composedKey)) {
    case platform::StoredKind::Absent:
        return entry.absent;
    case platform::StoredKind::Text:
        // The game never writes a text here: it counts as absent, like any read of the other type.
        log.line("stored \"" + std::string(composedKey) + "\" is the text \"" +
                 platform::clipForLog(store.getString(composedKey)) + "\", not a number; using " +
                 std::to_string(entry.absent));
        return entry.absent;
    case platform::StoredKind::Integer:
        break;
    }
    // Clamped in 64 bits before narrowing: a stored 4294967297 would wrap to 1 as an int, but with
    // the range 1 to 40 it becomes 40.
    const int64_t value = store.getInt(composedKey);
    const int64_t clamped = std::clamp<int64_t>(value, entry.min, entry.max);
    if (clamped != value)
        log.line("stored \"" + std::string(composedKey) + "\" was " + std::to_string(value) +
                 ", outside its range; using " + std::to_string(clamped));
    return static_cast<int>(clamped);
}

std::string fitText(std::string_view text, const TextKey& entry) {
    if (text.empty()) return std::string(entry.absent);
    return platform::truncateUtf16Units(text, entry.maxUnits);
}

std::string readText(const platform::KeyValueStore& store, platform::Log& log, const TextKey& entry) {
    switch (store.kindOf(entry.key)) {
    case platform::StoredKind::Absent:
        return std::string(entry.absent);
    case platform::StoredKind::Integer:
        log.line("stored \"" + std::string(entry.key) + "\" is the number " +
                 std::to_string(store.getInt(entry.key)) + ", not a text; using \"" +
                 std::string(entry.absent) + "\"");
        return std::string(entry.absent);
    case platform::StoredKind::Text:
        break;
    }
    const std::string stored = store.getString(entry.key);
    std::string fitted = fitText(stored, entry);
    // An empty text replaced by a non-empty absent value differs too, so it is logged like a cut
    // one.
    if (fitted != stored)
        log.line("stored \"" + std::string(entry.key) + "\" was \"" + platform::clipForLog(stored) +
                 "\", not a valid name; using \"" + fitted + "\"");
    return fitted;
}

} // namespace stored
