// Event operations that change the controller that called them: a new rate, a flag, play(), switching
// the controller or its object off.

#include "platform/support/AnimationFixture.h"

using namespace animation_test;

namespace {

// A home thrower: the press sets "ThrowBool" and "ThrowSpeed"; the wind-up event holds the clip while
// the finger stays down, and the release sets the rate back.
AnimatorDefinition thrower() {
    AnimatorDefinition definition;
    // Throw's events are listed out of time order, yet the tests expect them by time: 0.3, 0.45,
    // 0.5, 1.2. The parameter named last scales the clip's rate, so 0 holds it in place.
    definition.states = {
        state("Idle", 1.0f, true),
        state("Throw", 1.2f, false,
              {{1.2f, "ThrowEnd"}, {0.5f, "ThrowAnimVoid"}, {0.3f, "ThrowZamah"}, {0.45f, "UklonAnimVoid"}},
              "ThrowSpeed")};
    definition.boolParameters = {"ThrowBool"};
    definition.floatParameters = {"ThrowSpeed"};
    // Throw returns to Idle without a condition but only at the clip's end. ThrowBool has to be
    // false by then, or Idle would start another throw.
    definition.transitions = {{"Idle", "Throw", {isTrue("ThrowBool")}, false}, {"Throw", "Idle", {}, true}};
    return definition;
}

struct ThrowFixture : AnimationFixture {
    bool fingerDown = false;
    Animator& anim = build(thrower());

    ThrowFixture() {
        // The finger is looked at when the event fires, not when the press was made, so an earlier
        // release leaves the rate alone. ThrowBool is cleared in both cases.
        recorder.reactions["ThrowZamah"] = [this] {
            if (fingerDown) anim.setFloat("ThrowSpeed", 0.0f);
            anim.setBool("ThrowBool", false);
        };
        // This counts as frame 1, so the first frame a test runs is frame 2 in the recorder.
        frames(1);
    }
    void press() {
        fingerDown = true;
        anim.setBool("ThrowBool", true);
        anim.setFloat("ThrowSpeed", 1.25f);
    }
    void release() {
        fingerDown = false;
        anim.setFloat("ThrowSpeed", 1.25f);
    }
};

} // namespace

TEST_F(ThrowFixture, HeldPressStopsTheClipExactlyAtTheWindUp) {
    press();
    frames(1);
    ASSERT_EQ(anim.currentState(), "Throw");
    // Frame 2 only enters Throw; the clip plays from frame 3, and its fifteenth frame, 17, is the
    // first to pass 14.4.
    frames(15);
    EXPECT_EQ(recorder.framesOf("ThrowZamah"), std::vector<uint64_t>{17})
        << "0.3 s at rate 1.25 is 14.4 frames";
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.3f) << "the rest of the frame plays at the new rate 0";
    frames(200);
    EXPECT_EQ(recorder.operations(), std::vector<std::string>{"ThrowZamah"});
    EXPECT_EQ(anim.currentState(), "Throw");

    release();
    // The hold ended after frame 217. From 0.3 to 0.45 takes 0.12 s at rate 1.25, or 7.2 frames,
    // hence frame 225; to 0.5 it takes 9.6 frames, hence 227.
    frames(10);
    EXPECT_EQ(recorder.framesOf("UklonAnimVoid"), std::vector<uint64_t>{225});
    EXPECT_EQ(recorder.framesOf("ThrowAnimVoid"), std::vector<uint64_t>{227});
    frames(40);
    EXPECT_EQ(recorder.operations(),
              (std::vector<std::string>{"ThrowZamah", "UklonAnimVoid", "ThrowAnimVoid", "ThrowEnd"}));
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(ThrowFixture, HoldStopsEvenALongFrameAtTheWindUp) {
    press();
    frames(1);
    // At rate 1.25 this step would cover 1.25 s of clip and pass all four events if the hold did
    // not cut it short at 0.3.
    anim.advance(1.0f);
    EXPECT_EQ(recorder.operations(), std::vector<std::string>{"ThrowZamah"}) << "no release while held";
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.3f);
}

TEST_F(ThrowFixture, TapReleasedBeforeTheWindUpPlaysThrough) {
    press();
    // One frame enters Throw and four play about 0.083 s of it, well before the wind-up at 0.3.
    frames(5);
    release();
    frames(60);
    EXPECT_EQ(recorder.operations(),
              (std::vector<std::string>{"ThrowZamah", "UklonAnimVoid", "ThrowAnimVoid", "ThrowEnd"}));
    EXPECT_FALSE(anim.getBool("ThrowBool"));
}

TEST_F(ThrowFixture, NewRatePlaysTheRestOfTheFrameFromTheEventOn) {
    // Replaces the fixture's reaction, so nothing clears ThrowBool here. Of the 0.39 s step, 0.3
    // plays at rate 1 and the other 0.09 at rate 2, ending at 0.48: past 0.45 but short of 0.5. At
    // the old rate it would stop at 0.39 and miss UklonAnimVoid.
    recorder.reactions["ThrowZamah"] = [this] { anim.setFloat("ThrowSpeed", 2.0f); };
    anim.setBool("ThrowBool", true);
    anim.setFloat("ThrowSpeed", 1.0f);
    frames(1);
    anim.advance(0.39f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"ThrowZamah", "UklonAnimVoid"}));
    EXPECT_NEAR(anim.stateTime(), 0.3f + 0.09f * 2.0f, 1e-6f);
}

