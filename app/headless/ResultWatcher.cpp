/*
 * Detects finished matches and stages by comparing the menu's flags with those of the frame
 * before, and reads the details from the display texts at that moment. afterFrame() must run after
 * every frame, since a flag that rises and falls between two calls goes unnoticed.
 */
#include "app/headless/ResultWatcher.h"

#include <cctype>

#include "game/core/GameController.h"
#include "game/core/Names.h"

namespace headless {

namespace {

// Returns a reference, so a missing text needs an empty string that outlives the call.
const std::string& textOf(const platform::Text* text) {
    static const std::string none;
    return text ? text->text() : none;
}

// The first whole number in a text ("Game 3 completed": 3), or 0.
int firstNumber(const std::string& text) {
    int value = 0;
    bool found = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            found = true;
            value = value * 10 + (c - '0');
        } else if (found) {
            // Stops at the first character after the digits: "12-5" gives 12, not 125.
            break;
        }
    }
    return value;
}

} // namespace

// look() reads game_, so game_ must stay declared ahead of before_. Flags already up at this point
// are not reported as results.
ResultWatcher::ResultWatcher(const GameController& game) : game_(game), before_(look()) {}

ResultWatcher::Screens ResultWatcher::look() const {
    Screens now;
    const platform::Animator* menu = game_.MainMenuAnim;
    if (!menu) return now;
    now.matchWon = menu->getBool(menuflags::SemiWinBool);
    now.matchLost = menu->getBool(menuflags::SemiLooseBool);
    now.stageWon = menu->getBool(menuflags::FullWinBool) || menu->getBool(menuflags::FinalWinBool);
    now.stageLost = menu->getBool(menuflags::FullLooseBool);
    return now;
}

MatchEnd ResultWatcher::readMatch(bool won) const {
    MatchEnd match;
    match.stage = textOf(game_.StageNameText);
    match.game = firstNumber(textOf(game_.GameNumberText));
    match.won = won;
    match.clock = textOf(game_.TimeText);
    match.homeScore = firstNumber(textOf(game_.PlayerScoreText));
    match.awayScore = firstNumber(textOf(game_.EnemyScoreText));
    return match;
}

Finished ResultWatcher::afterFrame() {
    const Screens now = look();
    // True only in the frame where a flag goes up, so a screen that stays open is reported once.
    const auto rose = [](bool before, bool after) { return after && !before; };
    Finished finished;
    // A stage's result also counts as its last match's result, so finished.match is set whenever a
    // stage is reported below.
    const bool won = rose(before_.matchWon, now.matchWon) || rose(before_.stageWon, now.stageWon);
    const bool lost = rose(before_.matchLost, now.matchLost) || rose(before_.stageLost, now.stageLost);
    if (won || lost) finished.match = readMatch(won);
    if (rose(before_.stageWon, now.stageWon) || rose(before_.stageLost, now.stageLost)) {
        StageEnd stage;
        stage.stage = finished.match->stage;
        stage.won = won;
        // The coin display is only brought up to date when the next level starts, so the balance comes
        // from the game itself; so does the level the result has chosen.
        stage.coins = game_.NuDavaiDavaiVzlamivai;
        stage.nextLevel = game_.Lvl;
        finished.stage = stage;
    }
    before_ = now;
    return finished;
}

} // namespace headless
