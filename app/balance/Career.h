#pragma once
// One career of a study: a fresh game (or one started at a later level), the autoplay player at one
// skill, played for a number of stages, every finished match and stage written down as a row.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/Skill.h"

namespace scene {
struct SceneData;
}

namespace balance {

struct CareerPlan {
    int index = 0;     // the career's number in its study; it alone fixes the career's seed
    uint64_t seed = 0; // the game's seed (the player's follows from it)
    bot::Skill skill = bot::Skill::Average;
    int stages = 0;    // finished stages to play
    int fromLevel = 1; // 1: a fresh save, consent notice and all
};

struct MatchRow {
    int career = 0;
    std::string skill;
    int stage = 0; // the stage's number within the career, from 1
    int level = 0;
    int game = 0; // the match's number within its stage
    bool won = false;
    int seconds = 0;   // the match clock at its end
    int homeScore = 0; // the stage's score after this match
    int awayScore = 0;
    int throws = 0;      // the player's throws in the match
    int fireShots = 0;   // fire shots thrown
    int fireHits = 0;    // of them, those that knocked an opponent out
    double playTime = 0; // game seconds since the career began
};

struct StageRow {
    int career = 0;
    std::string skill;
    int stage = 0;
    int level = 0;
    std::string stageName;
    std::string tournament;
    int year = 0;    // the in-game year the stage was played in
    int olympic = 0; // the position in the four-year cycle
    bool won = false;
    int matches = 0;
    int nextLevel = 0;
    int coins = 0;       // the balance after the stage's pay
    int tournaments = 0; // finished tournaments so far
    double playTime = 0;
};

enum class CareerEnd { Complete, Stuck }; // Stuck: no match ended for half an hour of play
// A match ends only by knock-outs; a career in which none has ended for this long never will again.
inline constexpr double kLongestMatchSeconds = 30.0 * 60.0;

struct CareerRow {
    int career = 0;
    std::string skill;
    uint64_t seed = 0;
    int stages = 0; // stages played
    CareerEnd end = CareerEnd::Complete;
    int highestLevel = 0;
    int finalLevel = 0; // the level the next stage would be played at
    int year = 0;
    double playTime = 0;
};

struct CareerRecord {
    std::vector<MatchRow> matches;
    std::vector<StageRow> stages;
    CareerRow career;
};

// The game's seed of career `index` in a study seeded with `studySeed`.
uint64_t careerSeed(uint64_t studySeed, int index);

// Plays the career. Returns false, with the record incomplete, when `stop` was raised before it ended.
bool playCareer(const scene::SceneData& data, const CareerPlan& plan, const std::atomic<bool>& stop,
                CareerRecord& record);

} // namespace balance
