#pragma once
// The interface script: the settings panel with its sound and vibration switches, the medal flags
// of the result screens, the fire-charge bar and the font's glyph request.

#include "game/core/EngineKinds.h"

class Example;
class GameController;

// Every character the interface may show, kept ready in the font: Latin and Cyrillic letters (the
// Cyrillic in the keyboard's row order), digits, the ASCII punctuation and a space.
inline constexpr const char* kFontGlyphs = "abcdefghijklmnopqrstuvwxyz"
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "йцукенгшщзхъфывапролджэячсмитьбю"
                                           "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"
                                           "0123456789"
                                           "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
                                           " ";

class UI_Script : public platform::Component, public platform::EachFrame {
  public:
    UI_Script();

    Example* VibrSc = nullptr;
    platform::Animator* AnimUI = nullptr;          // result screens: the medal flags
    platform::Animator* SettingAnimator = nullptr; // settings panel: "Active" opens it
    GameController* GCSC = nullptr;                // holds the sound setting Zvuk
    platform::GameObject* ZvukButtonOn = nullptr;
    platform::GameObject* ZvukButtonOff = nullptr;
    platform::GameObject* VibrationButtonOn = nullptr;
    platform::GameObject* VibrationButtonOff = nullptr;
    bool SettingActiveBool = false; // the settings panel is open
    std::string StageNameAnim;      // the current stage's name, set at every level build

    // Fire-charge bar.
    platform::Image* FireIndicator = nullptr;
    float SpeedFairIndicator = 0.0f; // fill units per second the shown fill moves (scene value)

    float FireIndicatorZn = 0.0f; // the fill the bar moves toward; 0.2 per charge step

    platform::Font* Fontp = nullptr;

    // Settings panel.
    void SettingsVoid();
    void SettingActive();
    void SettingClose();
    void ZvukOn();
    void ZvukOff();
    void ZvukLoader();
    void VibrationOn();
    void VibrationOff();
    void VibrationLoader();

    // Medal flags of the result screens.
    void WinMedalAnim();
    void LoseMedalAnim();

    // Fire-charge bar.
    void FireZaryad();
    void FireZaryadReset();
    // The bar is shown full: the fire shot is charged.
    bool FireBarFull() const;

    // Asks the font to keep every glyph of fontGlyphsString ready, at its default size and style.
    void RequestGlyphs();

    // Moves the bar's shown fill, then asks the font for the glyphs, every frame.
    void onFrame(float dt) override;

    // ==== Own state and operations ================================================================
    // The game keeps these to this component: only its own operations (and the helpers they call in the
    // subsystem files) use them. They are public, as every field is, so that the scene builder can set
    // them up and tests can look.
    float FireIndicatorZnLive = 0.0f; // the fill shown now
    std::string fontGlyphsString = kFontGlyphs;
};
