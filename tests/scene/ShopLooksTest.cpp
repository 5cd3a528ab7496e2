// The shop's widgets say what they are, so that the front ends draw the open tab, the worn item, a lit lock
// cover and the garment on a tile from that alone: every tab, page, item tile and cover carries its role,
// and each garment row's tiles carry that garment's picture (item 0, wearing none, has words instead).

#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/shop/WardrobeCategories.h"
#include "game/support/GameFixture.h"
#include "platform/ui/Ui.h"
#include "scene/SceneFactory.h"

namespace {

using platform::GarmentPicture;
using platform::WidgetRole;

const platform::Widget& widgetNamed(GameFixture& game, const std::string& name) {
    const platform::GameObject* object = game.world().find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object->getComponent<platform::Widget>();
}

TEST(ShopLooks, EveryShopWidgetCarriesItsRoleAndEveryGarmentTileItsPicture) {
    GameFixture game;
    const GarmentPicture pictures[] = {GarmentPicture::None,  GarmentPicture::Shorts, GarmentPicture::Shirt,
                                       GarmentPicture::Shoes, GarmentPicture::Hat,    GarmentPicture::Gloves};
    static_assert(std::size(pictures) == kWardrobe.size());
    for (size_t row = 0; row < kWardrobe.size(); ++row) {
        SCOPED_TRACE(kWardrobe[row].title);
        EXPECT_EQ(widgetNamed(game, scene::indexed("ShopCategoryButtonBox", row)).role(),
                  WidgetRole::ShopTab);
        EXPECT_EQ(widgetNamed(game, scene::indexed("ShopCategoryPanelBox", row)).role(),
                  WidgetRole::ShopPage);
        for (size_t item = 0; item < kWardrobeItemCount; ++item) {
            const platform::Widget& tile =
                widgetNamed(game, scene::indexed(kWardrobe[row].itemButtonsName, item));
            EXPECT_EQ(tile.role(), WidgetRole::ShopItem) << item;
            EXPECT_EQ(tile.garment(), item == 0 ? GarmentPicture::None : pictures[row]) << item;
            EXPECT_EQ(widgetNamed(game, scene::indexed(kWardrobe[row].lockCoversName, item)).role(),
                      WidgetRole::LockCover)
                << item;
        }
    }
    // The seventh tab, the collection's badge, is a tab too: never pressable, it always looks chosen.
    EXPECT_EQ(widgetNamed(game, scene::indexed("ShopCategoryButtonBox", kWardrobe.size())).role(),
              WidgetRole::ShopTab);
    // Nothing else is drawn as a shop widget: a cover's look stays with the shop's covers.
    EXPECT_EQ(widgetNamed(game, "CategoryButtonblocker[1]").role(), WidgetRole::Plain);
    EXPECT_EQ(widgetNamed(game, "PlayButton").role(), WidgetRole::Plain);
}

TEST(ShopLooks, ACopiedWidgetKeepsItsRoleAndPicture) {
    GameFixture game;
    const platform::GameObject& tile =
        *game.world().find(scene::indexed(kWardrobe[kHatRow].itemButtonsName, 3));
    const platform::GameObject& copy = game.world().instantiate(tile, nullptr);
    EXPECT_EQ(copy.getComponent<platform::Widget>()->role(), WidgetRole::ShopItem);
    EXPECT_EQ(copy.getComponent<platform::Widget>()->garment(), GarmentPicture::Hat);
}

} // namespace
