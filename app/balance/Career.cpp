/*
 * Plays one seeded career frame by frame with the autoplay player and fills a CareerRecord with a
 * row for each finished match and stage. The game session gives running totals and the current
 * state, so the loop keeps the values of the last match and writes differences. A career ends when
 * its stages are done, when no match ends for too long, or when a stop is asked for.
 */
#include "app/balance/Career.h"

#include "app/balance/StartingSave.h"
#include "app/headless/GameSession.h"
#include "game/core/GameController.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace balance {

namespace {

// Where the career stands while a stage is played. The level step is taken by the match that decides the
// stage, so the stage's own level and year are read after any earlier match of it (a stage always has
// at least three).
struct StageAt {
    int level = 0, year = 0, olympic = 0;
    std::string tournament;
};

StageAt stageNow(const GameController& game) {
    return {game.Lvl, game.YearInt, game.OlympicGamesInt, game.TournamentNameString};
}

// Fire shots as the game tells them: each ends in a hit or a miss.
struct FireCount {
    // Adds each test's result as 0 or 1: a hit raises both totals, a miss only `shots`. Three hits
    // and two misses make 5 and 3.
    void count(const scene::Readout& frame) {
        for (const match::Event& event : frame.happened) {
            shots +=
                event.what == match::Happening::FireShotHit || event.what == match::Happening::FireShotMissed;
            hits += event.what == match::Happening::FireShotHit;
        }
    }
    int shots = 0, hits = 0;
};

} // namespace

// Depends on nothing but the study's seed and the career's number, so a career is the same in a
// shard as in a full run. The unsigned arithmetic wraps around on overflow, which is well defined.
uint64_t careerSeed(uint64_t studySeed, int index) {
    return headless::playerSeedFor(studySeed * 0x100000001B3ull + static_cast<uint64_t>(index));
}

// False means stopped: `record` then holds only part of a career. A stuck career still returns
// true and keeps its rows.
bool playCareer(const scene::SceneData& data, const CareerPlan& plan, const std::atomic<bool>& stop,
                CareerRecord& record) {
    headless::GameSession session(data, startingSave(data.levels, plan.fromLevel), plan.seed,
                                  bot::settingsFor(plan.skill));
    session.world().services().log->toStandardError = false;
    const GameController& game = session.game();
    const std::string skill(bot::skillName(plan.skill));
    FireCount fire;

    CareerRow& career = record.career;
    career = {plan.index, skill, plan.seed, 0, CareerEnd::Complete, game.Lvl, game.Lvl, game.YearInt, 0.0};
    StageAt stage = stageNow(game);
    int matchesInStage = 0, throwsBefore = 0, fireShotsBefore = 0, fireHitsBefore = 0;
    double lastResultAt = 0.0;
    while (career.stages < plan.stages) {
        // Relaxed order is enough, as only the flag's own value matters here.
        if (stop.load(std::memory_order_relaxed)) return false;
        const headless::Finished finished = session.frame();
        fire.count(session.readout());
        const double now = session.world().time();
        if (finished.match) {
            // When the deciding match of a level 7 stage lifts the game to level 8, `stage` is
            // left alone and both rows still say 7.
            if (!finished.stage) stage = stageNow(game);
            const headless::MatchEnd& end = *finished.match;
            // A total for the whole career: 40 throws after one match and 65 after the next make
            // 25 for the second.
            const int throws = session.player()->counts().throws;
            record.matches.push_back({plan.index, skill, career.stages + 1, stage.level, end.game, end.won,
                                      end.clockSeconds, end.homeScore, end.awayScore, throws - throwsBefore,
                                      fire.shots - fireShotsBefore, fire.hits - fireHitsBefore, now});
            throwsBefore = throws;
            fireShotsBefore = fire.shots;
            fireHitsBefore = fire.hits;
            ++matchesInStage;
            lastResultAt = now;
        }
        // Comes after the match part, so that the deciding match is counted in matchesInStage and
        // its row gets the number of the stage it belongs to.
        if (finished.stage) {
            const headless::StageEnd& end = *finished.stage;
            ++career.stages;
            record.stages.push_back({plan.index, skill, career.stages, stage.level, end.stage,
                                     stage.tournament, stage.year, stage.olympic, end.won, matchesInStage,
                                     end.nextLevel, end.coins, game.TournamentInt, now});
            matchesInStage = 0;
            career.highestLevel = std::max(career.highestLevel, end.nextLevel);
        }
        // Measured in the game's own time since the last match result, so a slow machine does not
        // make a career stuck.
        if (now - lastResultAt > kLongestMatchSeconds) {
            career.end = CareerEnd::Stuck;
            break;
        }
    }
    career.finalLevel = game.Lvl;
    career.year = game.YearInt;
    career.playTime = session.world().time();
    return true;
}

} // namespace balance
