// The world calls per-frame and per-physics-step steps in creation order, only on shown, enabled
// components that take such steps, with components that take none in between.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using Calls = std::vector<std::string>;

class Stepper : public platform::Component, public platform::EachFrame, public platform::EachPhysicsStep {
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
