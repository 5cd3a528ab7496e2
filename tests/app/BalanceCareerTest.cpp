// Careers of the balance lab played in the test process: the player's skills, the starting save of a
// later level, and that a strong player climbs the whole career.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "app/balance/Career.h"
#include "app/balance/Results.h"
#include "app/balance/StartingSave.h"
#include "app/balance/Study.h"
#include "app/support/Play.h"
#include "app/support/SaveFile.h"
#include "platform/store/MemoryStore.h"
#include "scene/SceneData.h"

namespace {

using balance::CareerPlan;
using balance::CareerRecord;

CareerRecord play(const CareerPlan& plan) {
    const std::atomic<bool> stop{false};
    CareerRecord record;
    EXPECT_TRUE(balance::playCareer(apptest::sceneData(), plan, stop, record));
    return record;
}

TEST(BalanceSkill, NamesRoundTripAndAverageIsTheHeadlessPlayer) {
    for (const bot::Skill skill : bot::allSkills())
        EXPECT_EQ(bot::skillNamed(bot::skillName(skill)), skill);
    EXPECT_FALSE(bot::skillNamed("expert"));
    // Seeded headless games must not change: the average player is the one they have always had.
    const bot::BotSettings average = bot::settingsFor(bot::Skill::Average), headless{};
    EXPECT_EQ(average.aimErrorDegrees, headless.aimErrorDegrees);
    EXPECT_EQ(average.reactionSeconds, headless.reactionSeconds);
    EXPECT_EQ(average.readingSeconds, headless.readingSeconds);
    const bot::BotSettings weak = bot::settingsFor(bot::Skill::Weak),
                           strong = bot::settingsFor(bot::Skill::Strong);
    EXPECT_GT(weak.aimErrorDegrees, average.aimErrorDegrees);
    EXPECT_LT(strong.aimErrorDegrees, average.aimErrorDegrees);
    EXPECT_GT(strong.aimErrorDegrees, 0.0f) << "a good human, not a perfect aim";
}

// Seeded: a different physics or rule change may move the exact stage, so the bound leaves room.
TEST(BalanceCareer, AStrongPlayerFromAFreshSaveReachesLevel40) {
    const CareerRecord record = play({.index = 0,
                                      .seed = balance::careerSeed(1, 0),
                                      .skill = bot::Skill::Strong,
                                      .stages = 70,
                                      .fromLevel = 1});
    const auto reached = std::find_if(record.stages.begin(), record.stages.end(),
                                      [](const balance::StageRow& s) { return s.nextLevel == 40; });
    ASSERT_NE(reached, record.stages.end()) << "highest level " << record.career.highestLevel;
    EXPECT_EQ(record.career.highestLevel, 40);
    EXPECT_EQ(record.career.end, balance::CareerEnd::Complete);
    // Rows agree with each other: stage numbers count up, each stage's matches end with its score.
    for (size_t i = 0; i < record.stages.size(); ++i)
        EXPECT_EQ(record.stages[i].stage, static_cast<int>(i) + 1);
    int matches = 0;
    for (const balance::StageRow& stage : record.stages)
        matches += stage.matches;
    EXPECT_EQ(matches, static_cast<int>(record.matches.size()));
    EXPECT_TRUE(std::all_of(record.matches.begin(), record.matches.end(),
                            [](const balance::MatchRow& m) { return m.seconds > 0 && m.throws > 0; }));
}

TEST(BalanceCareer, StrongerPlayersWinMoreStagesAndHitWithMoreFireShots) {
    std::vector<double> share, fireHitShare;
    for (const bot::Skill skill : bot::allSkills()) {
        int won = 0, played = 0, fireShots = 0, fireHits = 0;
        for (int career = 0; career < 8; ++career) {
            const CareerRecord record =
                play({.index = career, .seed = balance::careerSeed(7, career), .skill = skill, .stages = 6});
            for (const balance::StageRow& stage : record.stages) {
                ++played;
                won += stage.won;
            }
            for (const balance::MatchRow& match : record.matches) {
                EXPECT_LE(match.fireHits, match.fireShots);
                fireShots += match.fireShots;
                fireHits += match.fireHits;
            }
        }
        share.push_back(static_cast<double>(won) / played);
        ASSERT_GT(fireShots, 0) << bot::skillName(skill);
        fireHitShare.push_back(static_cast<double>(fireHits) / fireShots);
    }
    EXPECT_LT(share[0], share[1]) << "weak against average";
    EXPECT_LT(share[1], share[2]) << "average against strong";
    // A fire shot cannot be dodged, but it can still be thrown wide.
    EXPECT_LT(fireHitShare[0], fireHitShare[2]) << "weak against strong";
    EXPECT_LT(fireHitShare[0], 1.0) << "the weak player throws some fire shots wide";
}

TEST(BalanceCareer, StartingSaveIsACareerFirstReachingTheLevel) {
    const scene::LevelTables& levels = apptest::sceneData().levels;
    EXPECT_TRUE(balance::startingSave(levels, 1)->values().empty()) << "level 1 is a fresh save";

    const auto save = balance::startingSave(levels, 37);
    EXPECT_EQ(save->getInt("Lvl"), 37);
    EXPECT_EQ(save->getInt("YearInt"), 2020);
    EXPECT_EQ(save->getInt("OlympicGamesInt"), 4);
    EXPECT_EQ(save->getInt("AgreementInt"), 1);
    EXPECT_EQ(save->getInt("TournamentInt"), 9);
    EXPECT_EQ(save->getString("PTname1"), levels.TournamentNameTextBox[4]);
    EXPECT_EQ(save->getString("PTname9"), levels.TournamentNameTextBox[36] + " 2020");
    EXPECT_EQ(save->getInt("PTplace9"), 1);
    EXPECT_FALSE(save->hasKey("PTname10"));

    // The game loads it and plays its first stage there: the Olympic tournament of the first year.
    const CareerRecord record =
        play({.index = 0, .seed = 3, .skill = bot::Skill::Strong, .stages = 1, .fromLevel = 37});
    ASSERT_EQ(record.stages.size(), 1u);
    EXPECT_EQ(record.stages[0].level, 37);
    EXPECT_EQ(record.stages[0].year, 2020);
    EXPECT_EQ(record.stages[0].olympic, 4);
    EXPECT_EQ(record.stages[0].tournament, levels.TournamentNameTextBox[37] + " 2020");
    EXPECT_EQ(record.stages[0].tournaments, record.stages[0].won ? 9 : 10);
}

TEST(BalanceCareer, AStopEndsTheCareerUnfinished) {
    const std::atomic<bool> stop{true};
    CareerRecord record;
    EXPECT_FALSE(balance::playCareer(apptest::sceneData(), {.seed = 1, .stages = 1}, stop, record));
    EXPECT_TRUE(record.stages.empty());
}

} // namespace

namespace {

// Data the game cannot play (a ball too heavy to reach the other side, which the load's check would refuse)
// ends every career stuck; the study says which, and its summary leads with them.
TEST(BalanceCareer, DataThatBreaksTheGameEndsCareersStuckAndTheStudySaysWhich) {
    scene::SceneData broken = apptest::sceneData();
    broken.tuning.ballMass = 1000.0f;
    apptest::ScratchFolder scratch;
    balance::ResultFiles files(scratch.path());
    const balance::StudyPlan plan{.careers = 2, .stages = 1, .skills = {bot::Skill::Average}};
    const balance::StudyOutcome outcome = balance::runStudy(broken, plan, 2, files, {});
    EXPECT_EQ(outcome.done, 2);
    ASSERT_EQ(outcome.stuck.size(), 2u);
    for (const balance::CareerRow& career : outcome.stuck) {
        EXPECT_EQ(career.end, balance::CareerEnd::Stuck);
        EXPECT_EQ(career.stages, 0);
        EXPECT_EQ(career.finalLevel, 1);
    }
    EXPECT_EQ(outcome.threads, 2);
}

} // namespace
