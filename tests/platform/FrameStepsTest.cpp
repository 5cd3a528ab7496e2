// The world calls per-frame and per-physics-step hooks in creation order, only on shown, enabled
// components, and keeps doing so for every component whose type has such a hook, however many components
// without one it stops visiting.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using Calls = std::vector<std::string>;

class Stepper : public platform::Component {
  public:
    Stepper(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void onFrame(float) override { calls_.push_back(name_ + ".frame"); }
    void onPhysicsStep(float) override { calls_.push_back(name_ + ".physics"); }

  private:
    Calls& calls_;
    std::string name_;
};

class Quiet : public platform::Component {};

TEST(FrameSteps, CallsEveryStepperInCreationOrderAroundComponentsWithoutSteps) {
    platform::World world;
    Calls calls;
    world.addComponent<Stepper>(world.createObject("a"), calls, "a");
    world.addComponent<Quiet>(world.createObject("quiet"));
    platform::GameObject& hidden = world.createObject("b");
    world.addComponent<Stepper>(hidden, calls, "b");
    hidden.setActive(false);
    world.addComponent<Stepper>(world.createObject("c"), calls, "c");
    world.startUp();

    // Several frames: the first ones find out which types have no steps, later ones must still call all.
    for (int i = 0; i < 3; ++i)
        world.frame(0.02f);
    EXPECT_EQ(calls, (Calls{"a.physics", "c.physics", "a.frame", "c.frame", "a.physics", "c.physics",
                            "a.frame", "c.frame", "a.physics", "c.physics", "a.frame", "c.frame"}));

    // Shown later, a hidden stepper takes its place in the order; one made after start-up comes last.
    calls.clear();
    hidden.setActive(true);
    world.addComponent<Quiet>(world.createObject("quiet too"));
    world.addComponent<Stepper>(world.createObject("d"), calls, "d");
    world.frame(0.02f);
    EXPECT_EQ(calls, (Calls{"a.physics", "b.physics", "c.physics", "d.physics", "a.frame", "b.frame",
                            "c.frame", "d.frame"}));
}

} // namespace
