#pragma once
// The stored progress in one table: every key, its type, the value the game uses while it is absent,
// and the range a value must lie in. The loader indexes scene tables with these values, so a value
// outside its range (a damaged or edited store) is clamped to the nearest valid one, with one log
// line per clamped key. Values that are merely unusual (a year of 0) are used as read.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/StoredKeys.h"

namespace platform {
class KeyValueStore;
class Log;
} // namespace platform

namespace progress {

struct IntKey {
    std::string_view key; // a fixed key, or the prefix of a composed one
    int absent;           // the value the game uses while the key is absent
    int min;              // the valid range, both ends included
    int max;
};

struct TextKey {
    std::string_view key;
    std::string_view absent; // also used for a stored empty text
    size_t maxUnits;         // UTF-16 units
};

inline constexpr int kAny = INT_MIN;
inline constexpr int kAll = INT_MAX;

// Fixed keys.
inline constexpr IntKey AgreementInt{stored::AgreementInt, 0, kAny, kAll}; // only 1 counts as given
inline constexpr IntKey Lvl{stored::Lvl, stored::kLvlAbsent, 1, 40};
inline constexpr IntKey OlympicGamesInt{stored::OlympicGamesInt, stored::kOlympicGamesIntAbsent, kAny, kAll};
inline constexpr IntKey YearInt{stored::YearInt, stored::kYearIntAbsent, kAny, kAll};
inline constexpr IntKey LoosePodryadInt{stored::LoosePodryadInt, 0, 0, kAll};
inline constexpr IntKey TournamentInt{stored::TournamentInt, 0, 0, kAll};
inline constexpr IntKey WinRateInt{stored::WinRateInt, 0, 0, kAll};
inline constexpr IntKey FailRateInt{stored::FailRateInt, 0, 0, kAll};
inline constexpr IntKey NuDavaiDavaiVzlamivai{stored::NuDavaiDavaiVzlamivai, 0, 0, kAll};
inline constexpr IntKey PlayerColor{stored::PlayerColor, 0, 0, 8};
inline constexpr IntKey ShortsColor{stored::ShortsColor, 0, 0, 8}; // 0 wears nothing
inline constexpr IntKey ShirtsColor{stored::ShirtsColor, 0, 0, 8};
inline constexpr IntKey ShooseColor{stored::ShooseColor, 0, 0, 8};
inline constexpr IntKey HatColor{stored::HatColor, 0, 0, 8};
inline constexpr IntKey GlovesColor{stored::GlovesColor, 0, 0, 8};
inline constexpr IntKey UnlockerInt{stored::UnlockerInt, 0, 0, 9};
inline constexpr IntKey UnlockerIndex{stored::UnlockerIndex, 0, 0, 5}; // 5: every category open
inline constexpr IntKey Zvuk{stored::Zvuk, stored::kZvukAbsent, kAny, kAll};
inline constexpr IntKey Vibration{stored::Vibration, stored::kVibrationAbsent, kAny, kAll};
inline constexpr TextKey TeamPlayerName{stored::TeamPlayerName, stored::kTeamPlayerNameAbsent, 12};

// Composed keys: the prefix followed by the index (stored::key). Only 1 is ever written to an
// ownership or unlock flag; any other value means not owned.
inline constexpr IntKey SkinUnlockBox{stored::SkinUnlockBox, 0, kAny, kAll}; // + item 0..8
inline constexpr IntKey ShortsUnlockBox{stored::ShortsUnlockBox, 0, kAny, kAll};
inline constexpr IntKey ShirtUnlockBox{stored::ShirtUnlockBox, 0, kAny, kAll};
inline constexpr IntKey ShooseUnlockBox{stored::ShooseUnlockBox, 0, kAny, kAll};
inline constexpr IntKey HatUnlockBox{stored::HatUnlockBox, 0, kAny, kAll};
inline constexpr IntKey GlovesUnlockBox{stored::GlovesUnlockBox, 0, kAny, kAll};
inline constexpr IntKey UnlockerCategoryGroup{stored::UnlockerCategoryGroup, 0, kAny, kAll}; // + group 0..4
// The history: "PTname" + n (text) and "PTplace" + n for n from 1; the first absent name ends it.
inline constexpr std::string_view PTname = stored::PTname;
inline constexpr IntKey PTplace{stored::PTplace, 0, kAny, kAll}; // 1, 2, 3, 4..8 or 9..16

// The table's entry for a fixed integer key or a composed key's prefix; throws for a key not in it.
const IntKey& intKey(std::string_view key);

// The stored value of a fixed key, or of `composedKey` built from the entry's prefix: the entry's
// absent value while the key does not exist or holds a text (with a log line naming it), clamped into its
// range (with a log line) otherwise.
int readInt(const platform::KeyValueStore& store, platform::Log& log, const IntKey& entry);
int readInt(const platform::KeyValueStore& store, platform::Log& log, const IntKey& entry,
            std::string_view composedKey);
// The stored text, its absent value when it is absent, empty or an integer (with a log line), cut to its
// length otherwise.
std::string readText(const platform::KeyValueStore& store, platform::Log& log, const TextKey& entry);
// Cuts a text to the entry's length without splitting a character; empty becomes the absent value.
std::string fitText(std::string_view text, const TextKey& entry);

} // namespace progress
