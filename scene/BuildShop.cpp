// The shop screen: a row of tabs and one panel per wardrobe category. A panel holds the nine item buttons,
// each under its lock cover, and a row with the random-unlock button (showing the price) and the
// advertising button and its twin; a garment panel also shows its copy of the win-progress meter.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"

namespace scene {

namespace {

using platform::Button;
using platform::Text;

constexpr size_t kCategoryCount = kWardrobe.size();
constexpr size_t kItemCount = kWardrobeItemCount;
// One tab more than categories: it appears once the last garment category opens, as the collection's badge.
constexpr size_t kTabCount = kCategoryCount + 1;
// Where the button row of a garment panel rests while its meter still needs the room above it.
constexpr platform::Vec2 kRowWithMeter{0.0f, 140.0f};

// The items lie in two rows of five and four between the tabs and the preview characters, so that the
// showroom below them stays in view while the player picks.
constexpr size_t kItemsInFirstRow = 5;
constexpr platform::Vec2 kItemSize{190, 180};
constexpr float kItemPitch = 210.0f;

platform::Vec2 itemPlace(size_t item) {
    const bool first = item < kItemsInFirstRow;
    const size_t column = first ? item : item - kItemsInFirstRow;
    const size_t inRow = first ? kItemsInFirstRow : kItemCount - kItemsInFirstRow;
    const float left = -0.5f * kItemPitch * static_cast<float>(inRow - 1);
    return {left + kItemPitch * static_cast<float>(column), first ? -535.0f : -335.0f};
}

// The tabs are squares a thumb presses, in a row under the title and the close button; like them they keep
// to the top edge on a tall screen.
constexpr platform::Vec2 kTabSize{kThumbSide, kThumbSide};
constexpr float kTabY = -723.0f;
float tabX(size_t tab) { return -450.0f + 150.0f * static_cast<float>(tab); }
Box tabBox(size_t tab) { return {{tabX(tab), kTabY}, kTabSize, platform::Anchor::Top}; }

// The garment an item tile of a wardrobe row shows; the skins' tiles are their colour alone.
platform::GarmentPicture garmentPictureOf(size_t row) {
    using platform::GarmentPicture;
    switch (row) {
    case kShortsRow:
        return GarmentPicture::Shorts;
    case kShirtRow:
        return GarmentPicture::Shirt;
    case kShoesRow:
        return GarmentPicture::Shoes;
    case kHatRow:
        return GarmentPicture::Hat;
    case kGlovesRow:
        return GarmentPicture::Gloves;
    default:
        return GarmentPicture::None;
    }
}

void setRole(platform::GameObject& object, platform::WidgetRole role) {
    object.getComponent<platform::Widget>()->setRole(role);
}

void buildItems(BuildContext& context, const WardrobeCategory& category, size_t index,
                platform::GameObject& panel) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    const auto* lock = context.assets.picture("lock");
    for (size_t item = 0; item < kItemCount; ++item) {
        const platform::Vec2 at = itemPlace(item);
        const bool garment = index > 0;
        const platform::Color swatch =
            garment ? context.data.garmentColours.at(item).first : context.data.teamColours.at(item).body;
        const std::string caption = garment && item == 0 ? "NONE" : "";
        Button& button =
            makeButton(world, indexed(category.itemButtonsName, item), &panel, {at, kItemSize}, caption,
                       [&game, change = category.change, item] { (game.*change)(static_cast<int>(item)); },
                       {swatch, 48});
        button.gameObject().setActive(false); // locked until owned
        setRole(button.gameObject(), platform::WidgetRole::ShopItem);
        // Item 0 of a garment is wearing none: its tile says so in words.
        if (item > 0)
            button.gameObject().getComponent<platform::Widget>()->setGarment(garmentPictureOf(index));
        (game.*category.itemButtons).push_back(&button);
        // The cover lies over the item while it is locked; a roulette highlights one by making it
        // unpressable.
        Button& cover = makeButton(world, indexed(category.lockCoversName, item), &panel, {at, kItemSize},
                                   "?", {}, {kButtonGrey, 96, lock});
        setRole(cover.gameObject(), platform::WidgetRole::LockCover);
        (game.*category.lockCovers).push_back(&cover);
    }
}

void buildButtonRow(BuildContext& context, const WardrobeCategory& category, platform::GameObject& row) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    Button& random =
        makeButton(world, category.randomUnlockButtonName, &row, {{-255, 0}, {500, 140}}, "",
                   [&game, purchase = category.purchase] { (game.*purchase)(); }, {kButtonGreen});
    makeText(world, "Caption", &random.gameObject(), {{0, -30}, {500, 60}}, "UNLOCK RANDOM", 42);
    // The price turns red when it cannot be paid; on a dark pill it reads in either colour.
    makeImage(world, "PriceBack", &random.gameObject(), {{0, 32}, {230, 58}}, nullptr, kPriceBack);
    game.*category.costText =
        &makeText(world, category.costTextName, &random.gameObject(), {{0, 32}, {500, 60}},
                  shop::priceText(context.data.economy.firstPrice), 50, kWhite);
    const std::string reward = "+" + std::to_string(context.data.economy.advertisementReward) + " $ (AD)";
    Button& ads = makeButton(world, category.adsButtonName, &row, {{255, 0}, {500, 140}}, reward,
                             [&game] { game.AdsForGetCoinsShop(); }, {kButtonGold, 48});
    Button& twin = makeButton(world, category.adsTwinName, &row, {{255, 0}, {500, 140}}, reward,
                              [&game] { game.AdsForGetCoinsShop(); }, {kButtonGold, 48});
    // Shown once the category has something owned (the load, a purchase, the meter); the twin once it is
    // complete.
    for (Button* button : {&random, &ads, &twin})
        button->gameObject().setActive(false);
    game.*category.randomUnlockButton = &random;
    game.*category.adsButton = &ads;
    game.*category.adsTwin = &twin;
}

