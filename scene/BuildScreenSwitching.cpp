// Which panels each screen of the main menu shows. The controller's states and the flags that switch them
// are scene data (data/animators.json, "MainMenuAnim"); this table is where a screen's panels are listed.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"
#include "scene/ScreenSwitcher.h"

#include "game/core/GameController.h"
#include "game/core/UI_Script.h"

namespace scene {

namespace {

// One row of the table: a controller state and the full list of panels it shows. Nothing is
// inherited from another row, so a shared panel such as ScoreBoard is repeated in each row that
// needs it.
struct Screen {
    const char* state;
    std::vector<const char*> panels;
};

// The table is built on the first call and then kept, so the returned reference stays valid.
// States that look alike still need their own rows, as Match and Match2 do.
const std::vector<Screen>& mainScreens() {
    static const std::vector<Screen> screens = {
        {"Menu", {"MainMenuPanel", "ScoreBoard", "CoinBar"}},
        {"Agreement", {"MainMenuPanel", "ScoreBoard", "CoinBar"}},
        {"AllUnlock", {"MainMenuPanel", "ScoreBoard", "CoinBar", "AllUnlockBanner"}},
        {"Match", {"ScoreBoard", "MatchHud"}},
        {"Match2", {"ScoreBoard", "MatchHud"}},
        {"SemiWin", {"ScoreBoard", "ResultHeader", "SemiWinPanel"}},
        {"SemiLoose", {"ScoreBoard", "ResultHeader", "SemiLoosePanel"}},
        {"FullWin", {"ScoreBoard", "ResultHeader", "MedalsPanel", "FullWinPanel"}},
        {"FinalWin", {"ScoreBoard", "ResultHeader", "FinalWinPanel"}},
        {"FullLoose", {"ScoreBoard", "ResultHeader", "MedalsPanel", "FullLoosePanel"}},
        {"CoinsReward", {"CoinsRewardPanel", "CoinBar"}},
        {"Unlock", {"UnlockPanel"}},
        {"UnlockBoost", {"UnlockPanel"}},
        {"FullUnlock", {"UnlockPanel", "FullUnlockPanel"}},
        {"Shop", {"ShopPanel", "CoinBar"}},
        {"Stats", {"StatsPanel"}},
    };
    return screens;
}

// Throws on an unknown name, so a misspelt table entry stops the building of the scene instead of
// leaving a null pointer in a switcher.
platform::GameObject& panel(BuildContext& context, const char* name) {
    platform::GameObject* found = context.world.find(name);
    if (!found) throw SceneDataError(std::string("scene: no panel ") + name);
    return *found;
}

} // namespace

// Must run after the panels are built and after buildNotices, since it copies pointers such as
// LoadImage, AgreementMenu and SettingAnimator as they stand now.
void buildScreenSwitching(BuildContext& context) {
    platform::World& world = context.world;
    Scene& scene = context.scene;
    GameController& game = *scene.game;
    platform::GameObject& menu = game.MainMenuAnim->gameObject();
    ScreenSwitcher& screens = world.addComponent<ScreenSwitcher>(menu);
    screens.controller = game.MainMenuAnim;
    screens.loadImage = game.LoadImage;
    screens.consentMenu = game.AgreementMenu;
    for (const Screen& screen : mainScreens()) {
        std::vector<platform::GameObject*> panels;
        for (const char* name : screen.panels)
            panels.push_back(&panel(context, name));
        // The list is new for each row, so it can be moved. The same panel object may end up in
        // several rows' lists.
        screens.screens.emplace_back(screen.state, std::move(panels));
    }
    scene.screens = &screens;

    platform::GameObject& settingsHolder = scene.ui->SettingAnimator->gameObject();
    ScreenSwitcher& settings = world.addComponent<ScreenSwitcher>(settingsHolder);
    settings.controller = scene.ui->SettingAnimator;
    // The settings animator runs while paused, so its switcher has to as well, or the panel would
    // not follow it on the pause screen.
    settings.setRunsWhilePaused(true);
    // Open is the only state listed, so no other state of this controller has a panel to show.
    settings.screens.emplace_back("Open",
                                  std::vector<platform::GameObject*>{&panel(context, "SettingsPanel")});
    scene.settingsScreens = &settings;
}

} // namespace scene
