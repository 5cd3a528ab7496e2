// The field reset between matches: everyone back in play, the ball with home slot 0, new celebration poses,
// the warm-up pattern, and the play button's pressable window.

#include "game/support/FlowSteps.h"

#include <algorithm>
#include <set>

#include "game/match/ThrowController.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace flow_test {
namespace {

// Comparing as sets ignores order but catches repeats: 1, 2, 2, 4, 5 shrinks to four elements and
// no longer equals 1 to 5.
std::set<int> asSet(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

// Each team's five poses must be a reordering of 1 to 5, so no two teammates share a celebration.
// The teams are checked apart, since a home and an opponent slot may hold the same number.
void expectPosesArePermutations(const GameController& g) {
    const std::set<int> all{1, 2, 3, 4, 5};
    EXPECT_EQ(
        asSet({g.RndFlexPlayer1, g.RndFlexPlayer2, g.RndFlexPlayer3, g.RndFlexPlayer4, g.RndFlexPlayer5}),
        all);
    EXPECT_EQ(asSet({g.RndFlexEnemy1, g.RndFlexEnemy2, g.RndFlexEnemy3, g.RndFlexEnemy4, g.RndFlexEnemy5}),
              all);
}

// The state in which home slot 0 holds the ball: parented to that hand with no offset, and with
// physics off so that neither gravity nor a leftover velocity pulls it away. The tag and team must
// read as the home team's too, whoever held the ball last.
void expectBallWithHomeSlotZero(GameFixture& game) {
    const BallController& ball = *game.scene().ball;
    EXPECT_EQ(ball.Hand, ball.PlayerHandsBox[0]);
    EXPECT_EQ(ball.transform().parent(), ball.PlayerHandsBox[0]);
    EXPECT_EQ(ball.transform().localPosition(), platform::Vec3(0.0f));
    EXPECT_EQ(ball.gameObject().tag(), "Ball");
    EXPECT_EQ(ball.Team, "Player");
    EXPECT_TRUE(ball.BallRigidbody->isKinematic());
    EXPECT_FALSE(ball.BallRigidbody->usesGravity());
    EXPECT_FALSE(ball.HitBool);
    EXPECT_EQ(ball.TCSC, ball.TCSCbox[0]);
    EXPECT_TRUE(ball.TCSC->enabled());
}

// The warm-up number each slot plays (0: none), read from its flags.
int warmUpNumber(const platform::Animator& anim) {
    // Zero doubles as the mark that no flag was seen yet, so a second set flag trips the check
    // below, and the later number is then returned.
    int number = 0;
    for (int n = 1; n <= 3; ++n)
        if (anim.getBool(animparams::razminka(n))) {
            EXPECT_EQ(number, 0) << "one warm-up flag per slot";
            number = n;
        }
    return number;
}

// Two opponents go down first and then the whole home team, so the match is lost with three
// opponents standing. That mix shows that the reset revives everyone but sets the get-up flag just
// on those who were down.
TEST(FieldReset, AfterALostMatchEveryoneIsBackInPlayAndOnlyTheKnockedOutGetUp) {
    GameFixture game;
    GameController& g = gc(game);
    game.pressButton("PlayButton");
    game.advanceSeconds(0.5);
    knockOut(game, true, 2);
    knockOut(game, false);
    game.advanceFrames(3);
    ASSERT_TRUE(g.LoseBool);
    ASSERT_EQ(g.EnemyInt, 3);

    game.pressButton("NextGameButtonLoose");
    const BallController& ball = *game.scene().ball;
    for (size_t i = 0; i < 5; ++i) {
        const PlayersController& player = *game.scene().players[i];
        const EnemyController& enemy = *game.scene().enemies[i];
        EXPECT_TRUE(player.ActiveBool);
        EXPECT_TRUE(enemy.ActiveBool);
        EXPECT_EQ(ball.PlayersHands[i], ball.PlayerHandsBox[i]);
        EXPECT_EQ(ball.EnemyHands[i], ball.EnemyHandsBox[i]);
        EXPECT_TRUE(player.BodyAnim->getBool(animparams::Reset)) << "home " << i;
        // Opponents 0 and 1 were knocked out and must get up; 2, 3 and 4 were still standing, so a
        // get-up flag on them would be wrong.
        EXPECT_EQ(enemy.BodyAnim->getBool(animparams::Reset), i < 2) << "opponent " << i;
        EXPECT_TRUE(player.BodyCollider->enabled());
        EXPECT_EQ(player.Speed, player.SpeedConst);
        EXPECT_EQ(enemy.Speed, enemy.SpeedZn);
        for (std::string_view flag : animparams::FlexBool)
            EXPECT_FALSE(enemy.BodyAnim->getBool(flag));
    }
    EXPECT_EQ(g.EnemyInt, 5);
    EXPECT_EQ(g.PlayerInt, 5);
    EXPECT_FALSE(g.WINBool || g.LoseBool || g.RestartBool);
    EXPECT_EQ(g.EnemyUklonInt, 0);
    expectBallWithHomeSlotZero(game);
    expectPosesArePermutations(g);
    // The stage's state belongs to the results, not to the reset.
    EXPECT_EQ(g.EnemyScore, 1);
    // The lost match is counted, so the second match of the stage comes next and the opponents
    // keep their point.
    EXPECT_EQ(g.GameInt, 2);
    EXPECT_TRUE(g.EnemyCnobeY[0]->activeSelf());
}

// Each seed builds a new game, whose start-up reset draws the pattern anew, so the rules between
// slots are held against several draws and not one lucky order.
TEST(FieldReset, TheWarmUpPatternMirrorsSlotsThreeAndFourDifferentlyPerTeam) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameSetup setup;
        setup.seed = seed;
        GameFixture game(setup);
        std::array<int, 5> home{}, enemy{};
        for (size_t i = 0; i < 5; ++i) {
            home[i] = warmUpNumber(*game.scene().players[i]->BodyAnim);
            enemy[i] = warmUpNumber(*game.scene().enemies[i]->BodyAnim);
            // Slots 0 to 2 play at speed 1 and slots 3 and 4 at -1, the same for both teams.
            const float expectedSpeed = i < 3 ? 1.0f : -1.0f;
            EXPECT_EQ(game.scene().players[i]->BodyAnim->getFloat(animparams::Speed), expectedSpeed);
            EXPECT_EQ(game.scene().enemies[i]->BodyAnim->getFloat(animparams::Speed), expectedSpeed);
        }
        // Three slots equal to the set 1, 2, 3 means each number is used once, and it also rules
        // out a slot with no warm-up at all.
        for (const auto& team : {home, enemy})
            EXPECT_EQ(asSet({team[0], team[1], team[2]}), asSet({1, 2, 3}));
        // Slots 3 and 4 copy slots 1 and 2, straight for the opponents and crossed for the home
        // team. If both drew 2, 3, 1, the opponents would show 2, 3, 1, 3, 1 and the home team 2,
        // 3, 1, 1, 3.
        EXPECT_EQ(enemy[1], enemy[3]);
        EXPECT_EQ(enemy[2], enemy[4]);
        EXPECT_EQ(home[2], home[3]);
        EXPECT_EQ(home[1], home[4]);
        EXPECT_TRUE(game.scene().ball->TCSC->BlockedBool);
        expectBallWithHomeSlotZero(game);
        expectPosesArePermutations(gc(game));
    }
}

