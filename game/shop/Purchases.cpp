// Buying items: the player pays the category's price and one of its locked items is drawn at random,
// shown as a slowing roulette over the lock covers unless only one item is left.

#include <algorithm>
#include <array>

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/menus/Example.h"
#include "game/shop/ShopSupport.h"
#include "game/shop/WardrobeCategories.h"
#include "platform/random/Random.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"

namespace {

// The roulette slows down toward its end: 3.25 s in all.
constexpr std::array<float, 11> kRouletteWaits = {0.2f, 0.2f,  0.2f, 0.2f,  0.2f, 0.25f,
                                                  0.3f, 0.35f, 0.4f, 0.45f, 0.5f};

int unlockedCount(const GameController& gc, const WardrobeCategory& category) {
    const auto& flags = gc.*category.unlockFlags;
    return static_cast<int>(std::count_if(flags.begin(), flags.end(), shop::isOwned));
}

bool hasLockedItemOtherThan(const GameController& gc, const WardrobeCategory& category, int index) {
    const auto& flags = gc.*category.unlockFlags;
    for (int k = 0; k < kWardrobeItemCount; ++k)
        if (k != index && !shop::isOwned(flags[static_cast<size_t>(k)])) return true;
    return false;
}

// Shows the item, drops its lock cover and marks it owned.
void unlockItem(GameController& gc, const WardrobeCategory& category, int item) {
    const auto k = static_cast<size_t>(item);
    shop::setShown((gc.*category.itemButtons)[k], true);
    shop::setShown((gc.*category.lockCovers)[k], false);
    (gc.*category.unlockFlags)[k] = 1;
}

void storeUnlock(GameController& gc, const WardrobeCategory& category, int item) {
    shop::store(gc).setInt(stored::key(*category.unlockKey, item), 1);
    shop::store(gc).flush();
    gc.world().services().audio->play(platform::SoundEffect::Purchase);
}

void draw(GameController& gc, const WardrobeCategory& category) {
    gc.VibrSc->SelectionVibration();
    const auto& covers = gc.*category.lockCovers;
    for (platform::Button* cover : covers)
        cover->setInteractable(true);

    int& last = gc.*category.lastDraw;
    const auto& flags = gc.*category.unlockFlags;
    // A draw must land on a locked item other than the last one drawn; when the last one drawn is the
    // only locked item left (a store edited by hand), it is taken rather than drawing for ever.
    if (!hasLockedItemOtherThan(gc, category, last)) {
        if (!shop::isOwned(flags.at(static_cast<size_t>(last))))
            covers[static_cast<size_t>(last)]->setInteractable(false);
        return;
    }
    platform::Random& random = gc.world().random();
    int r = 0;
    for (;;) {
        r = random.range(0, kWardrobeItemCount);
        if (r == last) continue;
        last = r;
        if (!shop::isOwned(flags[static_cast<size_t>(r)])) break;
    }
    covers[static_cast<size_t>(r)]->setInteractable(false);
    last = r;
}

// The end of a roulette: the last item drawn is granted and the price goes up.
void grantRouletteItem(GameController& gc, const WardrobeCategory& category) {
    gc.VibrSc->SelectionVibration();
    const int item = gc.*category.lastDraw;
    unlockItem(gc, category, item);
    int& cost = gc.*category.cost;
    cost = shop::priceWithOwned(gc.economy, unlockedCount(gc, category));
    (gc.*category.costText)->setText(shop::priceText(cost));
    gc.CostsColorChange();
    storeUnlock(gc, category, item);
    gc.MainRandomazerBlocker->setActive(false);
}

platform::Routine roulette(GameController& gc, const WardrobeCategory& category) {
    for (const float wait : kRouletteWaits) {
        (gc.*category.draw)();
        co_await platform::Wait{wait};
    }
    grantRouletteItem(gc, category);
}

// The last locked item needs no roulette; the category is complete afterwards.
void grantLastItem(GameController& gc, const WardrobeCategory& category) {
    (gc.*category.draw)();
    const int item = gc.*category.lastDraw;
    unlockItem(gc, category, item);
    storeUnlock(gc, category, item);
    gc.MainRandomazerBlocker->setActive(false);

    shop::setShown(gc.*category.randomUnlockButton, false);
    shop::setShown(gc.*category.adsButton, false);
    shop::setShown(gc.*category.adsTwin, true);
    if (category.isGarment())
        gc.RectButtonsUnlockBox.at(static_cast<size_t>(category.group))
            ->setLocalCenter(kButtonRowWithoutMeter);
    gc.VibrSc->HeavyVibration();
}

void purchase(GameController& gc, const WardrobeCategory& category) {
    // A complete category has nothing left to sell; its button is hidden, so this only guards the coins.
    if (unlockedCount(gc, category) >= kWardrobeItemCount) return;

    const int cost = gc.*category.cost;
    if (gc.NuDavaiDavaiVzlamivai < cost) {
        gc.VibrSc->MediumVibration();
        // The press is answered where the player looks for the reason: the price the coins do not reach.
        if (auto* price = (gc.*category.costText)->gameObject().getComponent<platform::Widget>())
            price->refuse();
        return;
    }
    gc.NuDavaiDavaiVzlamivai -= cost;
    gc.MoneyText->setText(shop::coinsAfterPurchaseText(gc.NuDavaiDavaiVzlamivai));
    shop::store(gc).setInt(stored::NuDavaiDavaiVzlamivai.key, gc.NuDavaiDavaiVzlamivai);
    gc.MainRandomazerBlocker->setActive(true);

    if (unlockedCount(gc, category) != kWardrobeItemCount - 1) {
        gc.startRoutine(category.roulette);
        return;
    }
    grantLastItem(gc, category);
}

} // namespace

