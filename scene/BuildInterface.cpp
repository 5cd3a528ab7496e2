// The interface on a portrait canvas of 1080 x 1920. Screens are full-screen panels under "MainMenu",
// the object of the main-menu controller; which of them are shown is the screen switcher's business.
// Later objects lie on top: the screens, then the settings panel, the privacy panel, the loading picture,
// the consent notice and, topmost, the overlay that blocks presses while a roulette or a meter runs.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"
#include "scene/ScreenReadouts.h"

#include "game/core/GameController.h"
#include "game/core/StoredProgress.h"
#include "game/core/UI_Script.h"
#include "game/match/BallController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace scene {

namespace {

using platform::Vec2;

// Colours read by the game from images: the score tints of the nine team colours and the price colours.
void buildPalette(BuildContext& context, platform::GameObject& canvas) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& palette = makeWidget(world, "Palette", &canvas, {{0, 0}, {0, 0}});
    palette.setActive(false);
    for (size_t i = 0; i < context.data.teamColours.size(); ++i)
        game.ScoreTextColorBox.push_back(&makeImage(world, indexed("ScoreTextColorBox", i), &palette, {},
                                                    nullptr, context.data.teamColours[i].score));
    game.ColorRed = &makeImage(world, "ColorRed", &palette, {}, nullptr, {1.0f, 0.3f, 0.3f, 1.0f});
    game.ColorWhite = &makeImage(world, "ColorWhite", &palette, {}, nullptr, kWhite);
}

platform::Image& makeTeamPanel(BuildContext& context, platform::GameObject& parent, bool home) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    const float x = home ? -300.0f : 300.0f;
    const auto* picture = home ? game.TeamPanelPlayerBox.at(0) : game.TeamPanelEnemyBox.at(1);
    auto& panel = makeImage(world, home ? "TeamPanelPlayer" : "TeamPanelEnemy", &parent,
                            {{x, -835}, {420, 170}, platform::Anchor::Top}, picture, picture->tint);
    platform::GameObject& object = panel.gameObject();
    // The team's colour frames a dark inside: the rules tint the score in a light shade of the same colour,
    // and the name is white, which neither reads on the colour itself.
    makeImage(world, home ? "TeamPanelInsetPlayer" : "TeamPanelInsetEnemy", &object, {{0, 6}, {392, 142}},
              nullptr, kPriceBack);
    platform::Text& name = makeText(world, home ? "TeamNamePanelText" : "TeamEnemyNameText", &object,
                                    {{0, -52}, {400, 50}}, home ? "MY TEAM" : "", 34);
    platform::Text& score =
        makeText(world, home ? "PlayerScoreText" : "EnemyScoreText", &object, {{0, 8}, {160, 76}}, "0", 64);
    // The big number is games won in the stage, which a new player reads as knock-outs without a label.
    makeText(world, home ? "PlayerScoreLabel" : "EnemyScoreLabel", &object, {{-140, 8}, {110, 70}},
             "GAMES\nWON", 24, kLabelGrey);
    platform::GameObject& left =
        makeWidget(world, home ? "PlayersLeftPlayer" : "PlayersLeftEnemy", &object, {{140, 8}, {110, 80}});
    makeText(world, "Count", &left, {{0, -14}, {110, 44}}, "5", 40);
    makeText(world, "Label", &left, {{0, 22}, {110, 30}}, "IN PLAY", 22, kLabelGrey);
    left.setActive(false); // shown during a match
    std::vector<platform::GameObject*>& markers = home ? game.PlayerCnobeY : game.EnemyCnobeY;
    for (size_t i = 0; i < 3; ++i) {
        platform::Image& marker = makeImage(world, indexed(home ? "PlayerCnobeY" : "EnemyCnobeY", i), &object,
                                            {{-60.0f + 60.0f * static_cast<float>(i), 60}, {36, 36}},
                                            context.assets.picture("score-marker"), kButtonGold);
        marker.gameObject().setActive(false); // one shown per match won in the stage
        markers.push_back(&marker.gameObject());
    }
    if (home) {
        game.TeamPanelPlayer = &panel;
        game.TeamNamePanelText = &name;
        game.PlayerScoreText = &score;
    } else {
        game.TeamPanelEnemy = &panel;
        game.TeamEnemyNameText = &name;
        game.EnemyScoreText = &score;
    }
    return panel;
}

