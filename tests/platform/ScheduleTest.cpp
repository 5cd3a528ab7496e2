/*
 * Checks routines that a component registers by name and the world's scheduler resumes frame by
 * frame. Starting one runs it at once up to its first wait, and later frames resume it when the
 * wait is over. The component notes the frame number at each step, which lets the tests compare
 * exact frames. Stopping works by name and takes effect at a wait, never in the middle of a step.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/schedule/Scheduler.h"
#include "support/RecordingServices.h"

using namespace platform;

namespace {

// A component whose routine records the frames at which its steps ran.
class Recorder : public Component {
  public:
    std::vector<std::pair<std::string, uint64_t>> steps;
    float firstWait = 1.0f;
    bool stopSelf = false;
    Recorder() {
        // The routine is a member coroutine and keeps using this component after each wait, so the
        // component must outlive it.
        registerRoutine("Two", [this]() -> Routine { return twoSteps(); });
    }
    Routine twoSteps() {
        steps.emplace_back("begin", world().frameCount());
        co_await Wait(firstWait);
        steps.emplace_back("after", world().frameCount());
        // Stopping itself does not return from here. The code runs on to the next wait and is not
        // resumed from it.
        if (stopSelf) stopRoutine("Two");
        co_await Wait(0.0f);
        steps.emplace_back("end", world().frameCount());
    }
};

struct ScheduleFixture : ::testing::Test {
    World world;
    // Built from the world, so it has to be declared after it.
    Recorder& recorder = world.addComponent<Recorder>(world.createObject("r"));
    void SetUp() override { world.startUp(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0f / 60.0f);
    }
};

} // namespace

TEST_F(ScheduleFixture, FirstStepRunsInsideStartAndWaitEndsOnTime) {
    frames(1);
    recorder.startRoutine("Two");
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_EQ(recorder.steps[0].second, 1u);
    frames(59);
    EXPECT_EQ(recorder.steps.size(), 1u) << "one second is 60 frames of 1/60 s";
    frames(1);
    ASSERT_EQ(recorder.steps.size(), 2u);
    // Started in frame 1, the wait of 1 s ends 60 frames later, in frame 61.
    EXPECT_EQ(recorder.steps[1].second, 61u);
    frames(1);
    ASSERT_EQ(recorder.steps.size(), 3u) << "a wait of 0 resumes in the next frame";
    EXPECT_EQ(recorder.steps[2].second, 62u);
    EXPECT_FALSE(recorder.isRoutineRunning("Two"));
}

TEST_F(ScheduleFixture, StoppingItsOwnNameEndsAtTheNextWait) {
    recorder.stopSelf = true;
    recorder.firstWait = 0.0f;
    recorder.startRoutine("Two");
    frames(5);
    ASSERT_EQ(recorder.steps.size(), 2u);
    EXPECT_EQ(recorder.steps[1].first, "after");
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(ScheduleFixture, StopEndsEveryRoutineOfThatNameAndUnknownNamesDoNothing) {
    recorder.startRoutine("Two");
    recorder.startRoutine("Two");
    EXPECT_EQ(world.scheduler().runningCount(), 2u);
    recorder.stopRoutine("Other");
    EXPECT_EQ(world.scheduler().runningCount(), 2u);
    recorder.stopRoutine("Two");
    // Two seconds, well past the wait of 1 s, so a routine that survived would have added steps.
    frames(120);
    EXPECT_EQ(recorder.steps.size(), 2u) << "only the two first steps ran";
}

TEST_F(ScheduleFixture, StartingOrStoppingANameNeverRegisteredSaysSoOnceAndDoesNothing) {
    const testsupport::Recorders seen = testsupport::installRecorders(world.services());
    for (int i = 0; i < 3; ++i) {
        recorder.startRoutine("Tow");
        recorder.stopRoutine("Tow");
    }
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    EXPECT_TRUE(recorder.steps.empty());
    // Three rounds leave one line for starting and one for stopping: each kind of message is given
    // once per name.
    EXPECT_EQ(seen.log->lines, (std::vector<std::string>{"r: no routine \"Tow\"; not started",
                                                         "r: no routine \"Tow\"; nothing stopped"}));
    // A registered name that is not running is stopped quietly, as before.
    recorder.stopRoutine("Two");
    EXPECT_EQ(seen.log->lines.size(), 2u);
}