TEST_F(AnimationFixture, FlagSetByAnEventTakesItsTransitionInTheNextFrame) {
    AnimatorDefinition definition;
    definition.states = {state("Dodge", 1.0f, false, {{0.2f, "UklonText"}}), state("Run", 1.0f, true)};
    definition.boolParameters = {"Done"};
    definition.transitions = {{"Dodge", "Run", {isTrue("Done")}, false}};
    Animator& anim = build(definition);
    recorder.reactions["UklonText"] = [&] { anim.setBool("Done", true); };
    frames(13); // the event fires in frame 13
    ASSERT_EQ(recorder.framesOf("UklonText"), std::vector<uint64_t>{13});
    EXPECT_EQ(anim.currentState(), "Dodge");
    // The flag came too late for frame 13's transitions. This one does not wait for the clip's
    // end, so Dodge is left with most of its second unplayed.
    frames(1);
    EXPECT_EQ(anim.currentState(), "Run");
}

TEST_F(AnimationFixture, PlayFromAnEventEndsThePlaybackAndStartsTheNewState) {
    AnimatorDefinition definition;
    definition.states = {state("A", 1.0f, false, {{0.2f, "GoB"}, {0.2f, "SameTime"}, {0.4f, "Late"}}),
                         state("B", 1.0f, false, {{0.0f, "BStart"}, {0.1f, "BMark"}})};
    Animator& anim = build(definition);
    recorder.reactions["GoB"] = [&] { anim.play("B"); };
    frames(1);
    // GoB leaves A at 0.2, which drops SameTime as well as Late. B's event at 0.0 still fires at
    // once, but the remaining 0.8 s is not spent on B, or BMark at 0.1 would be recorded too.
    anim.advance(1.0f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"GoB", "BStart"}));
    EXPECT_EQ(anim.currentState(), "B");
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f) << "the rest of the frame is not played";
    anim.advance(0.2f);
    EXPECT_EQ(recorder.operations().back(), "BMark");
    EXPECT_EQ(recorder.calls.back().state, "B");
}

TEST_F(AnimationFixture, EventsAtTheSameTimeAllFireWhenOneChangesTheRate) {
    AnimatorDefinition definition;
    definition.states = {
        state("A", 1.0f, false, {{0.2f, "Stop"}, {0.2f, "SameTime"}, {0.4f, "Late"}}, "Speed")};
    definition.floatParameters = {"Speed"};
    definition.floatDefaults = {{"Speed", 1.0f}};
    Animator& anim = build(definition);
    recorder.reactions["Stop"] = [&] {
        // If this nested call played the clip, it would pass 0.4 and record Late, which the
        // expected list does not contain.
        anim.advance(1.0f); // no second animation phase inside this one
        anim.setFloat("Speed", 0.0f);
    };
    frames(1);
    // Unlike play(), a new rate does not leave the state, so SameTime still fires at 0.2 while
    // Late is never reached.
    anim.advance(1.0f);
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Stop", "SameTime"}));
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.2f);
}

TEST(AnimationSwitchOff, SwitchingOffFromAnEventEndsThePlaybackUntilSwitchedOnAgain) {
    AnimatorDefinition definition;
    definition.states = {state("A", 1.0f, false, {{0.2f, "Off"}, {0.2f, "SameTime"}, {0.4f, "Late"}})};
    using Switch = std::function<void(GameObject&, Animator&, bool)>;
    const Switch switches[] = {
        [](GameObject& object, Animator&, bool on) { object.setActive(on); },
        [](GameObject&, Animator& anim, bool on) { anim.setEnabled(on); },
    };
    for (const Switch& switchTo : switches) {
        // Each way of switching off gets its own world, so recorded calls and clip time start
        // afresh.
        World world;
        GameObject& object = world.createObject("o");
        EventRecorder& recorder = world.addComponent<EventRecorder>(object);
        for (const char* name : {"Off", "SameTime", "Late"})
            recorder.listen(name);
        Animator& anim =
            world.addComponent<Animator>(object, std::make_shared<AnimatorDefinition>(definition));
        recorder.animator = &anim;
        recorder.reactions["Off"] = [&] { switchTo(object, anim, false); };
        world.startUp();
        world.frame(kFrame);
        anim.advance(1.0f);
        EXPECT_EQ(recorder.operations(), std::vector<std::string>{"Off"});
        EXPECT_FLOAT_EQ(anim.stateTime(), 0.2f);
        // Half a second would carry a running clip from 0.2 past Late at 0.4, so an unchanged call
        // count shows that it stood still.
        for (int i = 0; i < 30; ++i)
            world.frame(kFrame);
        EXPECT_EQ(recorder.calls.size(), 1u) << "the world does not advance it while off";
        switchTo(object, anim, true);
        for (int i = 0; i < 30; ++i)
            world.frame(kFrame);
        EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"Off", "Late"}))
            << "goes on from the event; the one left behind at that time is not called late";
    }
}
