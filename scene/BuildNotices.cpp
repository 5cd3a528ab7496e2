// What lies over the screens: the settings panel, the privacy panel, the loading picture, the consent
// notice and the overlay that blocks every press while a roulette or a meter animation runs.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"
#include "game/menus/AdManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace scene {

namespace {

// The notices stand over busy screens: at the usual panel shade the menu's title and buttons read through
// them, so these are opaque.
constexpr platform::Color kNoticeShade{0.05f, 0.07f, 0.12f, 1.0f};

void buildSettings(BuildContext& context, platform::GameObject& canvas) {
    platform::World& world = context.world;
    UI_Script& ui = *context.scene.ui;
    GameController& game = *context.scene.game;
    // The settings controller's object holds the panel; the settings switcher shows it while "Active" is up.
    platform::GameObject& holder = makeWidget(world, "SettingAnimator", &canvas, kFullScreen);
    ui.SettingAnimator =
        &world.addComponent<platform::Animator>(holder, context.data.sharedAnimator("SettingAnimator"));
    ui.SettingAnimator->setRunsWhilePaused(true); // the settings open from the pause screen too
    platform::GameObject& panel = makePanel(world, "SettingsPanel", &holder, {{0, 100}, {860, 1000}},
                                            context.assets.picture("settings"), kNoticeShade, true);
    // It covers the menu from the title down to the shop and statistics buttons, so none of them shows half
    // under its edge; the settings button below stays free to close it again.
    panel.setActive(false);
    makeText(world, "SettingsTitle", &panel, {{0, -400}, {800, 100}}, "SETTINGS", 72, kButtonGold);
    makeText(world, "SoundLabel", &panel, {{-200, -220}, {360, 90}}, "SOUND", 56);
    makeText(world, "VibrationLabel", &panel, {{-200, -60}, {360, 90}}, "VIBRATION", 56);
    // Each switch shows the button of the current state; pressing it switches to the other.
    ui.ZvukButtonOn = &makeButton(world, "ZvukButtonOn", &panel, {{200, -220}, {300, kThumbSide}}, "OFF",
                                  [&ui] { ui.ZvukOn(); }, {kButtonGrey, 52})
                           .gameObject();
    ui.ZvukButtonOff = &makeButton(world, "ZvukButtonOff", &panel, {{200, -220}, {300, kThumbSide}}, "ON",
                                   [&ui] { ui.ZvukOff(); }, {kButtonGreen, 52})
                            .gameObject();
    ui.VibrationButtonOn = &makeButton(world, "VibrationButtonOn", &panel, {{200, -60}, {300, kThumbSide}},
                                       "OFF", [&ui] { ui.VibrationOn(); }, {kButtonGrey, 52})
                                .gameObject();
    ui.VibrationButtonOff = &makeButton(world, "VibrationButtonOff", &panel, {{200, -60}, {300, kThumbSide}},
                                        "ON", [&ui] { ui.VibrationOff(); }, {kButtonGreen, 52})
                                 .gameObject();
    // Until the stored settings are loaded both are on.
    ui.ZvukButtonOn->setActive(false);
    ui.VibrationButtonOn->setActive(false);
    // The privacy panel takes the settings' place: its closing toggles them, which brings them back.
    makeButton(world, "PrivacyButton", &panel, {{0, 150}, {600, kThumbSide}}, "PRIVACY",
               [&game, &ui] {
                   ui.SettingsVoid();
                   game.OpenPPpanelVoid();
               },
               {kButtonBlue, 52});
    makeButton(world, "SettingsCloseButton", &panel, {{0, 360}, {500, kThumbSide}}, "CLOSE",
               [&ui] { ui.SettingsVoid(); }, {kButtonGrey, 52});
}

void buildPrivacyPanel(BuildContext& context, platform::GameObject& canvas) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& panel = makePanel(world, "PPpanel", &canvas, kFullScreen,
                                            context.assets.picture("privacy"), kNoticeShade, true);
    panel.setActive(false);
    game.PPpanel = &panel;
    makeText(world, "PPtitle", &panel, {{0, -700}, {1000, 100}}, "PRIVACY", 80, kButtonGold);
    makeText(
        world, "PPtext", &panel, {{0, -420}, {940, 360}},
        "Your progress is kept on this device only. The privacy policy tells what the game stores and why.",
        42);
    makeButton(world, "PrivacyPolicyButton", &panel, {{0, -120}, {700, 140}}, "READ THE PRIVACY POLICY",
               [&game] { game.OpenPrivacyPolicy(); }, {kButtonBlue, 44});
    // Beside the policy that says what a recording holds; a front end that can hand over a file shows it.
    context.scene.reportProblem = &makeButton(world, "ReportProblemButton", &panel, {{0, 60}, {700, 140}},
                                              "REPORT A PROBLEM", {}, {kButtonGrey, 44});
    context.scene.reportProblem->gameObject().setActive(false);
    makeButton(world, "AgreementNoOkButton", &panel, {{0, 260}, {700, 140}}, "WITHDRAW CONSENT",
               [&game] { game.AgreementNoOk(); }, {{0.8f, 0.25f, 0.25f, 1.0f}, 48});
    makeButton(world, "PPpanelCloseButton", &panel, {{0, 480}, {500, 140}}, "CLOSE",
               [&game] { game.PPpanelClose(); }, {kButtonGrey, 52});
}

