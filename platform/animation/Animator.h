#pragma once
// Animation controllers: named parameters, states with clips, transitions, and animation events that
// call an operation by name on the components of the controller's object.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

struct AnimationEvent {
    float time = 0.0f;                 // seconds into the clip
    std::string operation;             // called on every component of the object that registered it
};

struct AnimationClip {
    float length = 1.0f;               // seconds
    bool looping = false;
    std::vector<AnimationEvent> events;
};

struct AnimationState {
    std::string name;
    AnimationClip clip;
    std::string speedParameter;        // a float parameter multiplying the rate ("Speed"); empty: none
    float speed = 1.0f;                // the state's own rate
};

struct AnimationCondition {
    enum class Kind { BoolTrue, BoolFalse, FloatAbove, FloatBelow };
    Kind kind = Kind::BoolTrue;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimationTransition {
    std::string from;                  // empty: from any state (never into the state it is already in)
    std::string to;
    std::vector<AnimationCondition> conditions;   // all must hold
    bool atClipEnd = false;            // also requires the clip to have played to its end
};

struct AnimatorDefinition {
    std::vector<AnimationState> states;           // the first is the entry state
    std::vector<AnimationTransition> transitions; // tested in order; at most one is taken per frame
    std::vector<std::string> boolParameters;
    std::vector<std::string> floatParameters;     // start at 0 unless given below
    std::vector<std::pair<std::string, float>> floatDefaults;
};

class Animator : public Component {
  public:
    explicit Animator(std::shared_ptr<const AnimatorDefinition> definition);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    float speed() const { return speed_; }             // overall playback rate
    void setSpeed(float speed) { speed_ = speed; }

    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }     // seconds into the current clip
    void play(std::string_view state);                 // enters a state at once, from its start

    // Engine: advances playback by dt, takes at most one transition, and calls the events passed.
    void advance(float dt);

  protected:
    void onAttached() override;

  private:
    struct Impl;
    std::shared_ptr<const AnimatorDefinition> definition_;
    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::pair<std::string, float>> floats_;
    size_t state_ = 0;
    float stateTime_ = 0.0f;
    float speed_ = 1.0f;
    bool entered_ = false;
};

} // namespace platform
