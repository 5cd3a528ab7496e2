#include "scene/ScreenReadouts.h"

#include <algorithm>
#include <string>

#include "game/core/GameController.h"
#include "game/flow/MatchEnds.h"
#include "game/match/BallController.h"
#include "game/match/ThrowController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"

namespace scene {

void ScreenReadouts::onFrame(float dt) {
    const std::string score =
        "STAGE SCORE " + std::to_string(game->PlayerScore) + " : " + std::to_string(game->EnemyScore);
    for (platform::Text* text : stageScores)
        text->setText(score);
    const std::string paid = "STAGE WON: +" + std::to_string(game->economy.stagePay) + " $";
    stageWon->setText(paid);
    finalWon->setText(paid);
    stageLost->setText("STAGE LOST - FINAL PLACE " + std::to_string(game->PTplace));
    // The lost stage has already moved the level back: where the next match is played.
    const auto level = static_cast<size_t>(game->Lvl);
    if (level < game->StageNameTextBox.size() && level < game->TournamentNameTextBox.size())
        careerAfterLoss->setText("BACK TO " + game->StageNameTextBox[level] + ", " +
                                 game->TournamentNameTextBox[level]);
    showCoinGain(dt);

    const bool matchOn = game->MatchInPlay() || game->WINBool || game->LoseBool;
    const int left[2] = {game->PlayerInt, game->EnemyInt};
    for (size_t side = 0; side < 2; ++side) {
        playersLeft[side]->setActive(matchOn);
        playersLeftCount[side]->setText(std::to_string(left[side]));
    }

    const ThrowController* input = ball->TCSC;
    const bool canAim = input && input->isActiveAndEnabled() && (!input->BlockedBool || input->TargetBool);
    const bool firstMatch = game->WinRateInt == 0 && game->FailRateInt == 0;
    hint->setActive(firstMatch && canAim && !game->WINBool && !game->LoseBool);
}

// Only a rise counts (a purchase lowers the coins), and the first look at them is no rise. Coins that came
// while the display was hidden (a stage's pay) show as soon as it is back.
void ScreenReadouts::showCoinGain(float dt) {
    const int coins = game->NuDavaiDavaiVzlamivai;
    const platform::Transform* display = coinGain->transform().parent();
    // Leaves before coinsSeen_ is updated, so the rise waits and the countdown pauses: 100 seen,
    // then 150 on return, shows "+50".
    if (display && !display->gameObject().activeInHierarchy()) return;
    if (coinsSeen_ >= 0 && coins > coinsSeen_) {
        coinGain->setText(std::string("+").append(std::to_string(coins - coinsSeen_)));
        coinGainLeft_ = kCoinGainSeconds;
    }
    // Updated after a fall too: 100, 60, 80 shows "+20". A new rise replaces the text and restarts
    // the time.
    coinsSeen_ = coins;
    coinGainLeft_ = std::max(0.0f, coinGainLeft_ - dt);
    coinGain->gameObject().setActive(coinGainLeft_ > 0.0f);
}

} // namespace scene
