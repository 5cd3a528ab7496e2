#pragma once
// Every component's timed routines and animation events, by name, in one place. Registration, starting,
// stopping and the wardrobe table use these constants, so a name is spelt once; the animation clips in
// data/animators.json call the events by the same names.

#include <string_view>

// Timed routines, by the component that registers them.
namespace routines {
namespace game { // GameController
inline constexpr std::string_view PlayIE = "PlayIE";
inline constexpr std::string_view TimerIe = "TimerIe";
inline constexpr std::string_view SkinUnlockerIE = "SkinUnlockerIE";
inline constexpr std::string_view ShortsUnlockerIE = "ShortsUnlockerIE";
inline constexpr std::string_view ShirtnUnlockerIE = "ShirtnUnlockerIE";
inline constexpr std::string_view ShooseUnlockerIE = "ShooseUnlockerIE";
inline constexpr std::string_view HatUnlockerIE = "HatUnlockerIE";
inline constexpr std::string_view GlovesUnlockerIE = "GlovesUnlockerIE";
inline constexpr std::string_view UnlockNachislenieIE = "UnlockNachislenieIE";
inline constexpr std::string_view AdsUnlockNachislenieIE = "AdsUnlockNachislenieIE";
inline constexpr std::string_view UnlockVibroIE = "UnlockVibroIE";
inline constexpr std::string_view AgreementBoolIE = "AgreementBoolIE";
} // namespace game
namespace ball { // BallController
inline constexpr std::string_view HitCheck = "HitCheck";
inline constexpr std::string_view FakeColIe = "FakeColIe";
inline constexpr std::string_view SmenaCameriIE = "SmenaCameriIE";
inline constexpr std::string_view AimingIe = "AimingIe";
inline constexpr std::string_view FireZaryadIe = "FireZaryadIe";
} // namespace ball
namespace character { // PlayersController and EnemyController
inline constexpr std::string_view ChoosePositionIE = "ChoosePositionIE";
} // namespace character
} // namespace routines

// Animation events: the operations the clips call, by the component that registers them.
namespace animevents {
namespace character { // PlayersController and EnemyController (ThrowStartAnim: EnemyController only)
inline constexpr std::string_view ThrowStartAnim = "ThrowStartAnim";
inline constexpr std::string_view ThrowZamah = "ThrowZamah";
inline constexpr std::string_view ThrowAnimVoid = "ThrowAnimVoid";
inline constexpr std::string_view UklonAnimVoid = "UklonAnimVoid";
inline constexpr std::string_view ThrowEnd = "ThrowEnd";
inline constexpr std::string_view UklonText = "UklonText";
inline constexpr std::string_view UklonKonec = "UklonKonec";
inline constexpr std::string_view VibivanieEnd = "VibivanieEnd";
inline constexpr std::string_view UhodAnim = "UhodAnim";
inline constexpr std::string_view ResetPos = "ResetPos";
} // namespace character
namespace ui { // UI_Script, on the main-menu controller's object
inline constexpr std::string_view WinMedalAnim = "WinMedalAnim";
inline constexpr std::string_view LoseMedalAnim = "LoseMedalAnim";
} // namespace ui
namespace vibration { // Example, the vibration gate
inline constexpr std::string_view TriggerNamedPulse = "TriggerNamedPulse";
} // namespace vibration
} // namespace animevents
