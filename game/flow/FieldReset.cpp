// The field reset before every match: everyone back in play at home, the ball with home slot 0, the
// camera at its start, the end-of-match decorations gone, then the warm-up or the next match.

#include "game/core/GameController.h"
#include "game/core/Names.h"
#include "game/core/Routines.h"
#include "game/match/BallController.h"
#include "game/match/CamController.h"
#include "game/match/EnemyController.h"
#include "game/match/PlayersController.h"
#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"

namespace {

constexpr platform::Vec3 kControllerTargetStart{0.0f, 15.0f, 0.0f};

// A random order of 1..count: each draw is repeated until it differs from all earlier ones.
template <size_t count> std::array<int, count> randomOrder(platform::Random& random) {
    std::array<int, count> order{};
    for (size_t i = 0; i < count; ++i) {
        bool repeated = true;
        while (repeated) {
            order[i] = random.range(1, static_cast<int>(count) + 1);
            repeated = std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i), order[i]) !=
                       order.begin() + static_cast<std::ptrdiff_t>(i);
        }
    }
    return order;
}

// The warm-up pose of each slot: which of a team's three numbers it plays, and in which direction.
// The two teams mirror each other differently in slots 3 and 4.
struct WarmUpSlot {
    size_t number; // index into the team's random order a, b, c
    float speed;   // the animation's playback rate; -1 plays it backwards
};
constexpr std::array<WarmUpSlot, 5> kEnemyWarmUp{{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {1, -1.0f}, {2, -1.0f}}};
constexpr std::array<WarmUpSlot, 5> kHomeWarmUp{{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {2, -1.0f}, {1, -1.0f}}};

template <class Character>
void startWarmUp(const std::vector<Character*>& team, const std::array<WarmUpSlot, 5>& pattern,
                 platform::Random& random) {
    const std::array<int, 3> numbers = randomOrder<3>(random);
    for (size_t i = 0; i < team.size() && i < pattern.size(); ++i) {
        team[i]->BodyAnim->setBool(animparams::razminka(numbers[pattern[i].number]), true);
        team[i]->BodyAnim->setFloat(animparams::Speed, pattern[i].speed);
    }
}

} // namespace

