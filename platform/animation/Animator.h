#pragma once
// Animation controllers: named parameters, states with clips, transitions, and animation events that
// call an operation by name on the components of the controller's object.
//
// One advance(dt), in the animation phase of every frame, does exactly one of these, in this order:
//   1. The first advance enters the entry state and gives it its start (as in 2).
//   2. A state entered since the last advance (by play() from outside, or by a time-0 event) gets its
//      start: its time-0 events.
//   3. Otherwise the transitions are tested in order on the parameters as they are now, so a flag set
//      earlier in the same frame (input, per-frame steps, routines) is seen in that frame. The first that
//      holds is taken, entering its state. At most one transition is taken per frame.
//   4. Otherwise the clip plays for dt at rate = speed() x the state's speed x its rate parameter.
// Entering a state puts playback at time 0, tells the state-entered listeners at once, and fires the
// clip's events at time 0 in the animation phase (1-3, or right after the event that called play()),
// unless the rate is then negative. The clip starts moving in the next frame. A clip so short for its
// rate that one frame would stop at it more than 10000 times drops the rest of that frame.
//
// Events fire when playback arrives at or passes their time, once per pass and in the order passed; the
// point playback starts a move from is never passed again by that move. Playing forward a looping clip
// passes its end and then its start at every wrap; playing backward it passes time 0 and then its end.
// A non-looping clip stops at its end (or at 0 playing backward) and fires nothing more from there.
// An event's operation may change this controller: a new rate (a parameter, speed()) applies to the rest
// of the frame's time from the event's time on; play() ends the frame's playback there; switching the
// controller or its object off ends it too. Other events at the same time still fire unless the state
// changed or the controller went off. A transition that an event makes true is taken in the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorDefinition.h"
#include "platform/core/Component.h"

namespace platform {

class Animator : public Component {
  public:
    // Throws std::invalid_argument listing the faults of a definition that cannot be played.
    explicit Animator(std::shared_ptr<const AnimatorDefinition> definition);

    // Parameters. A name the definition does not declare with that type is a scene fault: setting it
    // changes nothing, reading it answers false or 0, and the first such use of each name is logged.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    float speed() const { return speed_; } // overall playback rate, multiplying every state's rate
    void setSpeed(float speed) { speed_ = speed; }

    const std::string& currentState() const;                      // the entry state until the first frame
    float stateTime() const { return static_cast<float>(time_); } // seconds into the current clip
    // Has played to its end since the state was entered: a non-looping clip has reached the end it plays
    // toward (0 playing backward, even where it began); a looping one has arrived at that end once.
    bool clipFinished() const { return clipFinished_; }
    float rate() const; // the current state's playback rate now
    // Enters a state at once, from its start; its time-0 events fire in the animation phase. An unknown
    // name is logged and ignored.
    void play(std::string_view state);
    // Called with the state's name whenever a state is entered (also a re-entry), right as it happens.
    void addStateEnteredListener(std::function<void(const std::string& state)> listener);

    const AnimatorDefinition& definition() const { return *definition_; }

    // Engine: the animation phase of one frame (see the top of this file).
    void advance(float dt);

    // A copy keeps the definition, parameters and overall rate; it starts from its entry state.
    std::unique_ptr<Component> clone() const override;

  protected:
    void onAttached() override;

  private:
    struct Condition {
        AnimationCondition::Kind kind;
        size_t parameter;
        float threshold;
    };
    struct Transition {
        bool fromAny;
        size_t from;
        size_t to;
        std::vector<Condition> conditions;
        bool atClipEnd;
    };
    struct State {
        std::vector<AnimationEvent> events; // by time; equal times keep their order
        bool hasRateParameter;
        size_t rateParameter;
    };

    void resolveDefinition();
    int findBool(std::string_view name) const;
    int findFloat(std::string_view name) const;
    int findState(std::string_view name) const;
    bool conditionHolds(const Condition& condition) const;
    bool transitionHolds(const Transition& transition) const;
    bool takeTransition();
    void enterState(size_t state);
    void fireStartEvents();
    void playClip(double dt);
    bool fireEventsAt(size_t first, size_t last); // true if playback must stop there
    void callOperation(const std::string& operation);
    void warnOnce(const std::string& message) const;

    std::shared_ptr<const AnimatorDefinition> definition_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::vector<size_t>> leaving_; // per state: the transitions that can leave it, in order
    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::function<void(const std::string&)>> stateEnteredListeners_;
    mutable std::vector<std::string> warned_;
    size_t state_ = 0;
    double time_ = 0.0;
    float speed_ = 1.0f;
    bool entered_ = false;
    bool startPending_ = false; // the current state's start is still to come
    bool clipFinished_ = false;
    // No transition held when last tested and nothing they read (parameters, clip end, state) changed
    // since: most controllers sit in one state for many frames.
    bool transitionsSettled_ = false;
    bool advancing_ = false;
    uint64_t entries_ = 0; // counts state entries, to see one made by an event
};

} // namespace platform
