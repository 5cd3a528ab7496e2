#pragma once
// Every key of the stored progress. A yes/no value is stored as 1 or 0; a composed key is a prefix
// followed directly by a decimal index ("SkinUnlockBox" + 3 is "SkinUnlockBox3").

#include <string>
#include <string_view>

namespace stored {

// Fixed keys.
inline constexpr std::string_view AgreementInt = "AgreementInt";
inline constexpr std::string_view Lvl = "Lvl";
inline constexpr std::string_view OlympicGamesInt = "OlympicGamesInt";
inline constexpr std::string_view YearInt = "YearInt";
inline constexpr std::string_view LoosePodryadInt = "LoosePodryadInt";
inline constexpr std::string_view TournamentInt = "TournamentInt";
inline constexpr std::string_view WinRateInt = "WinRateInt";
inline constexpr std::string_view FailRateInt = "FailRateInt";
inline constexpr std::string_view NuDavaiDavaiVzlamivai = "NuDavaiDavaiVzlamivai";
inline constexpr std::string_view TeamPlayerName = "TeamPlayerName";
inline constexpr std::string_view PlayerColor = "PlayerColor";
inline constexpr std::string_view ShortsColor = "ShortsColor";
inline constexpr std::string_view ShirtsColor = "ShirtsColor";
inline constexpr std::string_view ShooseColor = "ShooseColor";
inline constexpr std::string_view HatColor = "HatColor";
inline constexpr std::string_view GlovesColor = "GlovesColor";
inline constexpr std::string_view UnlockerInt = "UnlockerInt";
inline constexpr std::string_view UnlockerIndex = "UnlockerIndex";
inline constexpr std::string_view Zvuk = "Zvuk";
inline constexpr std::string_view Vibration = "Vibration";

// Prefixes of composed keys.
inline constexpr std::string_view SkinUnlockBox = "SkinUnlockBox";     // + item 0..8: skin owned
inline constexpr std::string_view ShortsUnlockBox = "ShortsUnlockBox"; // + item 0..8: garment owned
inline constexpr std::string_view ShirtUnlockBox = "ShirtUnlockBox";
inline constexpr std::string_view ShooseUnlockBox = "ShooseUnlockBox";
inline constexpr std::string_view HatUnlockBox = "HatUnlockBox";
inline constexpr std::string_view GlovesUnlockBox = "GlovesUnlockBox";
inline constexpr std::string_view UnlockerCategoryGroup = "UnlockerCategoryGroup"; // + group 0..4: opened
inline constexpr std::string_view PTname = "PTname";   // + n from 1: display name of the n-th tournament
inline constexpr std::string_view PTplace = "PTplace"; // + n from 1: its final placing

// Values the game uses when a fixed key is absent (an absent integer otherwise reads as 0).
inline constexpr int kLvlAbsent = 1;
inline constexpr int kOlympicGamesIntAbsent = 4;
inline constexpr int kYearIntAbsent = 2020;
inline constexpr int kZvukAbsent = 1;
inline constexpr int kVibrationAbsent = 1;
inline constexpr std::string_view kTeamPlayerNameAbsent = "MY TEAM";

// prefix followed directly by the decimal digits of a non-negative index, no leading zeros.
std::string key(std::string_view prefix, int index);

} // namespace stored
