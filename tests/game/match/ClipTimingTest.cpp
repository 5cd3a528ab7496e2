// The clip timings decide orderings the rules rely on; these checks keep a later edit of the data from
// breaking them quietly.

#include <gtest/gtest.h>

#include <optional>

#include "game/support/GameFixture.h"
#include "platform/animation/AnimatorDefinition.h"

namespace {

constexpr float kResolution = 1.0f; // a throw is judged one second after its release
constexpr float kHomeThrowRate = 1.25f;

float eventTime(const platform::AnimatorDefinition& definition, std::string_view state, std::string_view op) {
    const std::optional<float> time = definition.eventTime(state, op);
    if (!time) ADD_FAILURE() << state << " has no event " << op;
    return time.value_or(0.0f);
}

class ClipTiming : public ::testing::Test {
  protected:
    GameFixture game{[] {
        GameSetup setup;
        setup.startUp = false;
        return setup;
    }()};
    const platform::AnimatorDefinition& home = *game.data().sharedAnimator("HomeCharacter");
    const platform::AnimatorDefinition& opponent = *game.data().sharedAnimator("OpponentCharacter");
    // Seconds the ball needs from the thrower to the far row: the push gives 3500 x step / mass.
    float flightTime() const {
        const auto& tuning = game.data().tuning;
        return 18.5f / (3500.0f * tuning.physicsStep / tuning.ballMass);
    }
};

TEST_F(ClipTiming, HomeThrowWindsUpAsksForTheDodgeThenReleases) {
    const float windUp = eventTime(home, "Throw", "ThrowZamah");
    const float ray = eventTime(home, "Throw", "UklonAnimVoid");
    const float release = eventTime(home, "Throw", "ThrowAnimVoid");
    EXPECT_GT(windUp / kHomeThrowRate, 0.1f) << "a quick tap is lifted before the wind-up";
    EXPECT_LT(windUp, ray);
    EXPECT_LT(ray, release) << "the opponent in front starts its dodge before the ball leaves the hand";
}

TEST_F(ClipTiming, ThrowsEndAfterTheirResolutionSoTheThrowerRunsOn) {
    const float homeAfter =
        (eventTime(home, "Throw", "ThrowEnd") - eventTime(home, "Throw", "ThrowAnimVoid")) / kHomeThrowRate;
    const float opponentAfter =
        eventTime(opponent, "Throw", "ThrowEnd") - eventTime(opponent, "Throw", "ThrowAnimVoid");
    // A few frames of margin, so frame rounding cannot put the end before the resolution.
    EXPECT_GT(homeAfter, kResolution + 0.05f);
    EXPECT_GT(opponentAfter, kResolution + 0.05f);
}

TEST_F(ClipTiming, OpponentAsksItsTargetToDodgeBeforeItsRelease) {
    EXPECT_LE(eventTime(opponent, "Throw", "ThrowStartAnim"), eventTime(opponent, "Throw", "ThrowZamah"));
    EXPECT_LT(eventTime(opponent, "Throw", "UklonAnimVoid"), eventTime(opponent, "Throw", "ThrowAnimVoid"))
        << "a failed roll can only move a target not yet thrown at";
}

TEST_F(ClipTiming, DodgesLastUntilTheBallHasPassed) {
    const float homeLead =
        (eventTime(home, "Throw", "ThrowAnimVoid") - eventTime(home, "Throw", "UklonAnimVoid")) /
        kHomeThrowRate;
    const float opponentLead =
        eventTime(opponent, "Throw", "ThrowAnimVoid") - eventTime(opponent, "Throw", "UklonAnimVoid");
    for (const auto* definition : {&home, &opponent})
        for (const char* side : {"UklonLeft", "UklonRight"}) {
            const float passed = eventTime(*definition, side, "UklonText");
            EXPECT_GT(passed, std::max(homeLead, opponentLead) + flightTime()) << side;
            EXPECT_GE(eventTime(*definition, side, "UklonKonec"), passed) << side;
        }
}

} // namespace
