// Every widget a player presses, on every screen, takes a thumb: a square of kThumbSide canvas units around
// its middle lands on it everywhere. What counts is where a press goes, not what is drawn: a small picture
// inside a larger pressable area is pressed through the area, and a widget partly under another one that
// catches presses loses that part. Checked on the reference canvas and on a tall phone's.

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/shop/WardrobeCategories.h"
#include "game/support/FlowSteps.h"
#include "game/support/MenuSteps.h"
#include "game/support/ShopSteps.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Ui.h"
#include "scene/SceneFactory.h"

namespace {

using platform::GameObject;
using platform::Vec2;

template <class Kind> const Kind* enabledOn(const GameObject& object) {
    const Kind* component = object.getComponent<Kind>();
    return component && component->enabled() ? component : nullptr;
}

// What a player presses: buttons (also while they cannot be pressed: a thumb tries them), the text field,
// a slider that follows the finger and a list that scrolls. A backdrop that swallows presses is not one.
bool pressedByPlayers(const GameObject& object) {
    if (enabledOn<platform::Button>(object) || enabledOn<platform::InputField>(object)) return true;
    const auto* slider = enabledOn<platform::Slider>(object);
    const auto* list = enabledOn<platform::VerticalLayout>(object);
    return (slider && slider->interactable()) || (list && list->scrollable());
}

struct Presses {
    GameFixture& game;
    const platform::Canvas& canvas = *game.scene().canvas;

    // The pause button is the front end's: it takes a press on its rectangle before the canvas hears of it.
    bool isPauseButton(const GameObject& object) const { return &object == game.scene().pause.button; }

    const GameObject* takerAt(Vec2 point) const {
        const GameObject* pause = game.scene().pause.button;
        if (pause->activeInHierarchy() && platform::canvasRectOf(*pause).contains(point)) return pause;
        return canvas.widgetAt(point);
    }

    // The shown widgets a press at their middle reaches: what a player can press on the screen now.
    std::vector<const GameObject*> pressable() const {
        std::vector<const GameObject*> found;
        for (const auto& object : game.world().objects()) {
            if (!object->activeInHierarchy() || !object->getComponent<platform::Widget>()) continue;
            if (!pressedByPlayers(*object) && !isPauseButton(*object)) continue;
            if (takerAt(platform::canvasRectOf(*object).center()) == object.get())
                found.push_back(object.get());
        }
        return found;
    }

    // Empty when a thumb on the widget's middle lands on it everywhere; else where it does not and why.
    std::string thumbMiss(const GameObject& object) const {
        const platform::Rect rect = platform::canvasRectOf(object);
        const platform::Rect shown = canvas.rect();
        constexpr int kSteps = 8;
        // Half a unit in from the thumb's edge, so that an exact fit is not lost to rounding.
        const float reach = scene::kThumbSide * 0.5f - 0.5f;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const Vec2 offset{reach * (2.0f * static_cast<float>(i) / kSteps - 1.0f),
                                  reach * (2.0f * static_cast<float>(j) / kSteps - 1.0f)};
                const Vec2 point = rect.center() + offset;
                const GameObject* taker = takerAt(point);
                if (taker == &object && shown.contains(point)) continue;
                std::ostringstream miss;
                miss << object.name() << " is " << rect.size().x << " x " << rect.size().y
                     << "; a thumb on its middle presses at offset (" << offset.x << ", " << offset.y << ") "
                     << (!shown.contains(point) ? "off the screen"
                         : taker                ? taker->name()
                                                : "nothing");
                return miss.str();
            }
        return {};
    }
};

struct ScreenCase {
    std::string screen;
    GameSetup setup;
    std::function<void(GameFixture&)> reach;
    std::vector<std::string> expected; // some of what it offers, so that the walk is known to be there
};

void showPauseButton(GameFixture& game) {
    // A front end that can pause shows it while there is a match to pause.
    game.scene().pause.button->setActive(true);
}

void showPauseScreen(GameFixture& game) { game.scene().pause.panel->setActive(true); }

