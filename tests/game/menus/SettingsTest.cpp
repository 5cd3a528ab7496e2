// The settings panel, its two switches and what they control: the vibration gate and the game's sound.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/menus/Example.h"
#include "game/support/MenuSteps.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace {

using platform::HapticPulse;

// Each test gets its own fixture object, so the store, the pulse log and the panel state start
// afresh and no test depends on another.
class SettingsTest : public ::testing::Test {
  protected:
    void openSettings() { menustest::openSettings(game); }

    // The game must be declared before the two references: members are initialised in declaration
    // order, and both references are bound to objects that the game's scene already holds.
    GameFixture game;
    UI_Script& ui = *game.scene().ui;
    Example& gate = *game.scene().vibration;
};

TEST_F(SettingsTest, SettingsButtonOpensThenClosesThePanelWithASelectionPulseEachTime) {
    // The pulses are counted from here, so whatever the log held before the first press does not
    // matter. Open and close then add exactly two entries, at indices before and before + 1.
    const size_t before = game.haptics().pulses.size();
    game.pressButton("SettingsButton");
    EXPECT_TRUE(ui.SettingActiveBool);
    EXPECT_TRUE(ui.SettingAnimator->getBool("Active"));
    // The flag and the animator's bool change within the press itself, while the panel's
    // visibility is looked at two frames later, once the animator has had frames to act on the
    // bool.
    game.advanceFrames(2);
    EXPECT_TRUE(game.shown("SettingsPanel"));

    game.pressButton("SettingsCloseButton");
    EXPECT_FALSE(ui.SettingActiveBool);
    EXPECT_FALSE(ui.SettingAnimator->getBool("Active"));
    game.advanceFrames(2);
    EXPECT_FALSE(game.shown("SettingsPanel"));

    // This has to be an ASSERT, because the next two lines index the log and would read past its
    // end if a pulse were missing.
    ASSERT_EQ(game.haptics().pulses.size(), before + 2);
    EXPECT_EQ(game.haptics().pulses[before], HapticPulse::Selection);
    EXPECT_EQ(game.haptics().pulses[before + 1], HapticPulse::Selection);
}

// Menus, the showroom and a home throw at an opponent: a stretch of play in which a player feels pulses.
void playAStretch(GameFixture& game) {
    menustest::press(game, "StatsButton");
    menustest::press(game, "StatsCloseButton");
    menustest::press(game, "ShopButton");
    menustest::press(game, "ShopCloseButton");
    menustest::press(game, "PlayButton");
    game.advanceSeconds(0.5);
    // The position is kept in a local copy, so press and release aim at the same point even if the
    // opponent moves in the three frames between them.
    const platform::Vec3 target = game.object("Enemy1").transform().position();
    game.pressOver(target);
    game.advanceFrames(3);
    game.releaseOver(target);
    game.advanceSeconds(4.0);
}

TEST(VibrationGateTest, WithVibrationOffThePlayGivesNoPulseButTheNamedPulseStillWorks) {
    GameFixture on;
    // The run with vibration on is the control: it proves that this stretch does give pulses, so
    // an empty log in the second run can only come from the switch. The five menu presses account
    // for the minimum of five selection pulses.
    playAStretch(on);
    // With vibration on the same stretch pulses for the buttons, the aim and the hit.
    ASSERT_GE(menustest::countPulses(on.haptics(), HapticPulse::Selection), 5);
    ASSERT_GE(menustest::countPulses(on.haptics(), HapticPulse::Medium), 1);

    GameFixture off;
    menustest::openSettings(off);
    off.pressButton("VibrationButtonOff");
    EXPECT_EQ(off.scene().vibration->Vibration, 0);
    menustest::press(off, "SettingsCloseButton");
    // The settings button was pressed while vibration was still on and so left a selection pulse
    // in the log. It is cleared only after the panel is closed, so that the log covers just the
    // stretch and the three direct calls.
    off.haptics().pulses.clear();
    playAStretch(off);
    Example& gate = *off.scene().vibration;
    gate.HeavyVibration();
    gate.MediumVibration();
    gate.SelectionVibration();
    EXPECT_TRUE(off.haptics().pulses.empty());

    // The named pulse takes its kind from the type field, which must be set before the call. The
    // log is known to be empty here, so comparing the whole vector also proves that just one pulse
    // was given.
    gate.type = "success";
    gate.TriggerNamedPulse();
    EXPECT_EQ(off.haptics().pulses, std::vector<HapticPulse>{HapticPulse::Success});
}