// The score board: both teams, the tournament and stage, the game number. Shown on the menu, in the match
// and on the result screens.
void buildScoreBoard(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& board = makePanel(world, "ScoreBoard", &screens, kFullScreen);
    makeTeamPanel(context, board, true);
    makeTeamPanel(context, board, false);
    // The board keeps to the top edge, above the far team's back row: the match is played under it.
    game.TournamentNameText = &makeText(world, "TournamentNameText", &board,
                                        {{0, -720}, {1000, 42}, platform::Anchor::Top}, "", 34);
    game.StageNameText = &makeText(world, "StageNameText", &board,
                                   {{0, -678}, {1000, 42}, platform::Anchor::Top}, "", 34, kButtonGold);
    game.GameNumberText = &makeText(world, "GameNumberText", &board,
                                    {{0, -636}, {1000, 42}, platform::Anchor::Top}, "Game 1", 34);
    // The three lines lie over the bright court (a band behind them would hide the back row).
    for (platform::Text* line : {game.TournamentNameText, game.StageNameText, game.GameNumberText})
        line->setOutlined(true);
}

void buildMatchDisplay(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    UI_Script& ui = *context.scene.ui;
    platform::GameObject& hud = makePanel(world, "MatchHud", &screens, kFullScreen);
    // The clock sits between the two team panels.
    game.TimeText =
        &makeText(world, "TimeText", &hud, {{0, -835}, {180, 80}, platform::Anchor::Top}, "00:00", 48);
    game.TimeText->setOutlined(true);
    platform::GameObject& bar =
        makePanel(world, "FireBar", &hud, {{0, 860}, {820, 60}, platform::Anchor::Bottom},
                  context.assets.picture("fire-bar-back"));
    ui.FireIndicator = &makeImage(world, "FireIndicator", &bar, {{0, 0}, {800, 44}},
                                  context.assets.picture("fire-bar"), {1.0f, 0.45f, 0.1f, 1.0f});
    ui.FireIndicator->setFillAmount(0.0f);
    makeText(world, "FireBarLabel", &bar, {{0, -60}, {800, 50}}, "FIRE SHOT", 36).setOutlined(true);
    platform::Text& hint =
        makeText(world, "AimHintText", &hud, {{0, 705}, {1000, 60}, platform::Anchor::Bottom},
                 "drag to aim, release to throw", 44);
    hint.setOutlined(true);
    hint.gameObject().setActive(false);
}

// On the screens' own object, which is always shown: the readouts also hide what a screen without a match
// must not show.
void buildScreenReadouts(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    ScreenReadouts& readouts = world.addComponent<ScreenReadouts>(screens);
    readouts.game = context.scene.game;
    readouts.ball = context.scene.ball;
    readouts.hint = world.find("AimHintText");
    readouts.playersLeft = {world.find("PlayersLeftPlayer"), world.find("PlayersLeftEnemy")};
    for (size_t side = 0; side < 2; ++side)
        readouts.playersLeftCount[side] =
            readouts.playersLeft[side]->transform().child(0)->gameObject().getComponent<platform::Text>();
    const auto text = [&world](const char* name) { return world.find(name)->getComponent<platform::Text>(); };
    readouts.stageScores = {text("StageScoreTextSemiWin"), text("StageScoreTextSemiLoose")};
    readouts.stageWon = text("StageResultTextFullWin");
    readouts.finalWon = text("StageResultTextFinalWin");
    readouts.stageLost = text("StageResultTextFullLoose");
    readouts.careerAfterLoss = text("CareerAfterLossText");
    readouts.coinGain = text("CoinGainText");
}

void buildMainMenu(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    UI_Script& ui = *context.scene.ui;
    platform::GameObject& menu = makePanel(world, "MainMenuPanel", &screens, kFullScreen);
    // Both lie over the bright court.
    makeText(world, "Title", &menu, {{0, -330}, {1000, 140}}, "DODGEBALL", 120, kButtonGold)
        .setOutlined(true);
    makeText(world, "TeamNameLabel", &menu, {{0, -215}, {700, 60}}, "TEAM NAME", 40).setOutlined(true);
    game.IFtext = &makeInputField(world, "IFtext", &menu, {{0, -110}, {700, kThumbSide}},
                                  [&game] { game.InputTextEnd(); });
    game.IFtext->setText("MY TEAM");
    game.IFtext->setMaxUnits(stored::TeamPlayerName.maxUnits);
    game.PlayButton = &makeButton(world, "PlayButton", &menu, {{0, 250}, {680, 210}}, "PLAY",
                                  [&game] { game.PlayVoid(); }, {kButtonGreen, 96});
    makeButton(world, "ShopButton", &menu, {{-250, 520}, {440, 160}}, "SHOP", [&game] { game.ShopActive(); });
    makeButton(world, "StatsButton", &menu, {{250, 520}, {440, 160}}, "STATS",
               [&game] { game.StatsActive(); });
    makeButton(world, "SettingsButton", &menu, {{0, 720}, {440, kThumbSide}}, "SETTINGS",
               [&ui] { ui.SettingsVoid(); }, {kButtonGrey, 48});
    platform::GameObject& banner = makePanel(world, "AllUnlockBanner", &screens, kFullScreen);
    makeText(world, "AllUnlockText", &banner, {{0, -460}, {1000, 60}}, "EVERY CATEGORY IS OPEN!", 44,
             kButtonGold);
}