void GameController::SkinUnlocker() { purchase(*this, kWardrobe[kSkinRow]); }
void GameController::ShortsUnlocker() { purchase(*this, kWardrobe[kShortsRow]); }
void GameController::ShirtsUnlocker() { purchase(*this, kWardrobe[kShirtRow]); }
void GameController::ShooseUnlocker() { purchase(*this, kWardrobe[kShoesRow]); }
void GameController::HatsUnlocker() { purchase(*this, kWardrobe[kHatRow]); }
void GameController::GlovesUnlocker() { purchase(*this, kWardrobe[kGlovesRow]); }

void GameController::RandomazerSkin() { draw(*this, kWardrobe[kSkinRow]); }
void GameController::RandomazerShorts() { draw(*this, kWardrobe[kShortsRow]); }
void GameController::RandomazerShirt() { draw(*this, kWardrobe[kShirtRow]); }
void GameController::RandomazerShoose() { draw(*this, kWardrobe[kShoesRow]); }
void GameController::RandomazerHat() { draw(*this, kWardrobe[kHatRow]); }
void GameController::RandomazerGloves() { draw(*this, kWardrobe[kGlovesRow]); }

platform::Routine GameController::SkinUnlockerIE() { return roulette(*this, kWardrobe[kSkinRow]); }
platform::Routine GameController::ShortsUnlockerIE() { return roulette(*this, kWardrobe[kShortsRow]); }
platform::Routine GameController::ShirtnUnlockerIE() { return roulette(*this, kWardrobe[kShirtRow]); }
platform::Routine GameController::ShooseUnlockerIE() { return roulette(*this, kWardrobe[kShoesRow]); }
platform::Routine GameController::HatUnlockerIE() { return roulette(*this, kWardrobe[kHatRow]); }
platform::Routine GameController::GlovesUnlockerIE() { return roulette(*this, kWardrobe[kGlovesRow]); }

void GameController::CostsColorChange() {
    for (const WardrobeCategory& category : kWardrobe) {
        const bool affordable = NuDavaiDavaiVzlamivai >= this->*category.cost;
        (this->*category.costText)->setColor(affordable ? ColorWhite->color() : ColorRed->color());
    }
}

const platform::Button* GameController::LitRouletteCover() const {
    for (const WardrobeCategory& category : kWardrobe)
        for (const platform::Button* cover : this->*category.lockCovers)
            if (!cover->interactable() && cover->gameObject().activeInHierarchy()) return cover;
    return nullptr;
}

bool GameController::PurchaseInProgress() const {
    return std::any_of(kWardrobe.begin(), kWardrobe.end(), [this](const WardrobeCategory& category) {
        return isRoutineRunning(category.roulette);
    });
}

void GameController::FlushForQuit() {
    // A running roulette already holds a locked item as its latest draw: grant that one now.
    for (const WardrobeCategory& category : kWardrobe) {
        if (!isRoutineRunning(category.roulette)) continue;
        stopRoutine(category.roulette);
        grantRouletteItem(*this, category);
    }
    shop::store(*this).flush();
}

void GameController::FlushForFocusLoss() {
    if (!PurchaseInProgress()) shop::store(*this).flush();
}
