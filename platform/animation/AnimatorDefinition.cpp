/*
 * Checks a definition in three passes, over parameters, states and transitions, and looks up
 * states and event times by name. The passes add to one fault text instead of stopping at the
 * first problem, so a scene's faults show together. The state pass must run before the transition
 * pass, because it fills the list of state names that transitions are checked against. Lookups are
 * linear scans for an exact name, and the first match wins.
 */
#include "platform/animation/AnimatorDefinition.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each fault ends with a newline, so the text stays empty exactly when nothing was added, which is
// how a playable definition is told.
class FaultList {
  public:
    void add(const std::string& fault) { text_ += fault + "\n"; }
    std::string text() const { return text_; }

  private:
    std::string text_;
};

void checkParameters(const AnimatorDefinition& definition, FaultList& faults) {
    // Shared by both parameter lists: a bool "Run" and a float "Run" count as one name declared
    // twice.
    std::vector<std::string> seen;
    const auto checkName = [&](const std::string& name) {
        if (name.empty())
            faults.add("a parameter has no name");
        else if (contains(seen, name))
            faults.add("parameter \"" + name + "\" is declared twice");
        // Recorded even when faulty, so a name declared three times gives two faults.
        seen.push_back(name);
    };
    for (const std::string& name : definition.boolParameters)
        checkName(name);
    for (const std::string& name : definition.floatParameters)
        checkName(name);
    for (const auto& [name, value] : definition.floatDefaults) {
        if (!contains(definition.floatParameters, name))
            faults.add("default given for \"" + name + "\", which is no float parameter");
        // Tested apart from the name, so one entry can give two faults.
        if (!std::isfinite(value)) faults.add("default of \"" + name + "\" is not a number");
    }
    if (!std::isfinite(definition.speed)) faults.add("the overall playback rate is not a number");
}

void checkStates(const AnimatorDefinition& definition, std::vector<std::string>& stateNames,
                 FaultList& faults) {
    if (definition.states.empty()) faults.add("there is no state");
    for (const AnimationState& state : definition.states) {
        const std::string where = "state \"" + state.name + "\"";
        if (state.name.empty())
            faults.add("a state has no name");
        else if (contains(stateNames, state.name))
            faults.add(where + " is declared twice");
        // A faulty state's name is recorded too, so transitions that use it don't add faults of
        // their own.
        stateNames.push_back(state.name);

        const AnimationClip& clip = state.clip;
        // A clip without length would loop forever within a single frame.
        if (!std::isfinite(clip.length) || clip.length <= 0.0f)
            faults.add(where + ": clip length must be above 0");
        for (const AnimationEvent& event : clip.events) {
            if (event.operation.empty()) faults.add(where + ": an event names no operation");
            // Both ends count as inside: in a clip of 1.5 seconds, events at 0 and 1.5 pass and
            // one at 1.6 does not. NaN needs the isfinite test, since it compares false with both
            // bounds.
            if (!std::isfinite(event.time) || event.time < 0.0f || event.time > clip.length)
                faults.add(where + ": event \"" + event.operation + "\" lies outside the clip");
        }
        // Zero and negative rates pass; a negative one plays the clip backward.
        if (!std::isfinite(state.speed)) faults.add(where + ": rate is not a number");
        if (!state.speedParameter.empty() && !contains(definition.floatParameters, state.speedParameter))
            faults.add(where + ": rate parameter \"" + state.speedParameter + "\" is no float parameter");
    }
}

void checkTransitions(const AnimatorDefinition& definition, const std::vector<std::string>& stateNames,
                      FaultList& faults) {
    for (const AnimationTransition& transition : definition.transitions) {
        const std::string where = "transition \"" + transition.from + "\" -> \"" + transition.to + "\"";
        // Only `from` may be empty, meaning any state; an empty `to` is looked up like any other
        // name.
        if (!transition.from.empty() && !contains(stateNames, transition.from))
            faults.add(where + ": no state \"" + transition.from + "\"");
        if (!contains(stateNames, transition.to)) faults.add(where + ": no state \"" + transition.to + "\"");
        for (const AnimationCondition& condition : transition.conditions) {
            using Kind = AnimationCondition::Kind;
            const bool onBool = condition.kind == Kind::BoolTrue || condition.kind == Kind::BoolFalse;
            // The condition's kind picks the list, so FloatAbove on a name declared only as a bool
            // is a fault.
            const auto& declared = onBool ? definition.boolParameters : definition.floatParameters;
            if (!contains(declared, condition.parameter))
                faults.add(where + ": condition on \"" + condition.parameter + "\", which is no " +
                           (onBool ? "bool" : "float") + " parameter");
            if (!onBool && !std::isfinite(condition.threshold))
                faults.add(where + ": threshold of \"" + condition.parameter + "\" is not a number");
        }
    }
}

} // namespace

std::string findDefinitionFaults(const AnimatorDefinition& definition) {
    FaultList faults;
    std::vector<std::string> stateNames;
    checkParameters(definition, faults);
    checkStates(definition, stateNames, faults);
    checkTransitions(definition, stateNames, faults);
    return faults.text();
}

// The pointer leads into `states`, so it holds only while that vector is neither changed nor
// destroyed.
const AnimationState* AnimatorDefinition::findState(std::string_view name) const {
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const AnimationState& s) { return s.name == name; });
    return found == states.end() ? nullptr : &*found;
}

std::optional<float> AnimatorDefinition::eventTime(std::string_view state, std::string_view operation) const {
    const AnimationState* found = findState(state);
    if (!found) return std::nullopt;
    // First in list order, not in time: with "step" listed at 0.8 and then at 0.2, the answer is
    // 0.8.
    for (const AnimationEvent& event : found->clip.events)
        if (event.operation == operation) return event.time;
    return std::nullopt;
}

} // namespace platform
