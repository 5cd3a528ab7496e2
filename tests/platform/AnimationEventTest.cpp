// When animation events fire: at 1/60 s frames, at a clip's start and end, every loop, backward, at
// rates made of the overall rate, the state's rate and a float parameter.

#include "platform/support/AnimationFixture.h"

using namespace animation_test;

namespace {

// Builds a controller with a single state whose rate hangs on the float parameter "Speed", so a
// test can scale, stop or reverse the clip with setFloat alone. Tests that need a different start
// change the returned definition before they attach it.
AnimatorDefinition oneClip(float length, bool looping, std::vector<AnimationEvent> events) {
    AnimatorDefinition definition;
    definition.states = {state("Clip", length, looping, std::move(events), "Speed")};
    definition.floatParameters = {"Speed"};
    // A float parameter without a default starts at 0, which would hold the clip still, so 1 is
    // given here.
    definition.floatDefaults = {{"Speed", 1.0f}};
    return definition;
}

} // namespace

// Frame 1 enters the clip at time 0; frame k plays it up to (k - 1) / 60 s.
TEST_F(AnimationFixture, EventFiresOnceInTheFrameThatPassesItsTime) {
    // The frame is the event time in 1/60 s steps, rounded up, plus the entry frame: 0.25 s is 15
    // steps, so frame 16; 0.26 s is 15.6 steps, rounded up to 16, so frame 17.
    const struct {
        float time;
        uint64_t frame;
    } cases[] = {{0.1f, 7}, {0.25f, 16}, {0.26f, 17}, {0.5f, 31}, {0.99f, 61}};
    std::vector<AnimationEvent> events;
    // Each event is named after its time. The check below builds the name from the same float, so
    // both strings match.
    for (const auto& c : cases)
        events.push_back({c.time, "At" + std::to_string(c.time)});
    // 150 frames play 149 / 60 s, about 2.48 s, which runs past the 2 s clip. It does not loop, so
    // a second firing of any event would be an error.
    build(oneClip(2.0f, false, events));

    frames(150);
    for (const auto& c : cases) {
        // Comparing the whole list with one frame checks both the frame and that the event fired
        // just once.
        const std::vector<uint64_t> fired = recorder.framesOf("At" + std::to_string(c.time));
        EXPECT_EQ(fired, std::vector<uint64_t>{c.frame}) << "event at " << c.time;
    }
}

TEST_F(AnimationFixture, NonLoopingClipFiresItsStartOnEntryAndItsEndOnceWhenReached) {
    // "End" is listed before "Start", so the order expected below can only come from the event
    // times.
    build(oneClip(1.0f, false, {{1.0f, "End"}, {0.0f, "Start"}}));

    EXPECT_TRUE(recorder.calls.empty()) << "nothing is entered before the first frame";
    frames(1);
    EXPECT_EQ(recorder.framesOf("Start"), std::vector<uint64_t>{1});
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f) << "the entered clip starts moving in the next frame";
    // Frames 2 to 60 play 59 / 60 s, one step short of the end.
    frames(59);
    EXPECT_TRUE(recorder.framesOf("End").empty());
    EXPECT_FALSE(animator->clipFinished());
    // The sixtieth step has to count as reaching 1.0 s, although 1/60 is not exact as a float.
    frames(1);
    EXPECT_EQ(recorder.framesOf("End"), std::vector<uint64_t>{61});
    EXPECT_TRUE(animator->clipFinished());
    frames(120);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Start", "End"}))
        << "the clip rests at its end";
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
}

TEST_F(AnimationFixture, LoopingClipFiresEveryEventAgainEveryLoop) {
    // In a loop, 0.5 s and 0 s are the same instant, yet both events are due there, "End" before
    // "Start".
    build(oneClip(0.5f, true, {{0.0f, "Start"}, {0.25f, "Mid"}, {0.5f, "End"}}));

    // The 120 steps after entry play 2 s and stop exactly on the fourth "End". The clip wraps only
    // when a step goes beyond its length, so the next "Start" is still to come.
    frames(1 + 30 * 4); // four loops
    const std::vector<std::string> oneLoop = {"Start", "Mid", "End"};
    std::vector<std::string> expected;
    for (int loop = 0; loop < 4; ++loop)
        expected.insert(expected.end(), oneLoop.begin(), oneLoop.end());
    EXPECT_EQ(recorder.operations(), expected);
    // 0.25 s is 15 steps after entry, so frame 16, then one firing every 30 frames.
    EXPECT_EQ(recorder.framesOf("Mid"), (std::vector<uint64_t>{16, 46, 76, 106}));
    frames(1);
    EXPECT_EQ(recorder.operations().back(), "Start") << "the fifth loop begins";
}