void toTheMeter(GameFixture& game) {
    menustest::playAndWinAStage(game);
    menustest::press(game, "StageNoThanksButton");
    game.advanceSeconds(3.0);
}

GameSetup inTheShop(std::initializer_list<int> groups, size_t row, std::vector<int> owned) {
    GameSetup setup = flow_test::storedInts({{"NuDavaiDavaiVzlamivai", 1000}});
    shop_test::openGroups(setup, groups);
    for (const int item : owned)
        setup.ints.emplace_back(std::string(kWardrobe.at(row).unlockKey->key) + std::to_string(item), 1);
    return setup;
}

std::function<void(GameFixture&)> openTab(int tab) {
    return [tab](GameFixture& game) {
        shop_test::openShop(game);
        if (tab != 0) shop_test::openTab(game, tab);
        game.advanceFrames(2);
    };
}

// Each tab of the shop with every category open: with its first item alone owned (the covers, the
// purchase row), and complete (every tile, the advertisement's twin).
void addShopTabs(std::vector<ScreenCase>& cases) {
    std::vector<int> everyItem(kWardrobeItemCount);
    std::iota(everyItem.begin(), everyItem.end(), 0);
    for (size_t row = 0; row < kWardrobe.size(); ++row) {
        const WardrobeCategory& category = kWardrobe[row];
        const int tab = static_cast<int>(row);
        const std::string tabName = scene::indexed("ShopCategoryButtonBox", row);
        cases.push_back({std::string("shop ") + category.title + ", first item owned",
                         inTheShop({0, 1, 2, 3, 4}, row, {0}),
                         openTab(tab),
                         {tabName, scene::indexed(category.itemButtonsName, 0),
                          scene::indexed(category.lockCoversName, 1), category.randomUnlockButtonName,
                          category.adsButtonName, "ShopCloseButton", "ShopCategoryButtonBox[6]"}});
        cases.push_back({std::string("shop ") + category.title + ", complete",
                         inTheShop({0, 1, 2, 3, 4}, row, everyItem),
                         openTab(tab),
                         {scene::indexed(category.itemButtonsName, 8), category.adsTwinName}});
    }
}

