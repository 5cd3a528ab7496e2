#include "bench/support/StepTimer.h"

namespace bench {

class StepTimer::BeforeStep : public platform::Component, public platform::EachPhysicsStep {
  public:
    explicit BeforeStep(StepTimer& timer) : timer_(timer) {}
    void onPhysicsStep(float /*step*/) override { timer_.stepStarts(); }

  private:
    StepTimer& timer_;
};

class StepTimer::AfterSteps : public platform::Component, public platform::EachFrame {
  public:
    explicit AfterSteps(StepTimer& timer) : timer_(timer) {}
    void onFrame(float /*dt*/) override { timer_.stepsEnded(); }

  private:
    StepTimer& timer_;
};

void StepTimer::addFirstProbe(platform::World& world) {
    world.addComponent<AfterSteps>(world.createObject("BenchAfterPhysicsSteps"), *this);
}

void StepTimer::addLastProbe(platform::World& world) {
    world.addComponent<BeforeStep>(world.createObject("BenchBeforePhysicsStep"), *this);
}

void StepTimer::stepsEnded() {
    // A frame of 1/60 s owes at most one step of 1/50 s, so the time since the last start is that step.
    if (!running_) return;
    running_ = false;
    seconds_ += std::chrono::duration<double>(Clock::now() - started_).count();
    ++steps_;
}

} // namespace bench