TEST_F(SettingsTest, SwitchingVibrationOnGivesNoPulseItselfButTheNextEventDoes) {
    openSettings();
    // Vibration has to be switched off first, because the button that switches it on is shown only
    // in the off state. The log is then cleared so that a pulse from the on button itself would be
    // seen.
    game.pressButton("VibrationButtonOff");
    game.haptics().pulses.clear();
    game.pressButton("VibrationButtonOn");
    EXPECT_EQ(gate.Vibration, 1);
    EXPECT_TRUE(game.haptics().pulses.empty());
    game.pressButton("SettingsCloseButton");
    EXPECT_EQ(game.haptics().pulses, std::vector<HapticPulse>{HapticPulse::Selection});
}

// The gate tests for equality with 1, not for non-zero or positive: 2 and -1 are both true as a
// condition, yet they give nothing.
TEST_F(SettingsTest, TheGateGivesItsPulsesOnlyForExactlyOne) {
    struct Case {
        int vibration;
        bool gives;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.vibration);
        gate.Vibration = c.vibration;
        // The same game serves all four cases, so without this the three pulses of the first case
        // would still be in the log when the second expects none. The expected vector follows the
        // order of the calls below.
        game.haptics().pulses.clear();
        gate.HeavyVibration();
        gate.MediumVibration();
        gate.SelectionVibration();
        const std::vector<HapticPulse> expected =
            c.gives
                ? std::vector<HapticPulse>{HapticPulse::Heavy, HapticPulse::Medium, HapticPulse::Selection}
                : std::vector<HapticPulse>{};
        EXPECT_EQ(game.haptics().pulses, expected);
    }
}

TEST_F(SettingsTest, TheNamedPulseFollowsItsNameWhateverTheSetting) {
    // With the setting at 0 the gated calls would stay silent, so each pulse seen below proves
    // that the named call does not look at the setting.
    gate.Vibration = 0;
    const std::vector<std::pair<std::string, HapticPulse>> names{
        {"warning", HapticPulse::Warning},     {"failure", HapticPulse::Failure},
        {"success", HapticPulse::Success},     {"light", HapticPulse::Light},
        {"medium", HapticPulse::Medium},       {"heavy", HapticPulse::Heavy},
        {"default", HapticPulse::Default},     {"vibrate", HapticPulse::Vibrate},
        {"selection", HapticPulse::Selection},
    };
    for (const auto& [name, pulse] : names) {
        SCOPED_TRACE(name);
        game.haptics().pulses.clear();
        gate.type = name;
        gate.TriggerNamedPulse();
        EXPECT_EQ(game.haptics().pulses, std::vector<HapticPulse>{pulse});
    }
    // Names are matched whole and by case: "Heavy" and "heavy " with a trailing space both differ
    // from "heavy". An unknown name gives no pulse at all, not a default one.
    for (const char* unknown : {"", "Heavy", "buzz", "heavy "}) {
        SCOPED_TRACE(unknown);
        game.haptics().pulses.clear();
        gate.type = unknown;
        gate.TriggerNamedPulse();
        EXPECT_TRUE(game.haptics().pulses.empty());
    }
}

TEST_F(SettingsTest, TheSoundSwitchSilencesTheGamesAudio) {
    testsupport::RecordingAudio& audio = game.audio();
    EXPECT_FALSE(audio.muted);
    openSettings();
    game.pressButton("ZvukButtonOff");
    EXPECT_EQ(game.scene().game->Zvuk, 0);
    EXPECT_TRUE(audio.muted);
    // The effect is sent straight to the audio service, not through a button, so the test shows
    // that the mute acts in the service and does not rely on callers checking Zvuk first.
    audio.play(platform::SoundEffect::Button);
    EXPECT_TRUE(audio.played.empty());

    game.pressButton("ZvukButtonOn");
    EXPECT_EQ(game.scene().game->Zvuk, 1);
    EXPECT_FALSE(audio.muted);
}