std::vector<ScreenCase> screens() {
    using menustest::press;
    const auto nothing = [](GameFixture&) {};
    std::vector<ScreenCase> cases{
        {"consent notice",
         GameSetup::freshInstall(),
         nothing,
         {"AgreementPolicyButton", "AgreementButtonYes", "AgreementTickLabel", "AgreementButtonOk"}},
        {"consent notice ticked",
         GameSetup::freshInstall(),
         [](GameFixture& game) { press(game, "AgreementButtonYes"); },
         {"AgreementButtonNo", "AgreementTickLabel", "AgreementButtonOk"}},
        {"menu and team name",
         {},
         nothing,
         {"IFtext", "PlayButton", "ShopButton", "StatsButton", "SettingsButton"}},
        {"settings",
         {},
         menustest::openSettings,
         {"ZvukButtonOff", "VibrationButtonOff", "PrivacyButton", "SettingsCloseButton", "SettingsButton"}},
        {"settings switched off",
         {},
         [](GameFixture& game) {
             menustest::openSettings(game);
             press(game, "ZvukButtonOff");
             press(game, "VibrationButtonOff");
         },
         {"ZvukButtonOn", "VibrationButtonOn"}},
        {"privacy",
         {},
         [](GameFixture& game) {
             menustest::openSettings(game);
             press(game, "PrivacyButton");
             // as the browser shows it, with the problem report
             game.scene().reportProblem->gameObject().setActive(true);
         },
         {"PrivacyPolicyButton", "ReportProblemButton", "AgreementNoOkButton", "PPpanelCloseButton"}},
        {"shop after a roulette",
         inTheShop({}, kSkinRow, {0}),
         [](GameFixture& game) {
             shop_test::openShop(game);
             press(game, "RandomUnlockButtonSkin1");
             game.advanceSeconds(4.0);
         },
         {"SkinButtonBox1[0]", "RandomUnlockButtonSkin1"}},
        {"shop shorts with the meter",
         inTheShop({0}, kShortsRow, {0}),
         openTab(1),
         {"SkinButtonBox2[0]", "RandomUnlockButtonSkin2", "ShopAdsSkinButtonz2"}},
        {"statistics",
         menustest::withHistory(),
         [](GameFixture& game) { press(game, "StatsButton"); },
         {"PtPanelContent", "StatsCloseButton"}},
        {"match",
         {},
         [](GameFixture& game) {
             press(game, "PlayButton");
             showPauseButton(game);
         },
         {"PauseButton"}},
        {"pause",
         {},
         [](GameFixture& game) {
             press(game, "PlayButton");
             showPauseScreen(game);
         },
         {"PauseResumeButton", "PauseSettingsButton"}},
        {"match won",
         {},
         [](GameFixture& game) {
             press(game, "PlayButton");
             menustest::winTheMatch(game);
         },
         {"NextGameButton"}},
        {"match lost", {}, menustest::playAndLoseAMatch, {"NextGameButtonLoose", "ReplayAdsButton"}},
        {"stage won", {}, menustest::playAndWinAStage, {"StageNoThanksButton", "GetCoinsAdsButton"}},
        {"coins for the stage",
         {},
         [](GameFixture& game) {
             menustest::playAndWinAStage(game);
             press(game, "GetCoinsAdsButton");
         },
         {"CoinsRewardContinueButton"}},
        {"final won",
         flow_test::storedInts(
             {{"Lvl", 4}, {"OlympicGamesInt", 4}, {"YearInt", 2020}, {"LoosePodryadInt", 1}}),
         [](GameFixture& game) { flow_test::playMatches(game, "WWW"); },
         {"FinalNoThanksButton", "FinalGetCoinsAdsButton"}},
        {"stage lost", {}, menustest::playAndLoseAStage, {"NextLvlButton", "ReplayAdsButtonFull"}},
        {"win-progress meter", {}, toTheMeter, {"BoostAdsButton", "UnlockNoThanksButton"}},
    };
    addShopTabs(cases);
    return cases;
}

TEST(ThumbSize, EveryWidgetAPlayerPressesOnEveryScreenTakesAThumb) {
    const Vec2 screenSizes[] = {platform::Canvas::kReferenceSize, {1170.0f, 2532.0f}};
    std::set<std::string> walked, everything;
    for (ScreenCase& screen : screens()) {
        SCOPED_TRACE(screen.screen);
        GameFixture game(screen.setup);
        for (const auto& object : game.world().objects())
            if (object->getComponent<platform::Widget>() && pressedByPlayers(*object))
                everything.insert(object->name());
        game.advanceFrames(2);
        screen.reach(game);
        for (const Vec2 size : screenSizes) {
            SCOPED_TRACE(testing::Message() << "screen " << size.x << " x " << size.y);
            game.world().pointer().setScreenSize(size);
            const Presses presses{game};
            std::set<std::string> offered;
            for (const GameObject* object : presses.pressable()) {
                offered.insert(object->name());
                EXPECT_EQ(presses.thumbMiss(*object), "");
            }
            for (const std::string& name : screen.expected)
                EXPECT_TRUE(offered.count(name)) << name << " is not offered";
            walked.insert(offered.begin(), offered.end());
        }
    }
    // The walk leaves out no widget a player presses: a new screen's buttons are checked once it is walked.
    // The covers of each category's first item never show: that item is owned from the start.
    std::set<std::string> unwalked;
    std::set_difference(everything.begin(), everything.end(), walked.begin(), walked.end(),
                        std::inserter(unwalked, unwalked.end()));
    std::set<std::string> neverShown;
    for (const WardrobeCategory& category : kWardrobe)
        neverShown.insert(scene::indexed(category.lockCoversName, 0));
    EXPECT_EQ(unwalked, neverShown);
}

} // namespace
