// The tournament history list built at start-up.

#include "game/support/FlowSteps.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Ui.h"

namespace flow_test {
namespace {

// Reads a history row by child position: child 0 is the name, child 1 the badge, and the badge's
// own child 0 the placing number. It does not own the row, and changing the order of the children
// in the template breaks these lookups.
struct Row {
    platform::GameObject* row;
    std::string name() const {
        return row->transform().child(0)->gameObject().getComponent<platform::Text>()->text();
    }
    platform::GameObject& badge() const { return row->transform().child(1)->gameObject(); }
    const platform::Picture* badgePicture() const {
        return badge().getComponent<platform::Image>()->picture();
    }
    platform::Vec2 badgeSize() const { return badge().getComponent<platform::Widget>()->size(); }
    platform::GameObject& number() const { return badge().transform().child(0)->gameObject(); }
    const platform::Picture* background() const { return row->getComponent<platform::Image>()->picture(); }
};

// Index 0 is the top row, which is the newest tournament, so indices run against the saved
// numbering.
Row rowAt(GameController& g, int index) { return {&g.PtPanelContent->child(index)->gameObject()}; }

// The three placings cover the cases of the dressing: 1 gets its own badge and a gold background,
// 3 its own badge alone, and 16 the template's badge with the number written on it.
TEST(History, RowsAreNewestOnTopAndDressedByPlacing) {
    GameSetup setup;
    setup.ints.insert(setup.ints.end(),
                      {{"TournamentInt", 3}, {"PTplace1", 1}, {"PTplace2", 16}, {"PTplace3", 3}});
    setup.texts = {{"PTname1", "FIRST CUP"}, {"PTname2", "SECOND CUP"}, {"PTname3", "THIRD CUP"}};
    GameFixture game(setup);
    GameController& g = gc(game);
    const Row templateRow{g.PTpanelPrefab};

    ASSERT_EQ(g.PtPanelContent->childCount(), 3);
    EXPECT_FALSE(g.NoStatsText->activeSelf());
    // The counter stops at the first entry it did not find: 4 after three rows, 2 when entry 2 is
    // missing, 1 when there is none.
    EXPECT_EQ(g.PTloadInt, 4);

    const Row third = rowAt(g, 0), second = rowAt(g, 1), first = rowAt(g, 2);
    EXPECT_EQ(third.name(), "THIRD CUP");
    EXPECT_EQ(third.badgePicture(), g.st3Place);
    EXPECT_EQ(third.badgeSize(), platform::Vec2(198.0f, 198.0f));
    EXPECT_EQ(third.background(), templateRow.background());
    EXPECT_FALSE(third.number().activeSelf());

    EXPECT_EQ(second.name(), "SECOND CUP");
    EXPECT_TRUE(second.number().activeSelf());
    EXPECT_EQ(second.number().getComponent<platform::Text>()->text(), "16");
    EXPECT_EQ(second.badgePicture(), templateRow.badgePicture())
        << "other placings keep the template's badge";
    EXPECT_EQ(second.badgeSize(), templateRow.badgeSize());

    EXPECT_EQ(first.name(), "FIRST CUP");
    EXPECT_EQ(first.background(), g.GoldPanel);
    EXPECT_EQ(first.badgePicture(), g.st1Place);
    EXPECT_EQ(first.badgeSize(), platform::Vec2(198.0f, 198.0f));

    // A row can be active in the hierarchy only if the list around it is, so the first check
    // accepts a closed list; the second then requires the row's own switch to be on.
    EXPECT_TRUE(first.row->activeInHierarchy() || !g.PtPanelContent->gameObject().activeInHierarchy());
    EXPECT_TRUE(first.row->activeSelf());
}

// Entry 3 is fully saved and the tournament count says 3, yet loading stops at the missing entry
// 2, so just the oldest row appears.
TEST(History, AGapEndsTheHistory) {
    GameSetup setup;
    setup.ints.insert(setup.ints.end(), {{"TournamentInt", 3}, {"PTplace1", 2}, {"PTplace3", 1}});
    setup.texts = {{"PTname1", "FIRST CUP"}, {"PTname3", "THIRD CUP"}};
    GameFixture game(setup);
    GameController& g = gc(game);
    ASSERT_EQ(g.PtPanelContent->childCount(), 1);
    EXPECT_EQ(rowAt(g, 0).name(), "FIRST CUP");
    EXPECT_EQ(rowAt(g, 0).badgePicture(), g.st2Place);
    EXPECT_EQ(g.PTloadInt, 2);
}

// An entry saved under number 2 is not reached without number 1, so the list counts as empty.
TEST(History, NoFirstEntryMeansNoRowsAndTheNoticeStays) {
    GameSetup setup;
    setup.texts = {{"PTname2", "SECOND CUP"}};
    GameFixture game(setup);
    EXPECT_EQ(gc(game).PtPanelContent->childCount(), 0);
    EXPECT_TRUE(gc(game).NoStatsText->activeSelf());
    EXPECT_EQ(gc(game).PTloadInt, 1);
}

} // namespace
} // namespace flow_test
