// The settings panel with its sound and vibration switches, the result screens' medal flags and the
// font's glyph request.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/StoredProgress.h"
#include "game/core/UI_Script.h"
#include "game/menus/Example.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

// The button pair of a switch: while the setting is on, the one shown is the one that turns it off.
void showSwitch(platform::GameObject* onButton, platform::GameObject* offButton, bool settingOn) {
    onButton->setActive(!settingOn);
    offButton->setActive(settingOn);
}

} // namespace

void UI_Script::SettingsVoid() {
    VibrSc->SelectionVibration();
    if (SettingActiveBool) {
        SettingClose();
        SettingActiveBool = false;
    } else {
        SettingActive();
        SettingActiveBool = true;
    }
}

void UI_Script::SettingActive() { SettingAnimator->setBool(uiflags::Active, true); }

void UI_Script::SettingClose() { SettingAnimator->setBool(uiflags::Active, false); }

// The switches write the store but leave the flush to the game's flush points.
void UI_Script::ZvukOn() {
    GCSC->Zvuk = 1;
    world().store().setInt(stored::Zvuk.key, 1);
    ZvukLoader();
}

void UI_Script::ZvukOff() {
    GCSC->Zvuk = 0;
    world().store().setInt(stored::Zvuk.key, 0);
    ZvukLoader();
}

// Every change of the sound setting, and the load, pass through here, so this is also where the game's
// audio follows it.
void UI_Script::ZvukLoader() {
    const bool soundOn = GCSC->Zvuk != 0;
    showSwitch(ZvukButtonOn, ZvukButtonOff, soundOn);
    world().services().audio->muted = !soundOn;
}

void UI_Script::VibrationOn() {
    VibrSc->Vibration = 1;
    world().store().setInt(stored::Vibration.key, 1);
    VibrationLoader();
}

void UI_Script::VibrationOff() {
    VibrSc->Vibration = 0;
    world().store().setInt(stored::Vibration.key, 0);
    VibrationLoader();
}

void UI_Script::VibrationLoader() {
    showSwitch(VibrationButtonOn, VibrationButtonOff, VibrSc->Vibration != 0);
}

void UI_Script::WinMedalAnim() {
    if (StageNameAnim == stages::Stage1_8)
        AnimUI->setBool(uiflags::win1_8bool, true);
    else if (StageNameAnim == stages::Stage1_4)
        AnimUI->setBool(uiflags::win1_4bool, true);
    else if (StageNameAnim == stages::Semifinal)
        AnimUI->setBool(uiflags::win1_2bool, true);
}

void UI_Script::LoseMedalAnim() {
    if (StageNameAnim == stages::Stage1_8)
        AnimUI->setBool(uiflags::Lose1_8bool, true);
    else if (StageNameAnim == stages::Stage1_4)
        AnimUI->setBool(uiflags::Lose1_4bool, true);
    else if (StageNameAnim == stages::Semifinal)
        AnimUI->setBool(uiflags::Lose1_2bool, true);
    else if (StageNameAnim == stages::Final)
        AnimUI->setBool(uiflags::Lose_Final, true);
}

// Text is drawn in a font whose glyphs are baked on demand; asking every frame keeps them from being
// evicted, so no label ever shows a missing character.
void UI_Script::RequestGlyphs() {
    if (Fontp) Fontp->requestCharacters(fontGlyphsString);
}
