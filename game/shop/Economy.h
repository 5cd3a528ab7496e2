#pragma once
// The coin economy's numbers: what a won stage and an advertisement pay, what the shop asks, and how many
// won stages open a garment category. The scene reads them from data/economy.json; the defaults are the
// rules' values.

namespace shop {

struct Economy {
    int stagePay = 50;             // coins a won stage pays
    int firstPrice = 150;          // a category's price while it holds at most one item
    int priceStep = 100;           // each further item owned raises it by this
    int wonStagesPerCategory = 10; // won stages (and boosts) that open the next garment category
    int advertisementReward = 100; // coins a watched advertisement pays
};

// The price of a category's next item when `owned` of its items are owned: the first price up to one item,
// then one step more for each further item (50 + 100 for each item owned, never below 150).
inline int priceWithOwned(const Economy& economy, int owned) {
    return economy.firstPrice + economy.priceStep * (owned > 1 ? owned - 1 : 0);
}

// The meter's step, in percent, as the meter screen shows it.
inline int meterStepPercent(const Economy& economy) { return 100 / economy.wonStagesPerCategory; }

} // namespace shop
