// A paused world keeps its interface alive and nothing else: presses reach the canvas and the interface's
// own animators play, while physics, per-frame steps, routines, the other animators and game time wait.

#include "platform/support/AnimationFixture.h"

#include "platform/input/Pointer.h"
#include "platform/schedule/Routine.h"
#include "platform/ui/Ui.h"

namespace {

using namespace animation_test;

class Counter : public Component, public EachFrame, public EachPhysicsStep {
  public:
    int frames = 0, steps = 0, routineSteps = 0;
    Counter() {
        // The routine counts once per resume and then suspends. Without the co_await the endless
        // loop would never hand control back to the world.
        registerRoutine("Tick", [this]() -> Routine {
            for (;;) {
                ++routineSteps;
                co_await Wait(0.0f);
            }
        });
    }
    void onFrame(float) override { ++frames; }
    void onPhysicsStep(float) override { ++steps; }
};

// The only transition leads from Closed to Open once Active is true, so an animator still in
// Closed has not advanced since the flag was set.
AnimatorDefinition twoStates() {
    AnimatorDefinition d;
    d.states = {state("Closed", 1.0f, true), state("Open", 1.0f, true)};
    d.boolParameters = {"Active"};
    d.transitions.push_back({"Closed", "Open", {isTrue("Active")}, false});
    return d;
}

TEST(Pause, APausedWorldOnlyTakesPressesAndPlaysTheInterfacesAnimators) {
    World world;
    Counter& counter = world.addComponent<Counter>(world.createObject("Counter"));
    Counter& interfaceCounter = world.addComponent<Counter>(world.createObject("Interface"));
    interfaceCounter.setRunsWhilePaused(true);
    GameObject& canvasObject = world.createObject("Canvas");
    world.addComponent<Canvas>(canvasObject);
    GameObject& buttonObject = world.createObject("Resume", &canvasObject);
    world.addComponent<Widget>(buttonObject, Vec2{0, 0}, Vec2{400, 400});
    int clicks = 0;
    world.addComponent<Button>(buttonObject).addListener([&] { ++clicks; });
    // Both animators share one constant definition but hold their own parameters and state, so the
    // two can end up in different states.
    const auto definition = std::make_shared<const AnimatorDefinition>(twoStates());
    Animator& panel = world.addComponent<Animator>(world.createObject("Panel"), definition);
    panel.setRunsWhilePaused(true);
    Animator& figure = world.addComponent<Animator>(world.createObject("Figure"), definition);
    world.pointer().setScreenSize(Canvas::kReferenceSize);
    world.startUp();
    counter.startRoutine("Tick");
    world.frame(kFrame);
    // The values are taken after one live frame, so the later checks compare against a world
    // already running rather than against zeros.
    const int frames = counter.frames, steps = counter.steps, routineSteps = counter.routineSteps;
    const double time = world.time();
    const uint64_t frameCount = world.frameCount();

    world.setPaused(true);
    panel.setBool("Active", true);
    figure.setBool("Active", true);
    // Press and release are both queued before the next frame, so the first of the thirty paused
    // frames sees a whole click and the other 29 must not repeat it.
    world.pointer().press({540, 960});
    world.pointer().release({540, 960});
    for (int i = 0; i < 30; ++i)
        world.frame(kFrame);
    EXPECT_EQ(clicks, 1) << "the canvas takes presses";
    EXPECT_EQ(panel.currentState(), "Open") << "the interface's animator plays";
    EXPECT_EQ(figure.currentState(), "Closed");
    EXPECT_EQ(counter.frames, frames);
    // Both counters ran the same single frame before the pause, so the plain counter's snapshot
    // serves as the base for this one too.
    EXPECT_EQ(interfaceCounter.frames, frames + 30) << "the interface's own per-frame steps go on";
    EXPECT_EQ(counter.steps, steps);
    EXPECT_EQ(counter.routineSteps, routineSteps);
    EXPECT_EQ(world.time(), time);
    EXPECT_EQ(world.frameCount(), frameCount);

    world.setPaused(false);
    world.frame(kFrame);
    EXPECT_EQ(counter.frames, frames + 1);
    EXPECT_GT(counter.steps, steps);
    EXPECT_EQ(counter.routineSteps, routineSteps + 1);
    // The flag set during the pause was kept, and takes effect in the first live frame.
    EXPECT_EQ(figure.currentState(), "Open");
    // Time moves on by one frame only; the thirty paused frames are not caught up.
    EXPECT_NEAR(world.time(), time + kFrame, 1e-9);
}

} // namespace
