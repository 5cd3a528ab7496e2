#pragma once
// The stored progress in one table: every key, its type, the value the game uses while it is absent,
// and the range a value must lie in. A yes/no value is stored as 1 or 0; a composed key is a prefix
// followed directly by a decimal index ("SkinUnlockBox" + 3 is "SkinUnlockBox3"). The loader indexes
// scene tables with these values, so a value outside its range (a damaged or edited store) is clamped
// to the nearest valid one, with one log line per clamped key. Values that are merely unusual (a year
// of 0) are used as read.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class KeyValueStore;
class Log;
} // namespace platform

namespace stored {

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
inline constexpr IntKey AgreementInt{"AgreementInt", 0, kAny, kAll}; // only 1 counts as given
inline constexpr IntKey Lvl{"Lvl", 1, 1, 40};
inline constexpr IntKey OlympicGamesInt{"OlympicGamesInt", 4, kAny, kAll};
inline constexpr IntKey YearInt{"YearInt", 2020, kAny, kAll};
inline constexpr IntKey LoosePodryadInt{"LoosePodryadInt", 0, 0, kAll};
inline constexpr IntKey TournamentInt{"TournamentInt", 0, 0, kAll};
inline constexpr IntKey WinRateInt{"WinRateInt", 0, 0, kAll};
inline constexpr IntKey FailRateInt{"FailRateInt", 0, 0, kAll};
inline constexpr IntKey NuDavaiDavaiVzlamivai{"NuDavaiDavaiVzlamivai", 0, 0, kAll};
inline constexpr IntKey PlayerColor{"PlayerColor", 0, 0, 8};
inline constexpr IntKey ShortsColor{"ShortsColor", 0, 0, 8}; // 0 wears nothing
inline constexpr IntKey ShirtsColor{"ShirtsColor", 0, 0, 8};
inline constexpr IntKey ShooseColor{"ShooseColor", 0, 0, 8};
inline constexpr IntKey HatColor{"HatColor", 0, 0, 8};
inline constexpr IntKey GlovesColor{"GlovesColor", 0, 0, 8};
inline constexpr IntKey UnlockerInt{"UnlockerInt", 0, 0, 9};
inline constexpr IntKey UnlockerIndex{"UnlockerIndex", 0, 0, 5}; // 5: every category open
inline constexpr IntKey Zvuk{"Zvuk", 1, kAny, kAll};
inline constexpr IntKey Vibration{"Vibration", 1, kAny, kAll};
inline constexpr TextKey TeamPlayerName{"TeamPlayerName", "MY TEAM", 12};

// Composed keys: the prefix followed by the index (key()). Only 1 is ever written to an ownership or
// unlock flag; any other value means not owned.
inline constexpr IntKey SkinUnlockBox{"SkinUnlockBox", 0, kAny, kAll};     // + item 0..8: skin owned
inline constexpr IntKey ShortsUnlockBox{"ShortsUnlockBox", 0, kAny, kAll}; // + item 0..8: garment owned
inline constexpr IntKey ShirtUnlockBox{"ShirtUnlockBox", 0, kAny, kAll};
inline constexpr IntKey ShooseUnlockBox{"ShooseUnlockBox", 0, kAny, kAll};
inline constexpr IntKey HatUnlockBox{"HatUnlockBox", 0, kAny, kAll};
inline constexpr IntKey GlovesUnlockBox{"GlovesUnlockBox", 0, kAny, kAll};
inline constexpr IntKey UnlockerCategoryGroup{"UnlockerCategoryGroup", 0, kAny, kAll}; // + group 0..4: opened
// The history: "PTname" + n (the n-th tournament's display name, as the game wrote it) and "PTplace" + n
// (its final placing: 1, 2, 3, 4..8 or 9..16) for n from 1; the first absent name ends it.
inline constexpr TextKey PTname{"PTname", "", SIZE_MAX};
inline constexpr IntKey PTplace{"PTplace", 0, kAny, kAll};

// prefix followed directly by the decimal digits of a non-negative index, no leading zeros.
std::string key(std::string_view prefix, int index);
inline std::string key(const IntKey& prefix, int index) { return key(prefix.key, index); }
inline std::string key(const TextKey& prefix, int index) { return key(prefix.key, index); }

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

} // namespace stored
