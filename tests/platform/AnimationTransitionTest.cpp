// How a controller moves between states: the entry state, transitions on parameters and at a clip's
// end, the one-per-frame limit, transitions from any state, play() and the state-entered listeners.

#include "platform/support/AnimationFixture.h"

using namespace animation_test;

namespace {

using Kind = AnimationCondition::Kind;

// A character-like controller: Idle runs while "Bok" is set, throws on "ThrowBool", and is hit from any
// state on "Vibivanie".
AnimatorDefinition characterLike() {
    AnimatorDefinition definition;
    // The first state is the entry state. Each state has an event at time 0, so the recorder shows
    // when it was entered.
    definition.states = {state("Idle", 1.0f, true, {{0.0f, "IdleStart"}}),
                         state("Run", 0.5f, true, {{0.0f, "RunStart"}}, "Speed"),
                         state("Throw", 1.0f, false, {{0.0f, "ThrowStart"}}),
                         state("Hit", 0.8f, false, {{0.0f, "HitStart"}})};
    definition.boolParameters = {"Bok", "ThrowBool", "Vibivanie"};
    definition.floatParameters = {"Speed"};
    definition.floatDefaults = {{"Speed", 1.0f}};
    // The order matters, because the first transition that holds is taken. An empty source means
    // any state, and a true last field waits for the clip's end. Nothing leads out of "Hit", so a
    // controller that gets there stays until play() moves it.
    definition.transitions = {
        {"", "Hit", {isTrue("Vibivanie")}, false},
        {"Idle", "Run", {isTrue("Bok")}, false},
        {"Run", "Idle", {{Kind::BoolFalse, "Bok", 0.0f}}, false},
        {"Idle", "Throw", {isTrue("ThrowBool")}, false},
        {"Run", "Throw", {isTrue("ThrowBool")}, false},
        {"Throw", "Idle", {}, true},
    };
    return definition;
}

} // namespace

TEST_F(AnimationFixture, FirstFrameEntersTheEntryStateAndTellsTheListeners) {
    std::vector<std::string> entered;
    Animator& anim = build(characterLike());
    anim.addStateEnteredListener([&](const std::string& state) { entered.push_back(state); });
    // The entry state is already reported before the first frame, although it has not been entered
    // and the listener has heard nothing.
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(entered.empty());
    frames(1);
    EXPECT_EQ(entered, std::vector<std::string>{"Idle"});
    EXPECT_EQ(recorder.framesOf("IdleStart"), std::vector<uint64_t>{1});
    // 100 steps play about 1.67 s, so the 1 s clip starts over once.
    frames(100);
    EXPECT_EQ(recorder.framesOf("IdleStart").size(), 2u) << "the looping idle clip began once more";
}

// A flag set by a per-frame step is seen in the same frame's animation phase.
TEST_F(AnimationFixture, FlagSetInAFrameTakesItsTransitionInThatFrame) {
    Animator& anim = build(characterLike());
    // The flag is set by a step inside frame 5, not between frames, to show that such steps run
    // before the controller tests its transitions.
    driver.atFrame[5] = [&] { anim.setBool("Bok", true); };
    frames(4);
    EXPECT_EQ(anim.currentState(), "Idle");
    frames(1);
    EXPECT_EQ(anim.currentState(), "Run");
    EXPECT_EQ(recorder.framesOf("RunStart"), std::vector<uint64_t>{5});
    // The frame that takes a transition fires the new state's events at 0 but does not play its
    // clip yet.
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(anim.stateTime(), kFrame) << "the entered clip moves from the next frame";
}