void buildCategoryPanel(BuildContext& context, size_t index, platform::GameObject& shop) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    const WardrobeCategory& category = kWardrobe.at(index);
    platform::GameObject& panel =
        makeWidget(world, indexed("ShopCategoryPanelBox", index), &shop, kFullScreen);
    panel.setActive(index == 0);
    setRole(panel, platform::WidgetRole::ShopPage);
    game.ShopCategoryPanelBox.push_back(&panel);
    buildItems(context, category, index, panel);
    platform::GameObject& footer = makeWidget(world, "Footer", &panel, {{0, 560}, {1040, 420}});
    if (index == 0) {
        buildButtonRow(context, category,
                       makeWidget(world, "SkinButtonsRow", &footer, {kButtonRowWithoutMeter, {1040, 150}}));
        return;
    }
    const size_t group = index - 1;
    platform::GameObject& row =
        makeWidget(world, indexed("RectButtonsUnlockBox", group), &footer, {kRowWithMeter, {1040, 150}});
    game.RectButtonsUnlockBox.push_back(row.getComponent<platform::Widget>());
    buildButtonRow(context, category, row);
    platform::Slider& meter =
        makeSlider(world, indexed("UnlockSliderShop", group), &footer, {{-90, -110}, {760, 50}});
    game.UnlockSliderShop.push_back(&meter);
    // The percent belongs to its meter: it hides with it once the category is open.
    game.SliderValueTextShop.push_back(&makeText(world, indexed("SliderValueTextShop", group),
                                                 &meter.gameObject(), {{490, 0}, {200, 60}}, "0 %", 48));
    game.WinMoreText.push_back(
        &makeText(world, indexed("WinMoreText", group), &footer, {{0, -40}, {1000, 60}},
                  "WIN STAGES TO UNLOCK " + std::string(category.title), 40, kButtonGold));
}

void buildTabs(BuildContext& context, platform::GameObject& shop) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    for (size_t tab = 0; tab < kTabCount; ++tab) {
        const bool category = tab < kCategoryCount;
        std::function<void()> select;
        if (category) select = [&game, tab] { game.ShopCategoryChangeVoid(static_cast<int>(tab)); };
        Button& button =
            makeButton(world, indexed("ShopCategoryButtonBox", tab), &shop, tabBox(tab),
                       category ? kWardrobe.at(tab).title : "ALL", std::move(select), {kButtonBlue, 28});
        // The skin tab is selected; skin and the first garment are reachable from the start, the others
        // appear as the meter opens the categories before them.
        button.setInteractable(category && tab != 0);
        setRole(button.gameObject(), platform::WidgetRole::ShopTab);
        button.gameObject().setActive(tab <= 1);
        game.ShopCategoryButtonBox.push_back(&button);
    }
    for (size_t tab = 0; tab < kCategoryCount; ++tab) {
        platform::GameObject& marker =
            makeImage(world, indexed("Kostili", tab), &shop,
                      {{tabX(tab), kTabY + kTabSize.y * 0.5f + 8.0f}, {120, 12}, platform::Anchor::Top},
                      nullptr, kButtonGold)
                .gameObject();
        marker.setActive(tab == 0);
        game.Kostili.push_back(&marker);
    }
    // A lock drawn in the place of each tab that is not there yet (tab j + 1 for cover j).
    for (size_t cover = 0; cover < kCategoryCount; ++cover) {
        platform::GameObject& lock = makeImage(world, indexed("CategoryButtonblocker", cover), &shop,
                                               tabBox(cover + 1), context.assets.picture("lock"), kButtonGrey)
                                         .gameObject();
        lock.setActive(cover != 0);
        game.CategoryButtonblocker.push_back(&lock);
    }
}

} // namespace

void buildShop(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& shop =
        makePanel(world, "ShopPanel", &screens, kFullScreen, context.assets.picture("shop"));
    makeText(world, "ShopTitle", &shop, {{-300, -875}, {400, 110}, platform::Anchor::Top}, "SHOP", 80,
             kButtonGold);
    makeButton(world, "ShopCloseButton", &shop, {{380, -875}, {240, kThumbSide}, platform::Anchor::Top},
               "CLOSE", [&game] { game.ShopClose(); }, {kButtonGrey, 48});
    buildTabs(context, shop);
    for (size_t index = 0; index < kCategoryCount; ++index)
        buildCategoryPanel(context, index, shop);
}

} // namespace scene
