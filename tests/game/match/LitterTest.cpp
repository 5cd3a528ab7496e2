// The look-alike ball of a knock-out does not stay on the court: once it lies still it shrinks away and is
// hidden (a hidden object takes part in no physics), and one that rolls on goes after a while all the same.

#include "game/support/MatchFixture.h"

#include "game/match/RestingLitter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace {

struct LitterTest : MatchTest {
    // Knocks opponent 0 out with a straight throw and returns its look-alike ball once it is bouncing.
    platform::GameObject& knockOutTheFirstOpponent() {
        readyStanding();
        EnemyController& target = *s.enemies[0];
        game.random().scriptInts({losingDraw(target)});
        tap();
        waitForRelease();
        for (int i = 0; i < 60 && target.ActiveBool; ++i)
            game.advanceFrames(1);
        EXPECT_FALSE(target.ActiveBool);
        EXPECT_TRUE(target.FakeBall->activeSelf());
        return *target.FakeBall;
    }
};

TEST_F(LitterTest, ALookAlikeBallRollsAwayThenShrinksAwayAndLeavesThePhysicsWorld) {
    platform::GameObject& fake = knockOutTheFirstOpponent();
    game.advanceSeconds(RestingLitter::kLongestSeconds - 1.0);
    ASSERT_TRUE(fake.activeSelf());
    EXPECT_EQ(fake.transform().localScale(), platform::Vec3(1.0f));
    game.advanceSeconds(1.0 + RestingLitter::kFadeSeconds * 0.5);
    EXPECT_LT(fake.transform().localScale().x, 0.9f) << "it shrinks away rather than vanishing";
    game.advanceSeconds(RestingLitter::kFadeSeconds * 0.5 + 0.1);
    ASSERT_FALSE(fake.activeSelf());
    EXPECT_EQ(fake.transform().localScale(), platform::Vec3(1.0f)) << "full size for the next knock-out";
}

TEST_F(LitterTest, OneLyingStillGoesSoonerAndAShownOneStartsOver) {
    platform::GameObject& fake = knockOutTheFirstOpponent();
    platform::Body& body = *s.enemies[0]->FakeBallRB;
    game.advanceFrames(2);
    body.setKinematic(true); // held where it is: it reads as lying still
    game.advanceSeconds(RestingLitter::kRestSeconds - 0.1);
    EXPECT_TRUE(fake.activeSelf());
    EXPECT_EQ(fake.transform().localScale(), platform::Vec3(1.0f));
    game.advanceSeconds(0.2 + RestingLitter::kFadeSeconds);
    EXPECT_FALSE(fake.activeSelf());

    // Shown again by a later knock-out, it gets its full time again.
    fake.setActive(true);
    game.advanceSeconds(RestingLitter::kRestSeconds - 0.1);
    EXPECT_TRUE(fake.activeSelf());
    EXPECT_EQ(fake.transform().localScale(), platform::Vec3(1.0f));
}

} // namespace