TEST_F(AnimationFixture, ConditionsOnBoolsAndFloatsMustAllHold) {
    AnimatorDefinition definition;
    definition.states = {state("From", 1.0f, true), state("To", 1.0f, true)};
    definition.boolParameters = {"B"};
    definition.floatParameters = {"F"};
    definition.transitions = {{"From", "To", {}, false}};
    // Float conditions are strict: 0.5 is not above 0.5, and -0.5 is not below -0.5. With two
    // conditions, either one failing blocks the transition.
    const struct {
        std::vector<AnimationCondition> conditions;
        bool b;
        float f;
        bool taken;
    } cases[] = {
        {{isTrue("B")}, true, 0.0f, true},
        {{isTrue("B")}, false, 0.0f, false},
        {{{Kind::BoolFalse, "B", 0.0f}}, false, 0.0f, true},
        {{{Kind::BoolFalse, "B", 0.0f}}, true, 0.0f, false},
        {{{Kind::FloatAbove, "F", 0.5f}}, false, 0.6f, true},
        {{{Kind::FloatAbove, "F", 0.5f}}, false, 0.5f, false},
        {{{Kind::FloatBelow, "F", -0.5f}}, false, -0.6f, true},
        {{{Kind::FloatBelow, "F", -0.5f}}, false, -0.5f, false},
        {{isTrue("B"), {Kind::FloatAbove, "F", 1.0f}}, true, 2.0f, true},
        {{isTrue("B"), {Kind::FloatAbove, "F", 1.0f}}, true, 0.0f, false},
        {{isTrue("B"), {Kind::FloatAbove, "F", 1.0f}}, false, 2.0f, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        World world;
        definition.transitions[0].conditions = cases[i].conditions;
        Animator& anim = world.addComponent<Animator>(world.createObject("o"),
                                                      std::make_shared<AnimatorDefinition>(definition));
        world.startUp();
        // The first frame only enters "From". The parameters are set after it, so the second frame
        // alone decides the outcome.
        world.frame(kFrame);
        anim.setBool("B", cases[i].b);
        anim.setFloat("F", cases[i].f);
        world.frame(kFrame);
        EXPECT_EQ(anim.currentState(), cases[i].taken ? "To" : "From") << "case " << i;
    }
}

TEST_F(AnimationFixture, ClipEndTransitionWaitsForTheClipToPlayOut) {
    Animator& anim = build(characterLike());
    frames(1);
    anim.setBool("ThrowBool", true);
    frames(1);
    ASSERT_EQ(anim.currentState(), "Throw");
    // No transition out of "Throw" looks at this flag, so clearing it must not cut the throw
    // short.
    anim.setBool("ThrowBool", false);
    // Plays 59 / 60 s of the 1 s clip, one step short of its end.
    frames(59);
    EXPECT_EQ(anim.currentState(), "Throw");
    EXPECT_FALSE(anim.clipFinished());
    frames(1);
    EXPECT_TRUE(anim.clipFinished());
    EXPECT_EQ(anim.currentState(), "Throw") << "the end is reached in this frame's playback";
    // Transitions are tested before the clip is played, so an end reached in one frame can be
    // acted on only in the next.
    frames(1);
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(AnimationFixture, ClipEndTransitionOfALoopingClipNeedsOneFullLoopAndItsConditions) {
    AnimatorDefinition definition;
    definition.states = {state("Warm", 0.5f, true), state("Done", 1.0f, false)};
    definition.boolParameters = {"Stop"};
    definition.transitions = {{"Warm", "Done", {isTrue("Stop")}, true}};
    Animator& anim = build(definition);
    // The condition holds from the start, so only the unfinished clip keeps the controller in
    // "Warm".
    anim.setBool("Stop", true);
    // One entry frame and 29 steps stop just short of 0.5 s. Frame 31 completes the loop and frame
    // 32 takes the transition.
    frames(30);
    EXPECT_EQ(anim.currentState(), "Warm");
    frames(2);
    EXPECT_EQ(anim.currentState(), "Done");

    // The reverse case, in a world of its own: the clip has played out but the flag is missing.
    World other;
    Animator& waiting = other.addComponent<Animator>(other.createObject("o"),
                                                     std::make_shared<AnimatorDefinition>(definition));
    other.startUp();
    for (int i = 0; i < 100; ++i)
        other.frame(kFrame);
    EXPECT_EQ(waiting.currentState(), "Warm") << "a played-out clip still needs its conditions";
    EXPECT_TRUE(waiting.clipFinished());
    waiting.setBool("Stop", true);
    // After 99 steps the clip is inside its fourth loop. It has counted as finished since the
    // first, so the transition is taken at once and does not wait for the next loop end.
    other.frame(kFrame);
    EXPECT_EQ(waiting.currentState(), "Done");
}

TEST_F(AnimationFixture, AtMostOneTransitionPerFrame) {
    AnimatorDefinition definition;
    definition.states = {state("A", 1.0f, true, {{0.0f, "AStart"}}),
                         state("B", 1.0f, true, {{0.0f, "BStart"}}),
                         state("C", 1.0f, true, {{0.0f, "CStart"}})};
    definition.boolParameters = {"Go"};
    definition.transitions = {{"A", "B", {isTrue("Go")}, false}, {"B", "C", {isTrue("Go")}, false}};
    Animator& anim = build(definition);
    // The flag stays set, so both transitions are open all the time. Without the limit, one frame
    // could run from "A" through to "C".
    anim.setBool("Go", true);
    frames(1);
    EXPECT_EQ(anim.currentState(), "A") << "the entry frame takes no transition";
    frames(1);
    EXPECT_EQ(anim.currentState(), "B");
    frames(1);
    EXPECT_EQ(anim.currentState(), "C");
    // "B" is really entered on the way and fires its own start event.
    EXPECT_EQ(recorder.operations(), (std::vector<std::string>{"AStart", "BStart", "CStart"}));
    EXPECT_EQ(recorder.framesOf("CStart"), std::vector<uint64_t>{3});
}

TEST_F(AnimationFixture, AnyStateTransitionNeverReentersItsOwnState) {
    Animator& anim = build(characterLike());
    frames(1);
    anim.setBool("Bok", true);
    frames(1);
    ASSERT_EQ(anim.currentState(), "Run");
    anim.setBool("Vibivanie", true);
    frames(1);
    EXPECT_EQ(anim.currentState(), "Hit");
    // The flag is still set for these 30 frames. Were "Hit" entered again each time, its clip
    // would stay at 0 instead of reaching 0.5 s of its 0.8 s.
    frames(30);
    EXPECT_EQ(anim.currentState(), "Hit");
    EXPECT_EQ(recorder.framesOf("HitStart"), std::vector<uint64_t>{3});
    EXPECT_NEAR(anim.stateTime(), 30 * kFrame, 1e-5f) << "the held flag does not restart the clip";
}

TEST_F(AnimationFixture, TransitionsAreTestedInTheirOrder) {
    Animator& anim = build(characterLike());
    frames(1);
    anim.setBool("Bok", true);
    // The transition from "Idle" to "Run" is open as well, so only the order of the list decides.
    anim.setBool("Vibivanie", true);
    frames(1);
    EXPECT_EQ(anim.currentState(), "Hit") << "the any-state transition comes first";
}

TEST_F(AnimationFixture, TransitionFromAStateToItselfRestartsIt) {
    AnimatorDefinition definition;
    definition.states = {state("Loop", 1.0f, true, {{0.0f, "Start"}})};
    definition.boolParameters = {"Again"};
    // Naming the state as both source and target allows the restart that an any-state transition
    // refuses.
    definition.transitions = {{"Loop", "Loop", {isTrue("Again")}, false}};
    Animator& anim = build(definition);
    frames(10);
    anim.setBool("Again", true);
    frames(1);
    anim.setBool("Again", false);
    // The restart is a full entry: the start event fires again in frame 11, and the clip time goes
    // back to 0 from the 9 steps played.
    EXPECT_EQ(recorder.framesOf("Start"), (std::vector<uint64_t>{1, 11}));
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
}

TEST_F(AnimationFixture, PlayEntersAtOnceAndFiresTheStartInTheAnimationPhase) {
    std::vector<std::string> entered;
    Animator& anim = build(characterLike());
    anim.addStateEnteredListener([&](const std::string& state) { entered.push_back(state); });
    frames(20);
    // The state, its time and the listeners change inside the call itself. Only the event at 0
    // waits for the next frame.
    anim.play("Throw");
    EXPECT_EQ(anim.currentState(), "Throw");
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Throw"}));
    EXPECT_TRUE(recorder.framesOf("ThrowStart").empty()) << "events only run in the animation phase";
    // This flag would send the controller to "Run" if its transitions were still tested from
    // "Idle".
    anim.setBool("Bok", true);
    // The frame after play() acts like an entry frame: it fires the start event and leaves the
    // clip at 0.
    frames(1);
    EXPECT_EQ(recorder.framesOf("ThrowStart"), std::vector<uint64_t>{21});
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);

    // An unknown name leaves the current state alone and is logged.
    anim.play("Nowhere");
    EXPECT_EQ(anim.currentState(), "Throw");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("\"Nowhere\""), std::string::npos);
}

TEST_F(AnimationFixture, ControllerOfAHiddenObjectOrSwitchedOffStandsStill) {
    Animator& anim = build(characterLike());
    frames(10);
    const float time = anim.stateTime();
    anim.setEnabled(false);
    // Parameters can be set while the controller is off. The open transition is not taken, but the
    // value is kept.
    anim.setBool("Bok", true);
    frames(10);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim.stateTime(), time);
    // No frame runs between switching the controller on and hiding the parent, so the waiting
    // transition gets no chance here.
    anim.setEnabled(true);
    GameObject& parent = world.createObject("Parent");
    object.transform().setParent(&parent.transform(), true);
    // Only the parent is switched off; the object stands still because it is hidden through the
    // hierarchy.
    parent.setActive(false);
    frames(10);
    EXPECT_EQ(anim.currentState(), "Idle");
    parent.setActive(true);
    // The flag set while the controller was off is still there and takes effect in the first frame
    // that runs it again.
    frames(1);
    EXPECT_EQ(anim.currentState(), "Run");
}
