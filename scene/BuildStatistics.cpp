// The statistics screen: the team, the figures, and the history list of finished tournaments. A history
// row is a copy of the template: its own image is the background, child 0 the tournament's name, child 1
// the badge, and child 1's child 0 the placing number, hidden unless the placing has no badge.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"

namespace scene {

namespace {

platform::GameObject& buildRowTemplate(BuildContext& context, platform::GameObject& holder) {
    platform::World& world = context.world;
    const GameController& game = *context.scene.game;
    platform::GameObject& row = makeImage(world, "PTpanelPrefab", &holder, {{0, 0}, {960, 200}},
                                          game.OtherPanel, game.OtherPanel->tint)
                                    .gameObject();
    makeText(world, "TournamentName", &row, {{90, 0}, {720, 100}}, "", 46);
    platform::GameObject& badge =
        makeImage(world, "Place", &row, {{-380, 0}, {150, 150}}, game.OtherPlace, game.OtherPlace->tint)
            .gameObject();
    makeText(world, "PlaceNumber", &badge, {{0, 0}, {150, 150}}, "", 64).gameObject().setActive(false);
    return row;
}

} // namespace

void buildStatistics(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& stats =
        makePanel(world, "StatsPanel", &screens, kFullScreen, context.assets.picture("stats"));
    makeText(world, "StatsTitle", &stats, {{0, -870}, {1000, 100}, platform::Anchor::Top}, "STATISTICS", 80,
             kButtonGold);
    game.StatsTeamName = &makeText(world, "StatsTeamName", &stats,
                                   {{0, -770}, {1000, 80}, platform::Anchor::Top}, "MY TEAM", 64);
    game.MatchesText = &makeText(world, "MatchesText", &stats, {{0, -675}, {1000, 70}, platform::Anchor::Top},
                                 "matches played: 0", 48);
    game.WinRateText =
        &makeText(world, "WinRateText", &stats, {{-260, -590}, {480, 70}}, "0% win", 48, kWinGreen);
    game.FailRateText =
        &makeText(world, "FailRateText", &stats, {{260, -590}, {480, 70}}, "0% fail", 48, kFailRed);
    // The preview team stands across the middle of the screen; the history runs from under their feet to the
    // back button, newest on top, and the rows past its end are cut off there until scrolled into view.
    platform::GameObject& list = makeWidget(world, "HistoryList", &stats, {{0, 480}, {1000, 640}});
    game.NoStatsText =
        &makeText(world, "NoStatsText", &list, {{0, -830}, {1000, 80}}, "NO TOURNAMENTS FINISHED YET", 44)
             .gameObject();
    platform::GameObject& content = makeWidget(world, "PtPanelContent", &list, {{0, 0}, {1000, 640}});
    // However many tournaments are finished, each can be read: the list scrolls, and makes the rows of a
    // long history a screenful ahead of where it is scrolled to.
    platform::VerticalLayout& rows = world.addComponent<platform::VerticalLayout>(content, 10.0f);
    rows.setScrollable(true);
    rows.setNearEnd(640.0f, [&game] { game.AppendOlderHistoryRows(); });
    game.PtPanelContent = &content.transform();
    makeButton(world, "StatsCloseButton", &stats, {{0, 875}, {500, kThumbSide}, platform::Anchor::Bottom},
               "BACK", [&game] { game.StatsClose(); }, {kButtonGrey, 52});

    // The template waits in a hidden holder: copies of it are made shown, under the list.
    platform::GameObject& templates = makeWidget(world, "Templates", context.canvasRoot, {{0, 0}, {0, 0}});
    templates.setActive(false);
    game.PTpanelPrefab = &buildRowTemplate(context, templates);
}

} // namespace scene
