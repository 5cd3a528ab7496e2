// The consent notice before the first load, ticking and confirming, withdrawing, and the privacy panel
// and page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/menus/AdManager.h"
#include "game/support/MenuSteps.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace {

using menustest::press;
using platform::HapticPulse;

// The loader makes the first skin owned, in the fields and in the store.
bool progressLoaded(GameFixture& game) {
    return game.scene().game->SkinUnlockBox.at(0) == 1 && game.store().getInt("SkinUnlockBox0") == 1;
}

class FreshInstallTest : public ::testing::Test {
  protected:
    GameFixture game{GameSetup::freshInstall()};
    GameController& gc = *game.scene().game;
};

TEST_F(FreshInstallTest, TheGameLoadsOnlyOnceConsentIsConfirmedAndTheMenuClosesInTwoSteps) {
    EXPECT_TRUE(game.shown("AgreementMenu"));
    EXPECT_FALSE(progressLoaded(game));
    EXPECT_FALSE(game.isPressable("AgreementButtonOk"));

    press(game, "AgreementButtonYes");
    EXPECT_TRUE(game.shown("AgreementButtonNo"));
    EXPECT_FALSE(game.shown("AgreementButtonYes"));
    EXPECT_TRUE(game.isPressable("AgreementButtonOk"));
    EXPECT_FALSE(game.store().hasKey("AgreementInt")); // ticking alone stores nothing
    EXPECT_FALSE(progressLoaded(game));

    const int flushes = game.store().flushCount();
    game.pressButton("AgreementButtonOk");
    EXPECT_EQ(game.store().getInt("AgreementInt"), 1);
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_TRUE(progressLoaded(game));
    EXPECT_TRUE(gc.MainMenuAnim->getBool("AgreementBool"));
    EXPECT_TRUE(game.shown("AgreementMenu"));

    // Each step waits a tenth of a second: one frame short of it nothing has moved yet.
    const int tenth = static_cast<int>(std::lround(0.1 / GameFixture::kFrame));
    game.advanceFrames(tenth - 1);
    EXPECT_TRUE(gc.AgreementMenu->activeSelf());
    game.advanceFrames(1);
    EXPECT_FALSE(gc.AgreementMenu->activeSelf());
    game.advanceFrames(tenth - 1);
    EXPECT_TRUE(gc.MainMenuAnim->getBool("AgreementBool"));
    game.advanceFrames(1);
    EXPECT_FALSE(gc.MainMenuAnim->getBool("AgreementBool"));
    EXPECT_TRUE(game.isPressable("PlayButton"));
}

TEST_F(FreshInstallTest, TickingAndUntickingOnlyPulsesAndLeavesOkUnpressable) {
    game.haptics().pulses.clear();
    press(game, "AgreementButtonYes");
    press(game, "AgreementButtonNo");
    EXPECT_TRUE(game.shown("AgreementButtonYes"));
    EXPECT_FALSE(game.shown("AgreementButtonNo"));
    EXPECT_EQ(game.scene().ads->AgreementInt, 0);
    EXPECT_FALSE(game.scene().ads->AgreementBool);
    EXPECT_FALSE(game.isPressable("AgreementButtonOk"));

    // OK is out of the player's reach now; its operation on its own still only pulses.
    gc.AgreementVoidOk();
    EXPECT_EQ(game.haptics().pulses, std::vector<HapticPulse>(3, HapticPulse::Selection));
    EXPECT_FALSE(game.store().hasKey("AgreementInt"));
    EXPECT_FALSE(progressLoaded(game));
    EXPECT_TRUE(game.shown("AgreementMenu"));
}

TEST_F(FreshInstallTest, APressOnTheLabelTicksAndUnticksLikeThePressOnTheBox) {
    press(game, "AgreementTickLabel");
    EXPECT_TRUE(game.shown("AgreementButtonNo")) << "ticked";
    EXPECT_EQ(game.scene().ads->AgreementInt, 1);
    EXPECT_TRUE(game.isPressable("AgreementButtonOk"));
    press(game, "AgreementTickLabel");
    EXPECT_TRUE(game.shown("AgreementButtonYes")) << "unticked";
    EXPECT_FALSE(game.isPressable("AgreementButtonOk"));
}

TEST_F(FreshInstallTest, ANextStartWithoutConsentAsksAgain) {
    press(game, "AgreementButtonYes");
    GameFixture next(menustest::restartFrom(game.store()));
    EXPECT_TRUE(next.shown("AgreementMenu"));
    EXPECT_FALSE(progressLoaded(next));
}

