// A lost match, and a lost stage: its place in the history, the fall-back and the end of the year.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/core/StoredProgress.h"
#include "game/flow/MatchEnds.h"
#include "game/match/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Ui.h"

namespace {

// What a lost stage costs, by stage position 1/8, 1/4, semifinal, final.
struct LostStage {
    int medals;
    int backThisTournament;     // levels back to the first stage of this tournament
    int backTournamentBefore;   // levels back to the first stage of the tournament before
    int placingMin, placingMax; // the placing stored, drawn from both ends included
};

constexpr std::array<LostStage, 4> kLostStages{{
    {0, 0, 4, 9, 16},
    {1, 1, 5, 4, 8},
    {2, 2, 6, 3, 3},
    {3, 3, 7, 2, 2},
}};

// Three lost stages without a won final send the player back one tournament.
constexpr int kFallBackLosses = 3;
constexpr int kFirstYearLevel = 29;
constexpr int kFirstLevelOfYearEnd = 33;
constexpr int kFirstOlympicLevel = 37;

} // namespace

void GameController::LooseVoid() {
    platform::KeyValueStore& store = world().store();

    LoseBool = true;
    for (EnemyController* enemy : EnemySCbox) {
        if (!enemy->ActiveBool) continue;
        enemy->StopChoosePosition();
        enemy->Speed = 0.0f;
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right})
            enemy->BodyAnim->setBool(flag, false);
    }
    stopRoutine(routines::game::TimerIe);
    GameNumberText->setText("Game " + std::to_string(GameInt) + " over");
    MainMenuAnim->setBool(menuflags::PlayBool, false);
    MainMenuAnim->setBool(menuflags::PlayBool2, false);
    WinOrLooseText->setText(TeamPlayerName + " lose");

    const std::array<int, 5> poses = results::enemyPoses(*this);
    for (size_t i = 0; i < EnemySCbox.size() && i < poses.size(); ++i)
        EnemySCbox[i]->BodyAnim->setBool(animparams::flexBool(poses[i]), true);

    if (static_cast<size_t>(EnemyScore) < EnemyCnobeY.size())
        EnemyCnobeY[static_cast<size_t>(EnemyScore)]->setActive(true);
    ++EnemyScore;
    EnemyScoreText->setText(std::to_string(EnemyScore));

    FailRateInt = results::raisedBy(FailRateInt, 1);
    store.setInt(stored::FailRateInt.key, FailRateInt);

    if (EnemyScore == BoInt) {
        LvlPbil = LoosePodryadInt;
        LvlBil = Lvl;
        LoosePodryadInt = results::raisedBy(LoosePodryadInt, 1);

        const int lostLevel = Lvl;
        int nextLevel = Lvl;
        const int stage = results::stageIndex(StageName);
        if (stage >= 0) {
            const LostStage& lost = kLostStages[static_cast<size_t>(stage)];
            results::showMedals(*this, lost.medals);
            if (Lvl < 5) {
                nextLevel = 1;
            } else if (LoosePodryadInt >= kFallBackLosses) {
                nextLevel = Lvl - lost.backTournamentBefore;
                LoosePodryadInt = 0;
            } else {
                nextLevel = Lvl - lost.backThisTournament;
            }
            results::appendTournamentResult(*this,
                                            world().random().range(lost.placingMin, lost.placingMax + 1));
        }

        // From the second tournament of the year on, a lost stage ends the year instead.
        if (lostLevel >= kFirstLevelOfYearEnd) {
            OlgameIntbil = OlympicGamesInt;
            if (lostLevel >= kFirstOlympicLevel || OlympicGamesInt >= 4)
                OlympicGamesInt = 1;
            else
                OlympicGamesInt = results::raisedBy(OlympicGamesInt, 1);
            YearInt = results::raisedBy(YearInt, 1);
            nextLevel = kFirstYearLevel;
            store.setInt(stored::OlympicGamesInt.key, OlympicGamesInt);
            store.setInt(stored::YearInt.key, YearInt);
        }

        Lvl = nextLevel;
        MainMenuAnim->setBool(menuflags::FullLooseBool, true);
        store.setInt(stored::Lvl.key, Lvl);
        store.setInt(stored::LoosePodryadInt.key, LoosePodryadInt);
    } else {
        ++GameInt;
        MainMenuAnim->setBool(menuflags::SemiLooseBool, true);
    }
    store.flush();
}