void GameController::Restart() {
    RestartBool = true;
    PlayButton->setInteractable(false);
    BCSC->TCSC->BlockedBool = true;

    CMSC->SpeedKofValue = 0.0f;
    CMSC->CamPlayerPos->setPosition(BCSC->CameraPosBox.at(0)->position());
    CMSC->CentrTarget->setPosition(BCSC->CentrPosBox.at(0)->position());
    CMSC->ControllerTarget->setLocalPosition(kControllerTargetStart);
    CMSC->CameraTarget->setPosition(CMSC->ControllerTarget->position());
    CMSC->Yzn = 0.0f;
    CMSC->Y = 0.0f;
    CMSC->transform().setLocalRotation(platform::identityRotation());
    CMSC->transform().setPosition(CMSC->CamPlayerPos->position());
    CMSC->Centr->setPosition(CMSC->CentrTarget->position());

    for (size_t i = 0; i < PCSCbox.size(); ++i) {
        PlayersController& player = *PCSCbox[i];
        EnemyController& enemy = *EnemySCbox[i];
        player.BodyCollider->setEnabled(false);
        enemy.BodyCollider->setEnabled(false);
        player.StopChoosePosition();
        enemy.StopChoosePosition();
        player.Speed = 0.0f;
        enemy.Speed = 0.0f;
        player.BodyAnim->setFloat(animparams::Speed, 1.0f);
        enemy.BodyAnim->setFloat(animparams::Speed, 1.0f);
        player.TargetIndex = 0;
        enemy.TargetIndex = 0;
        BCSC->TCSCbox[i]->setEnabled(false);
        BCSC->TCSCbox[i]->BlockedBool = true;
        enemy.transform().setPosition(enemy.Zone->position());
        enemy.TargetEnemyPos->setPosition(enemy.Zone->position());
        player.transform().setPosition(player.Zone->position());
        player.TargetPlayerPos->setPosition(player.Zone->position());
        BCSC->EnemyHands[i] = BCSC->EnemyHandsBox[i];
        BCSC->PlayersHands[i] = BCSC->PlayerHandsBox[i];
        player.ShootingBool = false;
        enemy.ShootingBool = false;
        for (std::string_view flag : animparams::FlexBool) {
            player.BodyAnim->setBool(flag, false);
            enemy.BodyAnim->setBool(flag, false);
        }
        player.BodyCollider->setEnabled(true);
        enemy.BodyCollider->setEnabled(true);
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right}) {
            player.BodyAnim->setBool(flag, false);
            enemy.BodyAnim->setBool(flag, false);
        }
        // Knocked-out characters come back through their get-up clip; those still in play need none.
        if (!player.ActiveBool) player.BodyAnim->setBool(animparams::Reset, true);
        if (!enemy.ActiveBool) enemy.BodyAnim->setBool(animparams::Reset, true);
        player.Speed = player.SpeedConst;
        enemy.Speed = enemy.SpeedZn;
        player.ActiveBool = true;
        enemy.ActiveBool = true;
    }

    WINBool = false;
    LoseBool = false;
    EnemyInt = 5;
    PlayerInt = 5;
    BCSC->TCSC->setEnabled(true);

    BCSC->BallRigidbody->setUseGravity(false);
    BCSC->BallRigidbody->setKinematic(true);
    BCSC->Team = std::string(team::Player);
    BCSC->gameObject().setTag(std::string(tags::Ball));
    BCSC->Hand = BCSC->PlayersHands.at(0);
    platform::Transform& ball = BCSC->transform();
    ball.setParent(BCSC->Hand);
    ball.setPosition(BCSC->Hand->position());
    ball.setLocalPosition({0.0f, 0.0f, 0.0f});
    ball.setLocalRotation(platform::identityRotation());

    EnemyUklonInt = 0;

    const std::array<platform::ParticleEffect*, 5> fireworks{Salut1, Salut2, Salut3, Salut4, Salut5};
    for (platform::ParticleEffect* salut : fireworks)
        salut->clear();
    for (platform::ParticleEffect* salut : fireworks)
        salut->stop();

    MedalFone2->setFillAmount(0.0f);
    MedalFone3->setFillAmount(0.0f);
    for (platform::GameObject* decoration : {Perek1, Perek2, Perek3, Perek4, Perek5, Perek6, Perek7, Perek8,
                                             Medal1, Medal2, Medal3, Palka1, Palka2, Palka3})
        decoration->setActive(false);

    BCSC->HitBool = false;
    // The last throw of the match before may still be waiting for its resolution: left running, it would
    // hand this match's ball to the other side. Stopping it skips its tidy-up, so that is done here.
    BCSC->stopRoutine(routines::ball::HitCheck);
    BCSC->TR->clear();
    BCSC->TR->setEmitting(false);
    BCSC->Mesh->setEnabled(true);
    BCSC->Col->setEnabled(true);
    BCSC->TCSC = BCSC->TCSCbox.at(0);
    BCSC->TCSC->BlockedBool = true;
    BCSC->TCSC->setEnabled(true);

    platform::Random& random = world().random();
    const std::array<int, 5> homePoses = randomOrder<5>(random);
    const std::array<int, 5> enemyPoses = randomOrder<5>(random);
    int* const homeFields[] = {&RndFlexPlayer1, &RndFlexPlayer2, &RndFlexPlayer3, &RndFlexPlayer4,
                               &RndFlexPlayer5};
    int* const enemyFields[] = {&RndFlexEnemy1, &RndFlexEnemy2, &RndFlexEnemy3, &RndFlexEnemy4,
                                &RndFlexEnemy5};
    for (size_t i = 0; i < 5; ++i) {
        *homeFields[i] = homePoses[i];
        *enemyFields[i] = enemyPoses[i];
    }

    if (GameAutoPlayBool) {
        PlayVoid();
    } else {
        startWarmUp(EnemySCbox, kEnemyWarmUp, random);
        startWarmUp(PCSCbox, kHomeWarmUp, random);
    }

    PlayButton->setInteractable(true);
    RestartBool = false;
}
