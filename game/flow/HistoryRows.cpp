// The tournament history list: one row per finished tournament, newest on top, dressed by its placing.

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr platform::Vec2 kBadgeSize{198.0f, 198.0f};

platform::GameObject& childObject(platform::GameObject& object, int index) {
    return object.transform().child(index)->gameObject();
}

} // namespace

void GameController::AppendHistoryRows() {
    platform::KeyValueStore& store = world().store();
    NoStatsText->setActive(false);
    const int firstNew = PTloadInt;
    while (store.kindOf(stored::key(stored::PTname, PTloadInt)) == platform::StoredKind::Text) {
        platform::GameObject& row = world().instantiate(*PTpanelPrefab, &PtPanelContent->gameObject());
        row.setActive(true);
        childObject(row, 0).getComponent<platform::Text>()->setText(
            store.getString(stored::key(stored::PTname, PTloadInt)));

        const int place = stored::readInt(store, *world().services().log, stored::PTplace,
                                          stored::key(stored::PTplace, PTloadInt));
        platform::GameObject& badge = childObject(row, 1);
        const platform::Picture* badgePicture = nullptr;
        if (place == 1) {
            row.getComponent<platform::Image>()->setPicture(GoldPanel);
            badgePicture = st1Place;
        } else if (place == 2) {
            badgePicture = st2Place;
        } else if (place == 3) {
            badgePicture = st3Place;
        }
        if (badgePicture) {
            badge.getComponent<platform::Image>()->setPicture(badgePicture);
            badge.getComponent<platform::Widget>()->setSize(kBadgeSize);
        } else {
            platform::GameObject& number = childObject(badge, 0);
            number.setActive(true);
            number.getComponent<platform::Text>()->setText(std::to_string(place));
        }
        ++PTloadInt;
    }
    // The newest entry on top: each new row goes before every row already there, moved all at once so that
    // a long history loads in time linear in its length.
    PtPanelContent->setLastChildrenAsFirstSiblings(PTloadInt - firstNew);
}