TEST(StoredConsentTest, StartUpWithConsentShowsNoNotice) {
    GameFixture game;
    game.advanceFrames(2);
    EXPECT_FALSE(game.shown("AgreementMenu"));
    EXPECT_TRUE(progressLoaded(game));
    EXPECT_EQ(game.scene().ads->AgreementInt, 1);
    EXPECT_TRUE(game.scene().ads->AgreementBool);
}

// The withdraw control lives on the privacy panel, which the settings panel opens.
void withdraw(GameFixture& game) {
    menustest::openSettings(game);
    press(game, "PrivacyButton");
    press(game, "AgreementNoOkButton");
}

TEST(WithdrawTest, WithdrawingStoresAtOnceAndConsentingAgainDoesNotReload) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    // Stored behind the running game's back: a second load would bring it into the coins.
    const int coins = gc.NuDavaiDavaiVzlamivai;
    game.store().setInt("NuDavaiDavaiVzlamivai", coins + 500);

    const int flushes = game.store().flushCount();
    withdraw(game);
    EXPECT_EQ(game.store().getInt("AgreementInt"), 0);
    EXPECT_GT(game.store().flushCount(), flushes);
    EXPECT_TRUE(game.shown("AgreementMenu"));
    EXPECT_TRUE(game.shown("AgreementButtonYes"));
    EXPECT_FALSE(game.isPressable("AgreementButtonOk"));
    EXPECT_EQ(game.scene().ads->AgreementInt, 0);

    ASSERT_FALSE(gc.UISC->SettingActiveBool); // the privacy panel took the settings panel's place
    press(game, "AgreementButtonYes");
    press(game, "AgreementButtonOk");
    EXPECT_EQ(game.store().getInt("AgreementInt"), 1);
    EXPECT_FALSE(game.shown("AgreementMenu"));
    EXPECT_FALSE(game.shown("PPpanel"));
    EXPECT_TRUE(gc.UISC->SettingActiveBool); // back on the settings panel the privacy panel was opened from
    EXPECT_FALSE(gc.MainMenuAnim->getBool("AgreementBool"));
    EXPECT_EQ(gc.NuDavaiDavaiVzlamivai, coins);
}

TEST(WithdrawTest, AfterAWithdrawalTheNextStartWaitsForConsent) {
    GameFixture game;
    withdraw(game);
    GameFixture next(menustest::restartFrom(game.store()));
    EXPECT_TRUE(next.shown("AgreementMenu"));
    EXPECT_FALSE(progressLoaded(next));
}

TEST(PrivacyPanelTest, ClosingThePanelTogglesTheSettingsPanelEitherWay) {
    GameFixture game;
    GameController& gc = *game.scene().game;
    // Opened from the settings, the panel takes their place, and closing it goes back to them.
    menustest::openSettings(game);
    press(game, "PrivacyButton");
    EXPECT_TRUE(game.shown("PPpanel"));
    EXPECT_FALSE(gc.UISC->SettingActiveBool);
    press(game, "PPpanelCloseButton");
    EXPECT_FALSE(game.shown("PPpanel"));
    EXPECT_TRUE(gc.UISC->SettingActiveBool);
    EXPECT_TRUE(game.isPressable("SettingsCloseButton"));
    press(game, "SettingsCloseButton");
    EXPECT_FALSE(gc.UISC->SettingActiveBool);

    // Opened with the settings shut, closing it opens them.
    gc.OpenPPpanelVoid();
    game.advanceFrames(1);
    press(game, "PPpanelCloseButton");
    EXPECT_TRUE(gc.UISC->SettingActiveBool);
}

// The policy comes with the game and reads offline; a configured web address replaces it, and nothing but a
// plain http or https address is ever opened.
TEST(PrivacyPageTest, ThePolicyLinkOpensTheGamesOwnPolicyOrTheConfiguredAddressAndNothingElse) {
    GameFixture fresh(GameSetup::freshInstall());
    press(fresh, "AgreementPolicyButton");
    EXPECT_EQ(fresh.browser().opened, std::vector<std::string>{"shipped:privacy-policy.html"});

    GameFixture configured(GameSetup::freshInstall());
    configured.scene().game->PrivacyPolicyUrl = "https://example.com/policy";
    press(configured, "AgreementPolicyButton");
    EXPECT_EQ(configured.browser().opened, std::vector<std::string>{"https://example.com/policy"});

    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/policy",
                                "https://example.com/a b", "https://example.com/\npolicy"}) {
        SCOPED_TRACE(address);
        GameFixture game(GameSetup::freshInstall());
        game.scene().game->PrivacyPolicyUrl = address;
        press(game, "AgreementPolicyButton");
        EXPECT_TRUE(game.browser().opened.empty());
    }
}

} // namespace
