/*
 * Runs an Animator in a small world and turns its events into a list that tests can compare. A
 * test describes states with the helpers, passes them to build(), then advances time with
 * frames(). Each event is recorded first and may then trigger a reaction, while FrameDriver runs
 * actions keyed by frame number.
 */
#pragma once
// A world with one object carrying an animator and a component that records the animation events it
// receives, with the frame, state and clip time of each, and can react to them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "support/RecordingServices.h"

namespace animation_test {

using namespace platform;

struct EventCall {
    std::string operation;
    uint64_t frame;
    std::string state;
    float time;
};

class EventRecorder : public Component {
  public:
    std::vector<EventCall> calls;
    std::map<std::string, std::function<void()>> reactions; // run after the call is recorded
    // Set by build() before the world starts; the event handler dereferences it unchecked.
    Animator* animator = nullptr;

    // A name already listened to is skipped, so an operation shared by several clips is registered
    // once.
    void listen(const std::string& operation) {
        if (std::find(listened_.begin(), listened_.end(), operation) != listened_.end()) return;
        listened_.push_back(operation);
        // The name is captured by copy because the handler outlives the definition that build()
        // received by value.
        registerEvent(operation, [this, operation] {
            calls.push_back(
                {operation, world().frameCount(), animator->currentState(), animator->stateTime()});
            // Looked up when the event arrives, so a test can add reactions after build(). The
            // recorded state and time are those from before the reaction.
            if (const auto reaction = reactions.find(operation); reaction != reactions.end())
                reaction->second();
        });
    }
    // An operation heard twice in one frame yields that frame number twice.
    std::vector<uint64_t> framesOf(const std::string& operation) const {
        std::vector<uint64_t> frames;
        for (const EventCall& call : calls)
            if (call.operation == operation) frames.push_back(call.frame);
        return frames;
    }
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        for (const EventCall& call : calls)
            names.push_back(call.operation);
        return names;
    }

  private:
    std::vector<std::string> listened_;
};

// Sets parameters from its per-frame step, as the game's components do before the animation phase.
class FrameDriver : public Component, public EachFrame {
  public:
    // Keyed by the world's frame count as read inside onFrame; frames without an entry do nothing.
    std::map<uint64_t, std::function<void()>> atFrame;
    void onFrame(float) override {
        if (const auto action = atFrame.find(world().frameCount()); action != atFrame.end()) action->second();
    }
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline AnimationState state(std::string name, float length, bool looping,
                            std::vector<AnimationEvent> events = {}, std::string speedParameter = {}) {
    AnimationState made;
    made.name = std::move(name);
    made.clip = {length, looping, std::move(events)};
    made.speedParameter = std::move(speedParameter);
    return made;
}

inline AnimationCondition isTrue(std::string parameter) {
    return {AnimationCondition::Kind::BoolTrue, std::move(parameter), 0.0f};
}

struct AnimationFixture : ::testing::Test {
    World world;
    // Members initialise in declaration order, so the world must stay above the object and its
    // components.
    GameObject& object = world.createObject("Thrower");
    FrameDriver& driver = world.addComponent<FrameDriver>(object);
    EventRecorder& recorder = world.addComponent<EventRecorder>(object);
    Animator* animator = nullptr;

    testsupport::Recorders seen = testsupport::installRecorders(world.services());

    // Adds the animator, listens to every operation its clips name, and starts the world.
    Animator& build(AnimatorDefinition definition) {
        for (const AnimationState& s : definition.states)
            for (const AnimationEvent& event : s.clip.events)
                recorder.listen(event.operation);
        // The animator shares a constant copy, so changing the caller's definition afterwards has
        // no effect on it.
        animator =
            &world.addComponent<Animator>(object, std::make_shared<const AnimatorDefinition>(definition));
        recorder.animator = animator;
        world.startUp();
        return *animator;
    }
    // With the default step, 60 frames advance about one second.
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            world.frame(dt);
    }
    const std::vector<std::string>& logLines() { return seen.log->lines; }
};

} // namespace animation_test
