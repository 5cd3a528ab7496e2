// The field a match leaves behind: the winners celebrate in the poses the reset drew, the losers' survivors
// and everyone's motion stop, the camera turns to the winners, fireworks after a win; and the next field
// reset takes all of it back.

#include "game/support/FlowSteps.h"

#include <array>

#include "game/match/CamController.h"
#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace flow_test {
namespace {

std::array<platform::ParticleEffect*, 5> fireworks(const GameController& g) {
    return {g.Salut1, g.Salut2, g.Salut3, g.Salut4, g.Salut5};
}

// The celebration pose 1..5 a character plays (0: none), read from its flags.
int celebrationPose(const platform::Animator& anim) {
    // Zero means no pose seen so far, so a second set flag is reported, as more than one
    // celebration at a time is an error.
    int pose = 0;
    for (int n = 1; n <= 5; ++n)
        if (anim.getBool(animparams::flexBool(n))) {
            EXPECT_EQ(pose, 0) << "one celebration flag per character";
            pose = n;
        }
    return pose;
}

// Compares each axis with a small tolerance, since positions worked out through parent transforms
// carry rounding errors.
void expectNear(platform::Vec3 actual, platform::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Follows one won match from the last knock-out to the next reset, checking first that the
// celebration is set up and then that the reset undoes it.
TEST(MatchEnd, TheWinnersCelebrateTheCameraTurnsToThemAndTheFireworksPlayUntilTheNextReset) {
    GameFixture game;
    GameController& g = gc(game);
    game.pressButton("PlayButton");
    game.advanceSeconds(0.5);
    knockOut(game, true);
    ASSERT_TRUE(g.WINBool);

    // Copied now because the next reset draws new poses into these fields. The order is slot
    // order, so index i belongs to player i.
    const std::array<int, 5> poses{g.RndFlexPlayer1, g.RndFlexPlayer2, g.RndFlexPlayer3, g.RndFlexPlayer4,
                                   g.RndFlexPlayer5};
    for (size_t i = 0; i < 5; ++i) {
        const PlayersController& player = *game.scene().players[i];
        EXPECT_EQ(celebrationPose(*player.BodyAnim), poses[i]) << "home " << i;
        EXPECT_EQ(celebrationPose(*game.scene().enemies[i]->BodyAnim), 0) << "opponent " << i;
        EXPECT_EQ(player.Speed, 0.0f);
        EXPECT_EQ(game.scene().enemies[i]->Speed, 0.0f);
        // A position routine left running could move a celebrating player, so it must have ended
        // along with the speed.
        EXPECT_FALSE(player.isRoutineRunning("ChoosePositionIE"));
        for (std::string_view flag : {animparams::Bok, animparams::Run45Left, animparams::Run45Right})
            EXPECT_FALSE(player.BodyAnim->getBool(flag)) << flag;
    }

    const CamController& camera = *g.CMSC;
    // The camera follows the body of the current thrower. Its centre target takes just x and z
    // from there and sits at a fixed height of 2.45.
    const platform::Vec3 thrower = g.BCSC->TCSC->Body->transform().position();
    EXPECT_EQ(camera.Yzn, 180.0f);
    expectNear(camera.ControllerTarget->position(), g.WinTarget->position());
    expectNear(camera.CentrTarget->position(), {thrower.x, 2.45f, thrower.z});
    expectNear(camera.CamPlayerPos->position(), thrower);
    for (const platform::ParticleEffect* salut : fireworks(g)) {
        EXPECT_TRUE(salut->isPlaying());
        expectNear(salut->transform().position(), g.BCSC->TCSC->transform().position());
    }

    game.advanceFrames(3);
    // Earlier resets may have cleared the effect already, so the test compares with this count
    // instead of expecting exactly 1.
    const int clearedBefore = g.Salut1->clearCount();
    game.pressButton("NextGameButton");
    for (const platform::ParticleEffect* salut : fireworks(g)) {
        EXPECT_FALSE(salut->isPlaying());
        EXPECT_EQ(salut->clearCount(), clearedBefore + 1);
    }
    // The turn of 180 towards the winners has to be taken back, or the next match would begin
    // facing the wrong way.
    EXPECT_EQ(camera.Yzn, 0.0f);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(celebrationPose(*game.scene().players[i]->BodyAnim), 0) << "home " << i;
}

// Loses a whole stage on level 3. The first match is lost with two opponents already down, the
// other two with none, and after the third the full-loss menu must show.
TEST(MatchEnd, AfterALostStageTheOpponentsCelebrateAndTheNextLevelStartsEveryoneAtHome) {
    GameFixture game(storedInts({{"Lvl", 3}}));
    GameController& g = gc(game);
    game.pressButton("PlayButton");
    game.advanceSeconds(0.5);
    knockOut(game, true, 2);
    knockOut(game, false);
    game.advanceFrames(3);
    // Two more losses after the one above; each pass starts the next match through the lost-match
    // button before knocking the home team out.
    for (int match = 0; match < 2; ++match) {
        game.pressButton("NextGameButtonLoose");
        game.advanceSeconds(0.5);
        knockOut(game, false);
        game.advanceFrames(3);
    }
    ASSERT_TRUE(g.MainMenuAnim->getBool(menuflags::FullLooseBool));

    // The opponents' poses this time, read before the next level's reset draws new ones.
    const std::array<int, 5> poses{g.RndFlexEnemy1, g.RndFlexEnemy2, g.RndFlexEnemy3, g.RndFlexEnemy4,
                                   g.RndFlexEnemy5};
    for (size_t i = 0; i < 5; ++i) {
        const EnemyController& enemy = *game.scene().enemies[i];
        EXPECT_EQ(celebrationPose(*enemy.BodyAnim), poses[i]) << "opponent " << i;
        EXPECT_EQ(celebrationPose(*game.scene().players[i]->BodyAnim), 0) << "home " << i;
        EXPECT_EQ(enemy.Speed, 0.0f);
        EXPECT_FALSE(enemy.isRoutineRunning("ChoosePositionIE"));
    }
    for (const platform::ParticleEffect* salut : fireworks(g))
        EXPECT_FALSE(salut->isPlaying()) << "fireworks only for the home team's wins";
    // Shown by the lost stage; seeing it on here gives the check that the next level hides it
    // something to prove.
    EXPECT_TRUE(g.Medal2->activeSelf());

    game.pressButton("NextLvlButton");
    // The camera goes back to the places of slot 0, which holds the ball after a reset.
    expectNear(g.CMSC->CamPlayerPos->position(), g.BCSC->CameraPosBox[0]->position());
    expectNear(g.CMSC->CentrTarget->position(), g.BCSC->CentrPosBox[0]->position());
    for (size_t i = 0; i < 5; ++i) {
        const PlayersController& player = *game.scene().players[i];
        const EnemyController& enemy = *game.scene().enemies[i];
        // The characters and their movement targets both return to the zone; a target left
        // elsewhere would send a character off as soon as it moves.
        expectNear(player.transform().position(), player.Zone->position());
        expectNear(enemy.transform().position(), enemy.Zone->position());
        expectNear(player.TargetPlayerPos->position(), player.Zone->position());
        expectNear(enemy.TargetEnemyPos->position(), enemy.Zone->position());
        EXPECT_EQ(celebrationPose(*enemy.BodyAnim), 0) << "opponent " << i;
        // Fails just for an enabled controller in slots 1 to 4; slot 0 passes either way, so this
        // line does not prove that slot 0 aims.
        EXPECT_FALSE(game.scene().ball->TCSCbox[i]->enabled() && i != 0) << "only slot 0 aims";
    }
    for (platform::GameObject* hidden :
         {g.Medal1, g.Medal2, g.Medal3, g.Palka1, g.Palka2, g.Palka3, g.Perek1})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    // An emptied fill leaves nothing of the old medal's progress on the next level.
    EXPECT_EQ(g.MedalFone2->fillAmount(), 0.0f);
}

} // namespace
} // namespace flow_test
