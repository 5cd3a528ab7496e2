#pragma once
// Small pieces the wardrobe and shop files share: showing widgets, the store, the displayed texts.

#include <string>

#include "game/core/GameController.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace shop {

// The camera looks at the showroom from here while the shop or the statistics are open; the scene stands
// the preview characters on that line of sight.
inline constexpr platform::Vec3 kShowroomCamera{12.8f, -57.3f, 15.6f};
inline constexpr platform::Vec3 kShowroomCentre{-14.7f, -7.7f, 18.5f};

inline platform::KeyValueStore& store(const GameController& gc) { return gc.world().store(); }

// Shows or hides the object a widget lives on (a hidden button can be neither seen nor pressed).
inline void setShown(const platform::Component* widget, bool shown) { widget->gameObject().setActive(shown); }

// A price reads as the number followed by "$" with no space.
inline std::string priceText(int price) { return std::to_string(price) + "$"; }

// The coin display after a purchase: the number, a space and "$".
inline std::string coinsAfterPurchaseText(int coins) { return std::to_string(coins) + " $"; }

} // namespace shop