TEST_F(AnimationFixture, LongFramePassingSeveralTimesFiresThemAllInOrder) {
    build(oneClip(1.0f, true, {{0.6f, "Late"}, {0.2f, "Early"}}));
    frames(1);
    // Calling advance directly gives one step of any length. 2.3 s is two full loops plus 0.3 s,
    // which passes "Early" at 0.2 s a third time but not "Late" at 0.6 s. The frame before it is
    // needed because the first one only enters the state.
    animator->advance(2.3f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Early", "Late", "Early", "Late", "Early"}));
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimationFixture, LongFrameStopsANonLoopingClipAtItsEnd) {
    build(oneClip(1.0f, false, {{0.5f, "Mid"}, {1.0f, "End"}}));
    frames(1);
    // The step is cut at the clip's end: 1 s is played, the other 4 s are dropped, and "End" fires
    // once.
    animator->advance(5.0f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Mid", "End"}));
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
}

TEST_F(AnimationFixture, BackwardPlayFiresAnEventPassedBackwardOncePerPass) {
    Animator& anim = build(oneClip(1.0f, true, {{0.5f, "Mark"}}));
    frames(1);
    anim.advance(0.6f);
    ASSERT_EQ(recorder.calls.size(), 1u);
    anim.setFloat("Speed", -1.0f);
    // Goes from 0.6 s back to 0.55 s, still above the mark at 0.5 s.
    anim.advance(0.05f);
    EXPECT_EQ(recorder.calls.size(), 1u) << "not passed yet";
    // Goes from 0.55 s to 0.45 s and so crosses the mark; the forward step further down crosses it
    // again on the way to 0.55 s.
    anim.advance(0.1f);
    ASSERT_EQ(recorder.calls.size(), 2u) << "passed backward";
    // During the call the clip time is that of the event, 0.5 s, not the 0.45 s where the step
    // ends.
    EXPECT_NEAR(recorder.calls[1].time, 0.5f, 1e-6f);
    anim.setFloat("Speed", 1.0f);
    anim.advance(0.1f);
    EXPECT_EQ(recorder.calls.size(), 3u) << "passed forward again";
}

TEST_F(AnimationFixture, PlaybackStandingOnAnEventDoesNotFireItAgainWhenTurningBack) {
    Animator& anim = build(oneClip(1.0f, false, {{0.5f, "Mark"}}));
    frames(1);
    // Lands exactly on the mark, which fires it. An event belongs to the step that arrives at its
    // time, not to the one that leaves it, so the step back to 0.3 s must stay silent.
    anim.advance(0.5f);
    ASSERT_EQ(recorder.calls.size(), 1u);
    anim.setFloat("Speed", -1.0f);
    anim.advance(0.2f);
    EXPECT_EQ(recorder.calls.size(), 1u) << "leaving the marked time is no pass";
    EXPECT_NEAR(anim.stateTime(), 0.3f, 1e-6f);
}

TEST_F(AnimationFixture, BackwardLoopWrapsThroughItsStartAndEnd) {
    Animator& anim = build(oneClip(1.0f, true, {{0.0f, "Start"}, {1.0f, "End"}, {0.9f, "Late"}}));
    frames(1);
    ASSERT_EQ(recorder.operations(), std::vector<std::string>{"Start"});
    anim.advance(0.2f);
    anim.setFloat("Speed", -1.0f);
    // 0.2 s of the step leads down to 0 and fires "Start". The clip then wraps to 1.0 s, which
    // fires "End", and the remaining 0.2 s passes "Late" at 0.9 s on the way to 0.8 s.
    anim.advance(0.4f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Start", "Start", "End", "Late"}));
    EXPECT_NEAR(anim.stateTime(), 0.8f, 1e-6f);
}

TEST_F(AnimationFixture, BackwardNonLoopingClipStopsAtItsStart) {
    Animator& anim = build(oneClip(1.0f, false, {{0.0f, "Start"}, {0.3f, "Mark"}}));
    frames(1);
    anim.advance(0.5f);
    anim.setFloat("Speed", -2.0f);
    // At rate -2 this asks for 20 s backward, but only 0.5 s lies before the start. The clip
    // passes "Mark" at 0.3 s, fires "Start" at 0 and rests there.
    anim.advance(10.0f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Start", "Mark", "Mark", "Start"}));
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    EXPECT_TRUE(anim.clipFinished()) << "it played to the end it plays toward";
    anim.advance(1.0f);
    EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST_F(AnimationFixture, StateEnteredPlayingBackwardSkipsItsStartEvents) {
    AnimatorDefinition definition = oneClip(1.0f, true, {{0.0f, "Start"}, {0.75f, "Mark"}});
    // The negative rate has to be in place before the first frame. Set after it, the state would
    // already have been entered forward and "Start" would have fired.
    definition.floatDefaults = {{"Speed", -1.0f}};
    Animator& anim = build(definition);
    frames(1);
    EXPECT_TRUE(recorder.calls.empty());
    anim.advance(0.5f);
    EXPECT_EQ(recorder.operations(), std::vector<std::string>{"Mark"}) << "wrapped from 0 to the end";
    EXPECT_FALSE(anim.clipFinished()) << "setting out backward from 0 is not reaching the end";
    // Plays from 0.5 s down to 0, completing the first backward pass; arriving at 0 fires "Start"
    // and marks the looping clip as finished.
    anim.advance(0.5f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Mark", "Start"}));
    EXPECT_TRUE(anim.clipFinished());
}

// The rate is the overall rate x the state's rate x its float parameter.
TEST_F(AnimationFixture, RateMultipliesOverallStateAndParameterRates) {
    // The frame is 30 steps divided by the product of the rates, plus the entry frame: 2 x 0.5 x
    // 1.5 is 1.5, so 20 steps and frame 21; a product of 0.5 needs 60 steps, so frame 61.
    const struct {
        float overall, state, parameter;
        uint64_t frame; // of the event at 0.5 s of clip time
    } cases[] = {{1.0f, 1.0f, 1.0f, 31}, {2.0f, 1.0f, 1.0f, 16}, {1.0f, 1.0f, 2.0f, 16},
                 {1.0f, 2.0f, 1.0f, 16}, {0.5f, 1.0f, 2.0f, 31}, {2.0f, 0.5f, 1.5f, 21},
                 {1.0f, 1.0f, 0.5f, 61}};
    for (const auto& c : cases) {
        // Each case has its own world, so its frames count from 1 and no rate carries over from
        // the case before. The local recorder hides the fixture's.
        World world;
        world.services().log->toStandardError = false;
        GameObject& object = world.createObject("Runner");
        EventRecorder& recorder = world.addComponent<EventRecorder>(object);
        recorder.listen("Mark");
        AnimatorDefinition definition = oneClip(2.0f, false, {{0.5f, "Mark"}});
        definition.states[0].speed = c.state;
        Animator& anim =
            world.addComponent<Animator>(object, std::make_shared<AnimatorDefinition>(definition));
        recorder.animator = &anim;
        // Both rates are set before the first frame, so every step of playback uses them.
        anim.setSpeed(c.overall);
        anim.setFloat("Speed", c.parameter);
        world.startUp();
        for (int i = 0; i < 100; ++i)
            world.frame(kFrame);
        EXPECT_EQ(recorder.framesOf("Mark"), std::vector<uint64_t>{c.frame})
            << c.overall << " x " << c.state << " x " << c.parameter;
        EXPECT_FLOAT_EQ(anim.rate(), c.overall * c.state * c.parameter);
    }
}

TEST_F(AnimationFixture, RateZeroHoldsTheClipWithoutEvents) {
    Animator& anim = build(oneClip(1.0f, true, {{0.25f, "Mark"}}));
    // Nine steps bring the clip to 0.15 s, short of the mark at 0.25 s.
    frames(10);
    anim.setFloat("Speed", 0.0f);
    const float held = anim.stateTime();
    frames(120);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FLOAT_EQ(anim.stateTime(), held);
    anim.setFloat("Speed", 1.0f);
    frames(10);
    // The mark needs 15 steps and 9 were played before the hold, so it falls in the sixth frame
    // after the 130 run so far.
    EXPECT_EQ(recorder.framesOf("Mark"), std::vector<uint64_t>{136}) << "continues where it stood";

    anim.setSpeed(0.0f);
    frames(120);
    EXPECT_EQ(recorder.calls.size(), 1u) << "the overall rate holds it too";
}

TEST_F(AnimationFixture, EventsGoToEveryComponentOfTheObjectInOrder) {
    class Second : public Component {
      public:
        std::vector<std::string>* log = nullptr;
        // The handler follows the log pointer without a check, so the pointer has to be set before
        // the event can fire.
        Second() {
            registerEvent("Shared", [this] { log->push_back("second"); });
        }
    };
    std::vector<std::string> order;
    recorder.reactions["Shared"] = [&] { order.push_back("first"); };
    Second& second = world.addComponent<Second>(object);
    second.log = &order;
    // The vector is filled only by the two handlers of "Shared", so "Nobody" leaves no trace in
    // it.
    build(oneClip(1.0f, false, {{0.1f, "Shared"}, {0.2f, "Nobody"}}));
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnimationFixture, AnEventNoComponentHandlesIsLoggedOnce) {
    // The controller is attached by hand and the recorder is not told to listen, so no component
    // takes "Missing".
    Animator& anim = world.addComponent<Animator>(
        object, std::make_shared<AnimatorDefinition>(oneClip(0.25f, true, {{0.1f, "Missing"}})));
    world.startUp();
    recorder.animator = &anim;
    // The 0.25 s clip loops every 15 frames, so the event comes round about eight times while the
    // log may hold one line.
    frames(120);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("\"Missing\""), std::string::npos);
    EXPECT_NE(logLines()[0].find("Thrower"), std::string::npos);
}

TEST_F(AnimationFixture, ClipFarTooShortForItsRateCannotStallTheFrame) {
    AnimatorDefinition definition = oneClip(0.01f, true, {{0.005f, "Tick"}});
    definition.floatDefaults = {{"Speed", 1e6f}};
    Animator& anim = build(definition);
    frames(1);
    anim.advance(1.0f); // a hundred million loops
    // The lower bound demands that events still fire, the upper one that work in a single step is
    // capped. The exact cap is left open.
    EXPECT_GT(recorder.calls.size(), 100u);
    EXPECT_LE(recorder.calls.size(), 10000u);
}