void buildCoinBar(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    platform::GameObject& bar =
        makePanel(world, "CoinBar", &screens, {{0, 880}, {520, 90}, platform::Anchor::Bottom},
                  context.assets.picture("coin-bar"));
    context.scene.game->MoneyText =
        &makeText(world, "MoneyText", &bar, {{0, 0}, {500, 80}}, "0", 56, kButtonGold);
    platform::Text& gain = makeText(world, "CoinGainText", &bar, {{0, -95}, {400, 70}}, "", 60, kButtonGold);
    gain.setOutlined(true);
    gain.gameObject().setActive(false);
}

// The pause button sits below the opponents' panel, clear of the score board's texts; the pause panel lies
// over every screen and under the settings panel that it can open.
void buildPause(BuildContext& context, platform::GameObject& canvas, platform::GameObject& hud) {
    platform::World& world = context.world;
    UI_Script& ui = *context.scene.ui;
    PauseScreen& pause = context.scene.pause;
    platform::GameObject& button =
        makeImage(world, "PauseButton", &hud, {{450, -680}, {kThumbSide, kThumbSide}, platform::Anchor::Top},
                  nullptr, kButtonGrey)
            .gameObject();
    makeText(world, "PauseButtonText", &button, {{0, 0}, {kThumbSide, kThumbSide}}, "II", 60);
    button.setActive(false); // shown by a front end that can pause, while there is a match to pause
    pause.button = &button;
    platform::GameObject& panel =
        makePanel(world, "PausePanel", &canvas, kFullScreen, nullptr, {0.03f, 0.04f, 0.08f, 0.82f}, true);
    panel.setActive(false);
    pause.panel = &panel;
    makeText(world, "PauseTitle", &panel, {{0, -300}, {1000, 140}}, "PAUSED", 110, kButtonGold);
    pause.resume = &makeButton(world, "PauseResumeButton", &panel, {{0, 0}, {620, 190}}, "RESUME", {},
                               {kButtonGreen, 80});
    makeButton(world, "PauseSettingsButton", &panel, {{0, 250}, {520, 150}}, "SETTINGS",
               [&ui] { ui.SettingsVoid(); }, {kButtonGrey, 56});
}

} // namespace

void buildInterface(BuildContext& context) {
    platform::World& world = context.world;
    Scene& scene = context.scene;
    GameController& game = *scene.game;

    platform::GameObject& canvas = world.createObject("Canvas");
    canvas.setLayer(platform::kUiLayer);
    scene.canvas = &world.addComponent<platform::Canvas>(canvas);
    context.canvasRoot = &canvas;
    buildPalette(context, canvas);

    // The main-menu controller and UI_Script share an object: the result screens' clips call the medal
    // operations on it.
    platform::GameObject& screens = makeWidget(world, "MainMenuAnim", &canvas, kFullScreen);
    game.MainMenuAnim =
        &world.addComponent<platform::Animator>(screens, context.data.sharedAnimator("MainMenuAnim"));
    UI_Script& ui = world.addComponent<UI_Script>(screens);
    scene.ui = &ui;
    ui.VibrSc = scene.vibration;
    ui.GCSC = &game;
    ui.SpeedFairIndicator = context.data.tuning.SpeedFairIndicator;
    ui.Fontp = &scene.canvas->font();
    platform::GameObject& medals = makeNode(world, "AnimUI", &screens);
    ui.AnimUI = &world.addComponent<platform::Animator>(medals, context.data.sharedAnimator("AnimUI"));
    game.UISC = &ui;
    scene.ball->UISC = &ui;

    buildMainMenu(context, screens);
    buildScoreBoard(context, screens);
    buildMatchDisplay(context, screens);
    buildResults(context, screens);
    buildShop(context, screens);
    buildStatistics(context, screens);
    buildCoinBar(context, screens);
    buildScreenReadouts(context, screens);
    buildPause(context, canvas, *world.find("MatchHud"));
    buildNotices(context);
}

} // namespace scene