// Records, at every pulse, whether the play button could be pressed and whether a reset was running.
class WindowSpy : public platform::Haptics {
  public:
    // Keeps a reference, so each pulse reads the controller's state at that moment; the controller
    // has to outlive the spy.
    explicit WindowSpy(const GameController& g) : g_(g) {}
    void pulse(platform::HapticPulse kind) override {
        Haptics::pulse(kind);
        seen.emplace_back(g_.PlayButton->interactable(), g_.RestartBool);
    }
    // One entry per pulse in the order they came: first whether the button was interactable, then
    // whether the reset was running.
    std::vector<std::pair<bool, bool>> seen;

  private:
    const GameController& g_;
};

TEST(FieldReset, ThePlayButtonIsPressableOnlyOnceTheResetIsOver) {
    GameFixture game;
    GameController& g = gc(game);
    EXPECT_TRUE(game.isPressable("PlayButton"));
    playMatches(game, "W");

    // The reference is taken before the pointer is moved away. Moving hands over ownership but
    // leaves the object where it is, so the reference holds as long as the game keeps this
    // service.
    auto spy = std::make_unique<WindowSpy>(g);
    WindowSpy& seen = *spy;
    game.world().services().haptics = std::move(spy);
    game.pressButton("NextGameButton");
    // The next-match button's own pulse, then the pulse of the match start run inside the reset.
    ASSERT_GE(seen.seen.size(), 2u);
    EXPECT_EQ(seen.seen[0], std::make_pair(true, false));
    EXPECT_EQ(seen.seen[1], std::make_pair(false, true))
        << "the match starts while the button is still locked";
    EXPECT_TRUE(g.PlayButton->interactable());
    EXPECT_FALSE(g.RestartBool);
    // The reset that follows a first match leads straight into the next one, so the warm-up flags
    // seen after start-up must all be off here.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(warmUpNumber(*game.scene().players[i]->BodyAnim), 0) << "no warm-up before a started match";
        EXPECT_EQ(warmUpNumber(*game.scene().enemies[i]->BodyAnim), 0);
    }
}

} // namespace
} // namespace flow_test