void buildConsent(BuildContext& context, platform::GameObject& canvas) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    // Hidden until the consent gate finds no stored consent.
    // Opaque: it can come up over the privacy panel (consent withdrawn there), which must not show through.
    platform::GameObject& menu = makePanel(world, "AgreementMenu", &canvas, kFullScreen,
                                           context.assets.picture("consent"), kOpaqueShade, true);
    menu.setActive(false);
    game.AgreementMenu = &menu;
    makeText(world, "AgreementTitle", &menu, {{0, -560}, {1000, 110}}, "WELCOME!", 90, kButtonGold);
    makeText(
        world, "AgreementText", &menu, {{0, -300}, {940, 300}},
        "The game keeps your progress on this device. Please read and accept the privacy policy to play.",
        44);
    makeButton(world, "AgreementPolicyButton", &menu, {{0, -40}, {700, kThumbSide}},
               "READ THE PRIVACY POLICY", [&game] { game.OpenPrivacyPolicy(); }, {kButtonBlue, 44});
    // The tick box is two buttons in one place: the unticked one shown until the player ticks it. Their
    // pictures draw the empty and the ticked box, smaller than the thumb-sized square a press on them takes;
    // the label beside them says what ticking means.
    constexpr Box kTickBox{{-330, 200}, {kThumbSide, kThumbSide}};
    constexpr platform::Vec2 kTickPicture{110, 110};
    game.AgreementButtonYes =
        &makeButton(world, "AgreementButtonYes", &menu, kTickBox, "", [&game] { game.AgreementVoidYes(); },
                    {kWhite, 56, context.assets.picture("tick-box"), kTickPicture})
             .gameObject();
    game.AgreementButtonNo =
        &makeButton(world, "AgreementButtonNo", &menu, kTickBox, "", [&game] { game.AgreementVoidNo(); },
                    {kButtonGreen, 56, context.assets.picture("tick-box-ticked"), kTickPicture})
             .gameObject();
    game.AgreementButtonNo->setActive(false);
    // The label is part of the tick box: a press on it ticks or unticks, as a press on the box does. It
    // begins where the box's square ends.
    platform::Text& label = makeText(world, "AgreementTickLabel", &menu, {{80, 200}, {680, kThumbSide}},
                                     "I ACCEPT THE PRIVACY POLICY", 44);
    world.addComponent<platform::Button>(label.gameObject()).addListener([&game] {
        if (game.AgreementButtonYes->activeSelf())
            game.AgreementVoidYes();
        else
            game.AgreementVoidNo();
    });
    game.AgreementButtonOk = &makeButton(world, "AgreementButtonOk", &menu, {{0, 480}, {560, 170}}, "OK",
                                         [&game] { game.AgreementVoidOk(); }, {kButtonGreen, 72});
    game.AgreementButtonOk->setInteractable(false); // pressable only while the box is ticked
}

} // namespace

void buildNotices(BuildContext& context) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& canvas = *context.canvasRoot;
    buildSettings(context, canvas);
    buildPrivacyPanel(context, canvas);
    platform::Image& loading =
        makeImage(world, "LoadImage", &canvas, kFullScreen, context.assets.picture("loading"), kPanelShade);
    loading.setCatchesPresses(true);
    makeText(world, "LoadingText", &loading.gameObject(), {{0, 0}, {1000, 120}}, "LOADING...", 80);
    game.LoadImage = &loading.gameObject();
    buildConsent(context, canvas);
    // A badge for "a rewarded advertisement is available"; the advertising component keeps it, nothing
    // shows it while no advertising service is wired in.
    platform::GameObject& badge =
        makeImage(world, "AdDostup", &canvas, {{420, -600}, {120, 120}}, context.assets.picture("ad-badge"))
            .gameObject();
    badge.setActive(false);
    context.scene.ads->AdDostup = &badge;
    platform::Image& blocker =
        makeImage(world, "MainRandomazerBlocker", &canvas, kFullScreen, nullptr, {0.0f, 0.0f, 0.0f, 0.3f});
    blocker.setCatchesPresses(true);
    blocker.gameObject().setActive(false);
    game.MainRandomazerBlocker = &blocker.gameObject();
}

} // namespace scene
