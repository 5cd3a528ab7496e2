// The screens after a match: match won and lost, stage won (with its medals), the final won, stage lost,
// the thank-you after the coin reward, the win-progress meter and the category-opened banner.

#include "scene/BuildContext.h"
#include "scene/SceneFactory.h"

#include "game/core/GameController.h"

namespace scene {

namespace {

// Builds the medal row and the ribbon row below it, and hands every picture to the controller
// through its own fields. Everything starts empty or hidden, so the panel shows nothing of a stage
// until other code fills or activates the pieces. Creation order is drawing order here:
// backgrounds, then bars and medals, then ribbons.
void buildMedals(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    SceneAssets& assets = context.assets;
    platform::GameObject& panel = makePanel(world, "MedalsPanel", &screens, kFullScreen);
    // The backgrounds fill up behind medals 2 and 3, so they come first and lie below.
    game.MedalFone2 = &makeImage(world, "MedalFone2", &panel, {{0, -130}, {230, 230}},
                                 assets.picture("medal-back"), {1, 1, 1, 0.35f});
    game.MedalFone3 = &makeImage(world, "MedalFone3", &panel, {{300, -130}, {230, 230}},
                                 assets.picture("medal-back"), {1, 1, 1, 0.35f});
    // The backgrounds stay active and start unfilled, unlike the medals, bars and ribbons, which
    // are switched off at the end. Code that reveals them has to raise the fill amount, not
    // activate the object.
    game.MedalFone2->setFillAmount(0.0f);
    game.MedalFone3->setFillAmount(0.0f);
    const platform::Color medalColours[] = {
        {0.8f, 0.5f, 0.25f, 1}, {0.8f, 0.82f, 0.86f, 1}, {1, 0.84f, 0.2f, 1}};
    // The controller has a separate field for each medal and bar, so these arrays hold the
    // addresses of the fields and let one loop assign them. Their order has to follow the
    // numbering, as the index also picks the position, the colour and the object name.
    platform::GameObject** medals[] = {&game.Medal1, &game.Medal2, &game.Medal3};
    platform::GameObject** bars[] = {&game.Palka1, &game.Palka2, &game.Palka3};
    for (size_t i = 0; i < 3; ++i) {
        // Medal centres fall at -300, 0 and 300, and each bar 150 further right, at -150, 150 and
        // 450. Medals 200 wide leave gaps of 100, so a bar of 110 reaches 5 units under the medal
        // on either side; bar i is made before medals i and i + 1 and therefore lies below both.
        // The third bar runs out to the right, ending at 505, inside the canvas edge at 540.
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        *bars[i] = &makeImage(world, "Palka" + std::to_string(i + 1), &panel, {{x + 150.0f, -130}, {110, 24}},
                              assets.picture("medal-bar"), kButtonGold)
                        .gameObject();
        *medals[i] = &makeImage(world, "Medal" + std::to_string(i + 1), &panel, {{x, -130}, {200, 200}},
                                assets.picture("medal"), medalColours[i])
                          .gameObject();
    }
    platform::GameObject** ribbons[] = {&game.Perek1, &game.Perek2, &game.Perek3, &game.Perek4,
                                        &game.Perek5, &game.Perek6, &game.Perek7, &game.Perek8};
    // Eight ribbons run from -420 to 420 in steps of 120, with their colours repeating every
    // three: ribbon 4 (i = 3) has the first medal's colour again.
    for (size_t i = 0; i < 8; ++i)
        *ribbons[i] = &makeImage(world, "Perek" + std::to_string(i + 1), &panel,
                                 {{-420.0f + 120.0f * static_cast<float>(i), 10}, {60, 60}},
                                 assets.picture("ribbon"), medalColours[i % 3])
                           .gameObject();
    // The list copies the pointers as they are now, so this has to come after both loops have set
    // the fields.
    for (platform::GameObject* shown :
         {game.Medal1, game.Medal2, game.Medal3, game.Palka1, game.Palka2, game.Palka3, game.Perek1,
          game.Perek2, game.Perek3, game.Perek4, game.Perek5, game.Perek6, game.Perek7, game.Perek8})
        shown->setActive(false);
}

void buildMatchResults(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    // The headline has a panel of its own, apart from the won and lost panels, so one text field
    // serves whichever result is on show.
    platform::GameObject& header = makePanel(world, "ResultHeader", &screens, kFullScreen);
    // The result reads over the court where the far team stands, so it lies on a band of shade.
    makeImage(world, "WinOrLooseBand", &header, {{0, -380}, {1080, 130}}, nullptr,
              {0.05f, 0.07f, 0.12f, 0.55f});
    game.WinOrLooseText =
        &makeText(world, "WinOrLooseText", &header, {{0, -380}, {1040, 120}}, "", 80, kButtonGold);

    platform::GameObject& won = makePanel(world, "SemiWinPanel", &screens, kFullScreen);
    game.GameNumberTextSemiWin =
        &makeText(world, "GameNumberTextSemiWin", &won, {{0, -250}, {1000, 70}}, "", 56);
    game.TeamNameSemiWinText = &makeText(world, "TeamNameSemiWinText", &won, {{0, -160}, {1000, 70}}, "", 56);
    // No controller field points to this text. buildScreenReadouts finds it by name, so the name
    // has to match there and the result screens have to be built first. The same goes for the
    // other StageScore and StageResult texts and for CareerAfterLossText.
    makeText(world, "StageScoreTextSemiWin", &won, {{0, -70}, {1000, 70}}, "", 52).setOutlined(true);
    // The handler captures a reference to the controller itself, not to this function's locals, so
    // it stays valid after the build as long as the controller outlives the button.
    makeButton(world, "NextGameButton", &won, {{0, 420}, {680, 190}}, "NEXT GAME",
               [&game] { game.NextGameVoid(); }, {kButtonGreen, 72});

    platform::GameObject& lost = makePanel(world, "SemiLoosePanel", &screens, kFullScreen);
    makeText(world, "StageScoreTextSemiLoose", &lost, {{0, -250}, {1000, 70}}, "", 52).setOutlined(true);
    makeButton(world, "NextGameButtonLoose", &lost, {{0, 300}, {680, 190}}, "NEXT GAME",
               [&game] { game.NextGameVoid(); }, {kButtonGreen, 72});
    makeButton(world, "ReplayAdsButton", &lost, {{0, 540}, {680, 160}}, "REPLAY THIS GAME (AD)",
               [&game] { game.AdsForReplayGame(); }, {kButtonGold, 48});
}

void buildStageResults(BuildContext& context, platform::GameObject& screens) {
    // Made once so that the three labels using it agree: a reward of 50 gives "+50 $ (AD)" on both
    // offers and "+50 $ FOR YOUR TEAM!" on the thank-you. The text is fixed at build time and does
    // not follow a later change of the economy data.
    const std::string reward = "+" + std::to_string(context.data.economy.advertisementReward) + " $";
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& stageWon = makePanel(world, "FullWinPanel", &screens, kFullScreen);
    game.TournamentNameTextFullWin =
        &makeText(world, "TournamentNameTextFullWin", &stageWon, {{0, -250}, {1000, 70}}, "", 56);
    game.TeamNamePanelText2 =
        &makeText(world, "TeamNamePanelText2", &stageWon, {{0, -140}, {1000, 80}}, "", 64);
    makeText(world, "StageResultTextFullWin", &stageWon, {{0, 200}, {1000, 70}}, "", 52, kButtonGold)
        .setOutlined(true);
    // The screen before had NEXT GAME where NO, THANKS is: a second tap there never starts an advertisement.
    makeButton(world, "StageNoThanksButton", &stageWon, {{0, 420}, {560, 140}}, "NO, THANKS",
               [&game] { game.StageNoThanksVoid(); }, {kButtonGrey, 52});
    // This button covers 595 to 765 in height, clear of NEXT GAME on the match-won screen, which
    // covers 325 to 515. Keep that distance when moving either one.
    makeButton(world, "GetCoinsAdsButton", &stageWon, {{0, 680}, {680, 170}}, reward + " (AD)",
               [&game] { game.AdsForGetCoinsPlayMode(); }, {kButtonGold, 56});

    platform::GameObject& finalWon = makePanel(world, "FinalWinPanel", &screens, kFullScreen);
    makeText(world, "FinalWinTitle", &finalWon, {{0, -265}, {1000, 110}}, "CHAMPIONS!", 96, kButtonGold);
    game.FinalNameTournament =
        &makeText(world, "FinalNameTournament", &finalWon, {{0, -165}, {1000, 70}}, "", 56);
    game.FinalWinTeamName = &makeText(world, "FinalWinTeamName", &finalWon, {{0, -90}, {1000, 90}}, "", 72);
    makeText(world, "StageResultTextFinalWin", &finalWon, {{0, 0}, {1000, 70}}, "", 52, kButtonGold)
        .setOutlined(true);
    makeButton(world, "FinalNoThanksButton", &finalWon, {{0, 420}, {560, 140}}, "NO, THANKS",
               [&game] { game.StageNoThanksVoid(); }, {kButtonGrey, 52});
    makeButton(world, "FinalGetCoinsAdsButton", &finalWon, {{0, 680}, {680, 170}}, reward + " (AD)",
               [&game] { game.AdsForGetCoinsPlayMode(); }, {kButtonGold, 56});

    platform::GameObject& stageLost = makePanel(world, "FullLoosePanel", &screens, kFullScreen);
    makeText(world, "StageResultTextFullLoose", &stageLost, {{0, -250}, {1000, 70}}, "", 52)
        .setOutlined(true);
    // Below the medals of the stages reached, above CONTINUE.
    makeText(world, "CareerAfterLossText", &stageLost, {{0, 60}, {1000, 64}}, "", 44).setOutlined(true);
    makeButton(world, "NextLvlButton", &stageLost, {{0, 330}, {560, 150}}, "CONTINUE",
               [&game] { game.NextLvlVoid(); }, {kButtonGreen, 60});
    makeButton(world, "ReplayAdsButtonFull", &stageLost, {{0, 620}, {680, 170}}, "REPLAY THIS GAME (AD)",
               [&game] { game.AdsForReplayGame(); }, {kButtonGold, 48});

    platform::GameObject& thanks = makePanel(world, "CoinsRewardPanel", &screens, kFullScreen);
    makeText(world, "CoinsRewardText", &thanks, {{0, -120}, {1000, 100}}, reward + " FOR YOUR TEAM!", 72,
             kButtonGold);
    // Leaves by the same call as both NO, THANKS buttons, so a change to StageNoThanksVoid affects
    // all three screens.
    makeButton(world, "CoinsRewardContinueButton", &thanks, {{0, 300}, {600, 170}}, "CONTINUE",
               [&game] { game.StageNoThanksVoid(); }, {kButtonGreen, 60});
}

void buildMeter(BuildContext& context, platform::GameObject& screens) {
    platform::World& world = context.world;
    GameController& game = *context.scene.game;
    platform::GameObject& meter = makePanel(world, "UnlockPanel", &screens, kFullScreen);
    makeText(world, "UnlockTitle", &meter, {{0, -620}, {1000, 90}}, "NEW GEAR IS COMING", 72, kButtonGold);
    // Taking the first picture needs a filled UnblockImageBox, so the controller's pictures have
    // to be loaded before the interface is built.
    game.UnblockImage =
        &makeImage(world, "UnblockImage", &meter, {{0, -260}, {420, 420}}, game.UnblockImageBox.at(0));
    // Nothing here ties the slider to the percentage text; code that moves one has to write the
    // other.
    game.UnlockSlider = &makeSlider(world, "UnlockSlider", &meter, {{0, 90}, {820, 60}});
    game.SliderValueText = &makeText(world, "SliderValueText", &meter, {{0, 180}, {400, 80}}, "0 %", 64);
    // The 10 is label text only. The handler passes no amount, so changing the label does not
    // change the boost.
    makeButton(world, "BoostAdsButton", &meter, {{0, 430}, {680, 170}}, "BOOST +10 % (AD)",
               [&game] { game.AdsForBoostUnlocking(); }, {kButtonGold, 52});
    makeButton(world, "UnlockNoThanksButton", &meter, {{0, 650}, {560, 140}}, "NO, THANKS",
               [&game] { game.UnlockVoidNoThanks(); }, {kButtonGrey, 52});
    // A separate panel, so the banner can be shown without the meter. Its text ends at -715, above
    // the meter's title, which begins at -665.
    platform::GameObject& opened = makePanel(world, "FullUnlockPanel", &screens, kFullScreen);
    makeText(world, "FullUnlockText", &opened, {{0, -760}, {1040, 90}}, "NEW CATEGORY UNLOCKED!", 68,
             kButtonGreen);
}

} // namespace

// The medals are built first, so the texts and buttons of the later result panels lie over them.
void buildResults(BuildContext& context, platform::GameObject& screens) {
    buildMedals(context, screens);
    buildMatchResults(context, screens);
    buildStageResults(context, screens);
    buildMeter(context, screens);
    // The result screens show the court behind them: their texts are outlined to read on it.
    GameController& game = *context.scene.game;
    // These pointers are set by buildMatchResults and buildStageResults, so the loop has to follow
    // those calls.
    for (platform::Text* text : {game.WinOrLooseText, game.GameNumberTextSemiWin, game.TeamNameSemiWinText,
                                 game.TournamentNameTextFullWin, game.TeamNamePanelText2,
                                 game.FinalNameTournament, game.FinalWinTeamName})
        text->setOutlined(true);
    // These two have no controller field and are looked up by the names given above; renaming
    // either means changing it here too.
    for (const char* name : {"FinalWinTitle", "CoinsRewardText"})
        context.world.find(name)->getComponent<platform::Text>()->setOutlined(true);
}

} // namespace scene
