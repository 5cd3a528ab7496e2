#pragma once
// What an animation controller is made of: parameters, states with their clips, and transitions.
// Definitions are scene data; many controllers may share one.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct AnimationEvent {
    float time = 0.0f;     // seconds into the clip, 0 to the clip's length
    std::string operation; // called on every component of the object that registered it
};

struct AnimationClip {
    float length = 1.0f; // seconds, above 0
    bool looping = false;
    std::vector<AnimationEvent> events;
};

struct AnimationState {
    std::string name;
    AnimationClip clip;
    std::string speedParameter; // a float parameter multiplying the rate ("Speed"); empty: none
    float speed = 1.0f;         // the state's own rate
};

struct AnimationCondition {
    enum class Kind { BoolTrue, BoolFalse, FloatAbove, FloatBelow };
    Kind kind = Kind::BoolTrue;
    std::string parameter;
    float threshold = 0.0f; // floats only; above and below are strict
};

struct AnimationTransition {
    std::string from; // empty: from any state (never into the state it is already in)
    std::string to;
    std::vector<AnimationCondition> conditions; // all must hold
    bool atClipEnd = false;                     // also requires the clip to have played to its end
};

struct AnimatorDefinition {
    std::vector<AnimationState> states;           // the first is the entry state
    std::vector<AnimationTransition> transitions; // tested in order; at most one is taken per frame
    std::vector<std::string> boolParameters;      // start false
    std::vector<std::string> floatParameters;     // start at 0 unless given below
    std::vector<std::pair<std::string, float>> floatDefaults;
    float speed = 1.0f; // the overall playback rate a controller starts with

    // The state called `name`, or null when there is none.
    const AnimationState* findState(std::string_view name) const;
    // When the clip of state `state` calls `operation`, in seconds into the clip (its first such event);
    // empty when the state or the event is not there.
    std::optional<float> eventTime(std::string_view state, std::string_view operation) const;
};

// Every fault that would make a definition unplayable (a missing or unknown name, a clip without length,
// an event outside its clip, a value that is not a number), one per line; empty when it can be played.
std::string findDefinitionFaults(const AnimatorDefinition& definition);

} // namespace platform
