// The built scene plays as a person plays it: through the consent notice and the menu screens, and a
// throw aimed by dragging over the court.

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "game/support/GameFixture.h"
#include "platform/input/Pointer.h"
#include "platform/render/Render.h"

namespace {

using platform::Vec3;

// Plays the built scene through the fixture: a test presses a button or a point over the court,
// lets frames or seconds pass, and then reads the screen, the texts or the state of the
// characters. Input and checks are kept apart by at least one frame, so that the game can act on
// what was pressed. Tests of the match go through startMatch first, which leads from the menu to
// the moment when the home side may aim.
TEST(ScenePlay, AFirstStartWaitsUnderTheConsentNoticeThenTheMenuComesUp) {
    GameFixture game(GameSetup::freshInstall());
    game.advanceFrames(2);
    EXPECT_TRUE(game.shown("AgreementMenu"));
    EXPECT_TRUE(game.shown("LoadImage")) << "the notice lies over the loading picture";
    EXPECT_FALSE(game.isPressable("AgreementButtonOk"));
    EXPECT_FALSE(game.isPressable("PlayButton")) << "the notice covers the menu";

    // The order counts: OK was not pressable a moment ago, so the consent has to be given before
    // it is confirmed.
    game.pressButton("AgreementButtonYes");
    game.pressButton("AgreementButtonOk");
    game.advanceSeconds(0.5);
    EXPECT_FALSE(game.shown("AgreementMenu"));
    EXPECT_FALSE(game.shown("LoadImage"));
    EXPECT_EQ(game.screen(), "Menu");
    EXPECT_EQ(game.text("StageNameText"), "1/8 STAGE");
    EXPECT_TRUE(game.isPressable("PlayButton"));
}

TEST(ScenePlay, MenuButtonsSwitchTheScreensAndBack) {
    GameFixture game;
    game.advanceFrames(1);
    EXPECT_FALSE(game.shown("LoadImage")) << "with consent stored the menu is up at once";
    // One way out of the menu and back: the button that leads there, the screen name and panel to
    // expect, and the button that returns.
    struct Trip {
        const char* open;
        const char* screen;
        const char* panel;
        const char* close;
    };
    // Both trips run in the same game, so the second also shows that the first one left the menu
    // usable.
    for (const Trip& trip : {Trip{"ShopButton", "Shop", "ShopPanel", "ShopCloseButton"},
                             Trip{"StatsButton", "Stats", "StatsPanel", "StatsCloseButton"}}) {
        game.pressButton(trip.open);
        game.advanceFrames(2);
        EXPECT_EQ(game.screen(), trip.screen);
        EXPECT_TRUE(game.shown(trip.panel));
        EXPECT_FALSE(game.shown("MainMenuPanel"));
        EXPECT_TRUE(game.shown("StatsPlayersOn")) << "the showroom's preview group is out";
        game.pressButton(trip.close);
        game.advanceFrames(2);
        EXPECT_EQ(game.screen(), "Menu");
        EXPECT_FALSE(game.shown(trip.panel));
        EXPECT_TRUE(game.shown("MainMenuPanel"));
    }
    // Settings are checked by their panel and by what they cover, not by the screen name as the
    // trips above are.
    game.pressButton("SettingsButton");
    game.advanceFrames(2);
    EXPECT_TRUE(game.shown("SettingsPanel"));
    EXPECT_FALSE(game.isPressable("PlayButton")) << "the open settings panel covers the menu";
    game.pressButton("SettingsCloseButton");
    game.advanceFrames(2);
    EXPECT_FALSE(game.shown("SettingsPanel"));
    game.pressButton("PlayButton");
    game.advanceFrames(2);
    EXPECT_EQ(game.screen(), "Match");
    EXPECT_TRUE(game.shown("MatchHud"));
    EXPECT_FALSE(game.shown("MainMenuPanel"));
}

// Starts a match and waits until the home holder may aim.
void startMatch(GameFixture& game) {
    // The frame before the press lets the menu come up; pressing at once would find it not yet
    // ready.
    game.advanceFrames(1);
    game.pressButton("PlayButton");
    game.advanceSeconds(0.3);
    // Aiming is closed while BlockedBool is set. A failure here leaves this function only, and the
    // calling test goes on.
    ASSERT_FALSE(game.scene().ball->TCSC->BlockedBool);
}

TEST(ScenePlay, ADragOverTheCourtMovesTheTargetAcrossTheOpponentsHalfMirrored) {
    GameFixture game;
    startMatch(game);
    const ThrowController& aiming = *game.scene().ball->TCSC;
    const Vec3 pressed{0.0f, 0.0f, -3.0f};
    // The frame between the press and the first drag lets the aim begin at the pressed point, from
    // which the drags are then measured.
    game.pressOver(pressed);
    game.advanceFrames(1);
    const Vec3 straight = aiming.TargetTransform->position();
    EXPECT_NEAR(straight.x, 0.0f, 0.5f) << "every aim starts straight ahead";
    // The pointer stays down between the two drags, so the second swings from one side to the
    // other in a single hold: a drag to 2 puts the target near -2, a drag to -2 near 2.
    for (const float drag : {2.0f, -2.0f}) {
        game.dragOver(pressed + Vec3{drag, 0.0f, 0.0f});
        game.advanceFrames(2);
        const Vec3 target = aiming.TargetTransform->position();
        EXPECT_NEAR(target.x, -drag, 0.6f) << "the target follows the drag mirrored";
        EXPECT_GT(target.z, 17.0f) << "it lies beyond the opponents, at the far end of their half";
    }
    game.releaseOver(pressed + Vec3{-2.0f, 0.0f, 0.0f});
    game.advanceFrames(1);
    // Letting go hands the aim over: the ball now flies for the same transform that the drag was
    // moving.
    EXPECT_EQ(game.scene().ball->BallTarget, aiming.TargetTransform);
}

TEST(ScenePlay, AThrowAimedAtTheOpponentInFrontFliesOverAndKnocksItOut) {
    GameFixture game;
    startMatch(game);
    const scene::Scene& s = game.scene();
    // The opponents stand still and have used their dodges: this is about where the throw flies.
    for (EnemyController* enemy : s.enemies) {
        // Both are needed: the first ends the choice of new places, the second stops a walk
        // already begun. The position read below must still hold when the ball arrives.
        enemy->StopChoosePosition();
        enemy->Speed = 0.0f;
    }
    s.game->EnemyUklonInt = 2;
    const ThrowController& aiming = *s.ball->TCSC;
    const platform::Transform& root = *aiming.ParentTransform;
    const Vec3 enemy = s.enemies[0]->gameObject().transform().position();
    // Where the line from the hand through the opponent meets the target's depth, in the aim root's frame;
    // the drag is that sideways distance, mirrored.
    const Vec3 hand = root.inverseTransformPoint(s.ball->Hand->position());
    const Vec3 at = root.inverseTransformPoint(enemy);
    // The line is stretched in proportion to its depth. With the hand at x 0, depth 0 and the
    // opponent at x 1, depth 15, the target at depth 30 lies at 0 + 1 * 30 / 15 = 2. The opponent
    // must not be level with the hand, or the division fails.
    const float sideways = hand.x + (at.x - hand.x) * (30.0f - hand.z) / (at.z - hand.z);
    const Vec3 pressed{0.0f, 0.0f, -3.0f};
    game.pressOver(pressed);
    game.advanceFrames(1);
    // The minus sign undoes the mirroring: to put the target 2 to the right, the pointer goes 2 to
    // the left. The root's own right is used because the distance was worked out in its frame.
    game.dragOver(pressed - root.right() * sideways);
    game.advanceFrames(2);
    game.releaseOver(pressed - root.right() * sideways);
    game.advanceSeconds(0.8);
    // One of five is out, and the next line makes sure it is the one aimed at.
    EXPECT_EQ(s.game->EnemyInt, 4);
    EXPECT_FALSE(s.enemies[0]->ActiveBool);
    // Time for the throw to be judged, after which the ball is a child of the first player's hand
    // again.
    game.advanceSeconds(0.6);
    EXPECT_EQ(s.ball->gameObject().transform().parent(), s.ball->PlayersHands[0])
        << "the thrower keeps the ball";
}

// A point the main camera shows: in front of it and inside the portrait screen.
::testing::AssertionResult onScreen(GameFixture& game, const platform::GameObject& object) {
    // The result's z is the depth in front of the camera. It has to be tested too, since a point
    // behind the camera can still fall inside the screen's width and height. Only the object's
    // origin is checked, not its whole body.
    const Vec3 point = platform::worldToScreenPoint(*game.scene().mainCamera, object.transform().position(),
                                                    game.world().pointer().screenSize());
    if (point.z > 0.0f && point.x >= 0.0f && point.x <= 1080.0f && point.y >= 0.0f && point.y <= 1920.0f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << object.name() << " is off the screen at (" << point.x << ", "
                                         << point.y << "), depth " << point.z;
}

TEST(ScenePlay, TheMatchViewShowsBothTeamsAndTheShowroomViewShowsThePreviewGroup) {
    GameFixture game;
    startMatch(game);
    game.advanceSeconds(2.0); // the camera has glided down from the menu view
    for (const auto* player : game.scene().players)
        EXPECT_TRUE(onScreen(game, player->gameObject()));
    for (const auto* enemy : game.scene().enemies)
        EXPECT_TRUE(onScreen(game, enemy->gameObject()));

    // A second game, because the first is in the middle of a match and the shop is opened from the
    // menu.
    GameFixture menu;
    menu.advanceFrames(1);
    menu.pressButton("ShopButton");
    menu.advanceSeconds(1.0);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(onScreen(menu, menu.object("BBanim" + std::to_string(k))));
}

} // namespace
