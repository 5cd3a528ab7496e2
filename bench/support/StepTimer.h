#pragma once
// Times the physics step inside the world's own frames, without adding or moving a step: one probe
// component, made before the scene, takes the time at the start of the per-frame steps (right after the
// physics); another, made after it, takes the time in the last per-physics-step call (right before
// PhysicsWorld::step). Their difference is that step, with the contact calls it makes.

#include <chrono>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace bench {

class StepTimer {
  public:
    using Clock = std::chrono::steady_clock;

    void addFirstProbe(platform::World& world); // before the scene is built
    void addLastProbe(platform::World& world);  // after it

    // Time and number of the steps measured since the last reset.
    double stepSeconds() const { return seconds_; }
    uint64_t steps() const { return steps_; }
    void reset() { seconds_ = 0.0, steps_ = 0; }

  private:
    class BeforeStep;
    class AfterSteps;
    friend class BeforeStep;
    friend class AfterSteps;

    void stepStarts() { started_ = Clock::now(), running_ = true; }
    void stepsEnded();

    Clock::time_point started_;
    bool running_ = false;
    double seconds_ = 0.0;
    uint64_t steps_ = 0;
};

} // namespace bench
