// The tournament history list: one row per finished tournament, newest on top, dressed by its placing.

#include <algorithm>

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

constexpr platform::Vec2 kBadgeSize{198.0f, 198.0f};

platform::GameObject& childObject(platform::GameObject& object, int index) {
    return object.transform().child(index)->gameObject();
}

// A row for history entry `n`, under the list's last row.
void addHistoryRow(GameController& game, int n) {
    platform::World& world = game.world();
    platform::KeyValueStore& store = world.store();
    platform::GameObject& row = world.instantiate(*game.PTpanelPrefab, &game.PtPanelContent->gameObject());
    row.setActive(true);
    childObject(row, 0).getComponent<platform::Text>()->setText(
        store.getString(stored::key(stored::PTname, n)));

    const int place =
        stored::readInt(store, *world.services().log, stored::PTplace, stored::key(stored::PTplace, n));
    platform::GameObject& badge = childObject(row, 1);
    const platform::Picture* badgePicture = nullptr;
    if (place == 1) {
        row.getComponent<platform::Image>()->setPicture(game.GoldPanel);
        badgePicture = game.st1Place;
    } else if (place == 2) {
        badgePicture = game.st2Place;
    } else if (place == 3) {
        badgePicture = game.st3Place;
    }
    if (badgePicture) {
        badge.getComponent<platform::Image>()->setPicture(badgePicture);
        badge.getComponent<platform::Widget>()->setSize(kBadgeSize);
    } else {
        platform::GameObject& number = childObject(badge, 0);
        number.setActive(true);
        number.getComponent<platform::Text>()->setText(std::to_string(place));
    }
}

bool hasEntry(const platform::KeyValueStore& store, int n) {
    return store.kindOf(stored::key(stored::PTname, n)) == platform::StoredKind::Text;
}

} // namespace

void GameController::AppendHistoryRows() {
    const platform::KeyValueStore& store = world().store();
    NoStatsText->setActive(false);
    int newest = PTloadInt - 1;
    while (hasEntry(store, newest + 1))
        ++newest;
    // Rows already in the list are followed by every newer entry; a list that has none yet starts with the
    // newest few.
    const int firstRow = PTloadInt == 1 ? std::max(1, newest - kHistoryRowsAtOnce + 1) : PTloadInt;
    if (PTloadInt == 1) PTolderInt = firstRow - 1;
    for (int n = firstRow; n <= newest; ++n)
        addHistoryRow(*this, n);
    PTloadInt = newest + 1;
    // The newest entry on top: each new row goes before every row already there, moved all at once so that
    // a long history loads in time linear in its length.
    PtPanelContent->setLastChildrenAsFirstSiblings(newest + 1 - firstRow);
}

void GameController::AppendOlderHistoryRows() {
    const platform::KeyValueStore& store = world().store();
    for (int made = 0; made < kHistoryRowsAtOnce && PTolderInt > 0 && hasEntry(store, PTolderInt); ++made)
        addHistoryRow(*this, PTolderInt--);
}
