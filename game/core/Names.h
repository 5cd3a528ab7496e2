#pragma once
// Names the game compares by value: tags, team texts, animation parameters, menu flags, stage names.
// Declared once here so that every subsystem spells them the same way.

#include <array>
#include <string_view>

// Object tags. The ball's tag is its throw state; character bodies carry their side.
namespace tags {
inline constexpr std::string_view Ball = "Ball"; // a home throw: can knock out an opponent
inline constexpr std::string_view EnemyBall =
    "EnemyBall";                                         // an opponent throw: can knock out a home character
inline constexpr std::string_view Untagged = "Untagged"; // spent: knocks out nobody
inline constexpr std::string_view Enemy = "Enemy";       // opponent bodies
inline constexpr std::string_view Player = "Player";     // home bodies
} // namespace tags

// The values of BallController::Team: the side of the current or last holder.
namespace team {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemy = "Enemy";
} // namespace team

// Bool flags of the main-menu animation controller MainMenuAnim; every screen change goes through them.
namespace menuflags {
inline constexpr std::string_view PlayBool = "PlayBool";
inline constexpr std::string_view PlayBool2 = "PlayBool2";
inline constexpr std::string_view SemiWinBool = "SemiWinBool";
inline constexpr std::string_view SemiLooseBool = "SemiLooseBool";
inline constexpr std::string_view FullWinBool = "FullWinBool";
inline constexpr std::string_view FinalWinBool = "FinalWinBool";
inline constexpr std::string_view FullLooseBool = "FullLooseBool";
inline constexpr std::string_view StageWinBoolNoThanks = "StageWinBoolNoThanks";
inline constexpr std::string_view AllUnlock = "AllUnlock";
inline constexpr std::string_view FullUnlock = "FullUnlock";
inline constexpr std::string_view UnlockBoolBoost = "UnlockBoolBoost";
inline constexpr std::string_view ShopBool = "ShopBool";
inline constexpr std::string_view StatsBool = "StatsBool";
inline constexpr std::string_view AgreementBool = "AgreementBool";

inline constexpr std::array<std::string_view, 14> All = {
    PlayBool,     PlayBool2,     SemiWinBool,     FullWinBool,
    FinalWinBool, SemiLooseBool, FullLooseBool,   StageWinBoolNoThanks,
    AllUnlock,    FullUnlock,    UnlockBoolBoost, ShopBool,
    StatsBool,    AgreementBool};
} // namespace menuflags

// Parameters of the characters' animation controllers (both teams; ThrowSpeed only on the home team).
namespace animparams {
inline constexpr std::string_view Bok = "Bok";
inline constexpr std::string_view Run45Left = "Run45Left";
inline constexpr std::string_view Run45Right = "Run45Right";
inline constexpr std::string_view ThrowBool = "ThrowBool";
inline constexpr std::string_view UklonLeft = "UklonLeft";
inline constexpr std::string_view UklonRight = "UklonRight";
inline constexpr std::string_view Vibivanie = "Vibivanie";
inline constexpr std::string_view Reset = "Reset";
inline constexpr std::string_view Razminka1 = "Razminka1";
inline constexpr std::string_view Razminka2 = "Razminka2";
inline constexpr std::string_view Razminka3 = "Razminka3";
inline constexpr std::string_view FlexBool1 = "FlexBool1";
inline constexpr std::string_view FlexBool2 = "FlexBool2";
inline constexpr std::string_view FlexBool3 = "FlexBool3";
inline constexpr std::string_view FlexBool4 = "FlexBool4";
inline constexpr std::string_view FlexBool5 = "FlexBool5";
inline constexpr std::string_view Speed = "Speed";           // float: playback multiplier of the motion
inline constexpr std::string_view ThrowSpeed = "ThrowSpeed"; // float: playback multiplier of the throw clip

inline constexpr std::array<std::string_view, 3> Razminka = {Razminka1, Razminka2, Razminka3};
inline constexpr std::array<std::string_view, 5> FlexBool = {FlexBool1, FlexBool2, FlexBool3, FlexBool4,
                                                             FlexBool5};

// "Razminka" followed by n, for the warm-up numbers 1 to 3.
constexpr std::string_view razminka(int n) { return Razminka.at(static_cast<size_t>(n - 1)); }
// "FlexBool" followed by n, for the celebration poses 1 to 5.
constexpr std::string_view flexBool(int n) { return FlexBool.at(static_cast<size_t>(n - 1)); }
} // namespace animparams

// Flags of the ball's fire animation.
namespace fireflags {
inline constexpr std::string_view FireOnBool = "FireOnBool"; // armed
inline constexpr std::string_view ZaryadBool = "ZaryadBool"; // one charge step
} // namespace fireflags

// The settings panel's animation parameter and the result screens' medal flags.
namespace uiflags {
inline constexpr std::string_view Active = "Active";
inline constexpr std::string_view win1_8bool = "win1_8bool";
inline constexpr std::string_view win1_4bool = "win1_4bool";
inline constexpr std::string_view win1_2bool = "win1_2bool";
inline constexpr std::string_view Lose1_8bool = "Lose1_8bool";
inline constexpr std::string_view Lose1_4bool = "Lose1_4bool";
inline constexpr std::string_view Lose1_2bool = "Lose1_2bool";
inline constexpr std::string_view Lose_Final = "Lose_Final";
} // namespace uiflags

// The four stage names; the level arithmetic and the medals compare the level's stage name with them.
namespace stages {
inline constexpr std::string_view Stage1_8 = "1/8 STAGE";
inline constexpr std::string_view Stage1_4 = "1/4 STAGE";
inline constexpr std::string_view Semifinal = "SEMIFINAL";
inline constexpr std::string_view Final = "FINAL";
} // namespace stages

// Meter names of the five garment categories, indexed by garment group (shorts 0 .. gloves 4).
namespace garments {
inline constexpr std::string_view Shorts = "Shorts";
inline constexpr std::string_view Shirt = "Shirt";
inline constexpr std::string_view Shoes = "Shoes";
inline constexpr std::string_view Hat = "Hat";
inline constexpr std::string_view Gloves = "Gloves";

inline constexpr int kGroupCount = 5;
inline constexpr std::array<std::string_view, kGroupCount> MeterNames = {Shorts, Shirt, Shoes, Hat, Gloves};
} // namespace garments

// The kinds of reward GameController::AdType records.
namespace adtypes {
inline constexpr std::string_view AdsForReplayGame = "AdsForReplayGame";
inline constexpr std::string_view AdsForGetCoinsPlayMode = "AdsForGetCoinsPlayMode";
inline constexpr std::string_view AdsForGetCoinsShop = "AdsForGetCoinsShop";
inline constexpr std::string_view AdsForBoostUnlocking = "AdsForBoostUnlocking";
} // namespace adtypes