TEST_F(SettingsTest, SwitchesWriteTheirKeysAndShowTheButtonThatSwitchesBack) {
    openSettings();
    // The count is taken after the panel is open, so only the switches are measured. They change
    // the stored values at once but leave the flush to others.
    const int flushes = game.store().flushCount();
    game.pressButton("ZvukButtonOff");
    game.pressButton("VibrationButtonOff");
    EXPECT_EQ(game.store().getInt("Zvuk"), 0);
    EXPECT_EQ(game.store().getInt("Vibration"), 0);
    EXPECT_EQ(game.store().flushCount(), flushes); // left to the game's flush points
    // A visible button names the action it offers, not the present state: with Zvuk at 0 the on
    // button is shown and the off button is hidden. Vibration follows the same rule.
    EXPECT_TRUE(game.shown("ZvukButtonOn"));
    EXPECT_FALSE(game.shown("ZvukButtonOff"));
    EXPECT_TRUE(game.shown("VibrationButtonOn"));
    EXPECT_FALSE(game.shown("VibrationButtonOff"));

    game.pressButton("ZvukButtonOn");
    game.pressButton("VibrationButtonOn");
    EXPECT_EQ(game.store().getInt("Zvuk"), 1);
    EXPECT_EQ(game.store().getInt("Vibration"), 1);
    EXPECT_FALSE(game.shown("ZvukButtonOn"));
    EXPECT_TRUE(game.shown("ZvukButtonOff"));
    EXPECT_FALSE(game.shown("VibrationButtonOn"));
    EXPECT_TRUE(game.shown("VibrationButtonOff"));
}

TEST(SettingsRestartTest, SettingsSurviveARestartWithTheirButtonPairs) {
    struct Case {
        bool soundOff, vibrationOff;
    };
    // All four combinations are tried, so a switch that wrote the other one's key would show up.
    // Where a case is false nothing is pressed, and the second game must then come up with the
    // default of 1.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "sound off " << c.soundOff << ", vibration off " << c.vibrationOff);
        GameFixture first;
        menustest::openSettings(first);
        if (c.soundOff) first.pressButton("ZvukButtonOff");
        if (c.vibrationOff) first.pressButton("VibrationButtonOff");

        // The second game gets its settings only through the first one's store. For sound off and
        // vibration on it must start muted, with Zvuk 0 and Vibration 1, showing ZvukButtonOn and
        // VibrationButtonOff.
        GameFixture second(menustest::restartFrom(first.store()));
        menustest::openSettings(second);
        EXPECT_EQ(second.scene().game->Zvuk, c.soundOff ? 0 : 1);
        EXPECT_EQ(second.scene().vibration->Vibration, c.vibrationOff ? 0 : 1);
        EXPECT_EQ(second.world().services().audio->muted, c.soundOff);
        EXPECT_EQ(second.shown("ZvukButtonOn"), c.soundOff);
        EXPECT_EQ(second.shown("ZvukButtonOff"), !c.soundOff);
        EXPECT_EQ(second.shown("VibrationButtonOn"), c.vibrationOff);
        EXPECT_EQ(second.shown("VibrationButtonOff"), !c.vibrationOff);
    }
}

// Display and gate read the value differently: the buttons treat the stored 2 as on, while the
// gate pulses only for 1. The log is never cleared here, so it must have stayed empty since
// start-up.
TEST(SettingsRestartTest, AStoredVibrationOtherThanZeroOrOneShowsTheOnStateButGivesNoPulse) {
    GameSetup setup;
    setup.ints.emplace_back("Vibration", 2);
    GameFixture game(setup);
    menustest::openSettings(game);
    EXPECT_TRUE(game.shown("VibrationButtonOff"));
    EXPECT_FALSE(game.shown("VibrationButtonOn"));
    EXPECT_TRUE(game.haptics().pulses.empty());
}

