#pragma once
// Whole matches for the flow tests. A match starts with the play button (or the next-match button of the
// result screen) and ends with the last knock-out of one side, given through the characters' own being-hit
// operation with the ball tagged as a throw of the other side. A thrown ball ends in the same call; aiming
// five hits at running characters would need a long scripted rally for every match of every stage.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/match/BallController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/support/GameFixture.h"

namespace flow_test {

inline GameController& gc(GameFixture& game) { return *game.scene().game; }

// Knocks out every character of one side that is still in play; the last knock-out ends the match.
inline void knockOut(GameFixture& game, bool opponents, int count = 5) {
    BallController& ball = *game.scene().ball;
    for (int i = 0; i < 5 && count > 0; ++i) {
        if (opponents) {
            EnemyController& enemy = *game.scene().enemies[static_cast<size_t>(i)];
            if (!enemy.ActiveBool) continue;
            ball.gameObject().setTag(std::string(tags::Ball));
            enemy.Popadanie();
        } else {
            PlayersController& player = *game.scene().players[static_cast<size_t>(i)];
            if (!player.ActiveBool) continue;
            ball.gameObject().setTag(std::string(tags::EnemyBall));
            player.Popadanie();
        }
        --count;
    }
}

// Plays matches from the current screen: 'W' a won match, 'L' a lost one. The first is started with the
// play button, each later one with the next-match button of the screen the match before left.
inline void playMatches(GameFixture& game, std::string_view results) {
    char previous = 0;
    for (const char result : results) {
        game.advanceFrames(3);
        if (previous == 0)
            game.pressButton("PlayButton");
        else
            game.pressButton(previous == 'W' ? "NextGameButton" : "NextGameButtonLoose");
        game.advanceSeconds(0.5);
        knockOut(game, result == 'W');
        previous = result;
    }
    game.advanceFrames(3);
}

inline GameSetup storedInts(std::initializer_list<std::pair<std::string, int64_t>> ints) {
    GameSetup setup;
    for (const auto& entry : ints)
        setup.ints.push_back(entry);
    return setup;
}

} // namespace flow_test