TEST(MedalFlagsTest, EachStageSetsItsOwnMedalFlag) {
    struct Case {
        const char* stage;
        const char* winFlag; // null: none
        const char* loseFlag;
    };
    const Case cases[] = {
        {"1/8 STAGE", "win1_8bool", "Lose1_8bool"},
        {"1/4 STAGE", "win1_4bool", "Lose1_4bool"},
        {"SEMIFINAL", "win1_2bool", "Lose1_2bool"},
        {"FINAL", nullptr, "Lose_Final"},
        {"1/8 stage", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // Every flag is checked for every case, so a stage that raised its own flag and a second one
    // would fail. After a won "1/8 STAGE", win1_8bool is true and the other six are false.
    const std::set<std::string> all{"win1_8bool",  "win1_4bool",  "win1_2bool", "Lose1_8bool",
                                    "Lose1_4bool", "Lose1_2bool", "Lose_Final"};
    for (const Case& c : cases) {
        for (const bool win : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.stage << (win ? " won" : " lost"));
            // A new game for each outcome keeps a flag raised by an earlier stage from being taken
            // for this one's.
            GameFixture game;
            UI_Script& ui = *game.scene().ui;
            ui.StageNameAnim = c.stage;
            // The result screens' clips call these as animation events.
            ASSERT_TRUE(ui.callEvent(win ? "WinMedalAnim" : "LoseMedalAnim"));
            // Null means that no flag may be raised, as for a won final. The check below tests the
            // pointer before comparing, because comparing a std::string with a null pointer is
            // undefined.
            const char* expected = win ? c.winFlag : c.loseFlag;
            for (const std::string& flag : all)
                EXPECT_EQ(ui.AnimUI->getBool(flag), expected && flag == expected) << flag;
        }
    }
}

// The result screens' clips raise the flags once they have faded in: the stage that was played picks it.
TEST(MedalFlagsTest, TheResultScreenOfAStageRaisesThatStagesFlag) {
    struct Case {
        int level;
        bool win;
        const char* flag;
    };
    // The stored level picks the stage: 1 is the 1/8 stage, 2 the 1/4 stage, 3 the semifinal and 4
    // the final. Here the stage name comes from real play, not from a direct assignment.
    for (const Case c : {Case{1, true, "win1_8bool"}, Case{3, true, "win1_2bool"},
                         Case{2, false, "Lose1_4bool"}, Case{4, false, "Lose_Final"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.win ? " won" : " lost"));
        GameSetup setup;
        setup.ints.emplace_back("Lvl", c.level);
        GameFixture game(setup);
        UI_Script& ui = *game.scene().ui;
        if (c.win)
            menustest::playAndWinAStage(game);
        else
            menustest::playAndLoseAStage(game);
        EXPECT_FALSE(ui.AnimUI->getBool(c.flag)); // the screen is still fading in
        game.advanceSeconds(1.0);
        EXPECT_TRUE(ui.AnimUI->getBool(c.flag));
    }
}

TEST_F(SettingsTest, StartingAMatchClosesAnOpenSettingsPanel) {
    openSettings();
    ASSERT_TRUE(game.shown("SettingsPanel"));
    // The open panel covers the play button; a match that starts on its own (a replay) still closes it.
    game.scene().game->PlayVoid();
    EXPECT_FALSE(ui.SettingActiveBool);
    EXPECT_FALSE(ui.SettingAnimator->getBool("Active"));
    game.advanceFrames(2);
    EXPECT_FALSE(game.shown("SettingsPanel"));
}

// The Unicode characters of UTF-8 text.
std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        // Plain char may be signed. Without the cast a byte such as 0xD0 would be negative, pass
        // the test for below 0x80 and be taken for ASCII.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length, so the text must be well-formed UTF-8. The mask
        // keeps the lead's payload bits and each further byte adds six. For U+0430, bytes D0 B0:
        // the length is 2, the mask is 0x1F, the lead gives 0x10, and (0x10 << 6) | 0x30 is 0x430.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

TEST(GlyphRequestTest, EveryFrameAsksTheFontForTheSameSetOfCharacters) {
    GameFixture game;
    platform::Font& font = game.scene().canvas->font();
    const int before = font.requestCount();
    game.advanceFrames(3);
    // One request is made per frame, even though the text asked for does not change.
    EXPECT_EQ(font.requestCount(), before + 3);
    EXPECT_EQ(font.lastRequest(), game.scene().ui->fontGlyphsString);

    const std::vector<char32_t> glyphs = decode(font.lastRequest());
    // 159 is the sum of the ranges checked below: 94 characters from 0x21 to 0x7E, the space, and
    // 32 small and 32 capital Cyrillic letters. As the distinct count is the same, the string
    // holds no duplicates and nothing outside these ranges.
    EXPECT_EQ(glyphs.size(), 159u);
    const std::set<char32_t> distinct(glyphs.begin(), glyphs.end());
    EXPECT_EQ(distinct.size(), 159u);
    for (char32_t c = 0x21; c < 0x7F; ++c)
        EXPECT_TRUE(distinct.contains(c)) << static_cast<int>(c); // letters, digits and punctuation
    EXPECT_TRUE(distinct.contains(U' '));
    for (char32_t c = U'а'; c <= U'я'; ++c)
        EXPECT_TRUE(distinct.contains(c)) << static_cast<int>(c);
    for (char32_t c = U'А'; c <= U'Я'; ++c)
        EXPECT_TRUE(distinct.contains(c)) << static_cast<int>(c);
    // This letter is U+0451, just past the end of the small letters' range at U+044F, so the loops
    // above do not cover it.
    EXPECT_FALSE(distinct.contains(U'ё'));
}

} // namespace
