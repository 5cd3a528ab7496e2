#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace platform {

namespace {

// Within this much clip time a marked time or a clip's end counts as reached: frame times and rates that
// are not exact in binary would otherwise let a marked time slip a frame late.
constexpr double kReachTolerance = 1e-6;
// A clip far too short for its rate must not stall the frame: playback stops after this many stops.
constexpr int kMaxStopsPerFrame = 10000;

bool byTime(const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; }

// Clears a flag when the scope ends, also when an event's operation throws.
class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
};

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorDefinition> definition)
    : definition_(std::move(definition)) {
    if (!definition_) throw std::invalid_argument("animator: no definition given");
    if (const std::string faults = findDefinitionFaults(*definition_); !faults.empty())
        throw std::invalid_argument("animator definition cannot be played:\n" + faults);
    speed_ = definition_->speed;
    for (const std::string& name : definition_->boolParameters)
        bools_.emplace_back(name, false);
    for (const std::string& name : definition_->floatParameters)
        floats_.emplace_back(name, 0.0f);
    for (const auto& [name, value] : definition_->floatDefaults)
        floats_[findFloat(name)].second = value;
    resolveDefinition();
}

void Animator::onAttached() { world().registerAnimator(*this); }

void Animator::resolveDefinition() {
    for (const AnimationState& state : definition_->states) {
        State resolved{state.clip.events, !state.speedParameter.empty(), 0};
        std::stable_sort(resolved.events.begin(), resolved.events.end(), byTime);
        if (resolved.hasRateParameter) resolved.rateParameter = findFloat(state.speedParameter);
        states_.push_back(std::move(resolved));
    }
    for (const AnimationTransition& transition : definition_->transitions) {
        Transition resolved{transition.from.empty(),
                            0,
                            static_cast<size_t>(findState(transition.to)),
                            {},
                            transition.atClipEnd};
        if (!resolved.fromAny) resolved.from = findState(transition.from);
        for (const AnimationCondition& condition : transition.conditions) {
            using Kind = AnimationCondition::Kind;
            const bool onBool = condition.kind == Kind::BoolTrue || condition.kind == Kind::BoolFalse;
            const int parameter = onBool ? findBool(condition.parameter) : findFloat(condition.parameter);
            resolved.conditions.push_back(
                {condition.kind, static_cast<size_t>(parameter), condition.threshold});
        }
        transitions_.push_back(std::move(resolved));
    }
    // Each frame looks only at the transitions that can leave the current state, in the data's order.
    leaving_.resize(states_.size());
    for (size_t state = 0; state < states_.size(); ++state)
        for (size_t i = 0; i < transitions_.size(); ++i) {
            const Transition& transition = transitions_[i];
            if (transition.fromAny ? transition.to != state : transition.from == state)
                leaving_[state].push_back(i);
        }
}

int Animator::findBool(std::string_view name) const {
    for (size_t i = 0; i < bools_.size(); ++i)
        if (bools_[i].first == name) return static_cast<int>(i);
    return -1;
}

int Animator::findFloat(std::string_view name) const {
    for (size_t i = 0; i < floats_.size(); ++i)
        if (floats_[i].first == name) return static_cast<int>(i);
    return -1;
}

int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < definition_->states.size(); ++i)
        if (definition_->states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::warnOnce(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    world().services().log->line(message);
}

void Animator::setBool(std::string_view name, bool value) {
    const int index = findBool(name);
    if (index < 0)
        return warnOnce("animator of " + gameObject().name() + ": no bool parameter \"" + std::string(name) +
                        "\"; ignored");
    if (bools_[index].second != value) transitionsSettled_ = false;
    bools_[index].second = value;
}

bool Animator::getBool(std::string_view name) const {
    const int index = findBool(name);
    if (index >= 0) return bools_[index].second;
    warnOnce("animator of " + gameObject().name() + ": no bool parameter \"" + std::string(name) +
             "\"; ignored");
    return false;
}

void Animator::setFloat(std::string_view name, float value) {
    const int index = findFloat(name);
    if (index < 0)
        return warnOnce("animator of " + gameObject().name() + ": no float parameter \"" + std::string(name) +
                        "\"; ignored");
    if (!(floats_[index].second == value)) transitionsSettled_ = false;
    floats_[index].second = value;
}

float Animator::getFloat(std::string_view name) const {
    const int index = findFloat(name);
    if (index >= 0) return floats_[index].second;
    warnOnce("animator of " + gameObject().name() + ": no float parameter \"" + std::string(name) +
             "\"; ignored");
    return 0.0f;
}

const std::string& Animator::currentState() const { return definition_->states[state_].name; }

float Animator::rate() const {
    const State& state = states_[state_];
    const float parameter = state.hasRateParameter ? floats_[state.rateParameter].second : 1.0f;
    return speed_ * definition_->states[state_].speed * parameter;
}

void Animator::play(std::string_view state) {
    const int index = findState(state);
    if (index < 0)
        return warnOnce("animator of " + gameObject().name() + ": no state \"" + std::string(state) +
                        "\" to play; ignored");
    enterState(static_cast<size_t>(index));
}

void Animator::addStateEnteredListener(std::function<void(const std::string& state)> listener) {
    stateEnteredListeners_.push_back(std::move(listener));
}

std::unique_ptr<Component> Animator::clone() const {
    auto copy = std::make_unique<Animator>(definition_);
    copy->bools_ = bools_;
    copy->floats_ = floats_;
    copy->speed_ = speed_;
    return copy;
}

void Animator::advance(float dt) {
    // An event's operation cannot run a second animation phase inside this one.
    if (advancing_) return;
    const ScopedFlag advancing(advancing_);

    if (!entered_) enterState(0);
    if (startPending_) return fireStartEvents();
    if (takeTransition()) return fireStartEvents();
    playClip(std::isfinite(dt) && dt > 0.0f ? dt : 0.0);
    if (startPending_ && isActiveAndEnabled()) fireStartEvents();
}

bool Animator::conditionHolds(const Condition& condition) const {
    using Kind = AnimationCondition::Kind;
    switch (condition.kind) {
    case Kind::BoolTrue:
        return bools_[condition.parameter].second;
    case Kind::BoolFalse:
        return !bools_[condition.parameter].second;
    case Kind::FloatAbove:
        return floats_[condition.parameter].second > condition.threshold;
    case Kind::FloatBelow:
        return floats_[condition.parameter].second < condition.threshold;
    }
    return false;
}

bool Animator::transitionHolds(const Transition& transition) const {
    if (transition.atClipEnd && !clipFinished_) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const Condition& condition) { return conditionHolds(condition); });
}

bool Animator::takeTransition() {
    if (transitionsSettled_) return false;
    for (const size_t index : leaving_[state_]) {
        const Transition& transition = transitions_[index];
        if (!transitionHolds(transition)) continue;
        enterState(transition.to);
        return true;
    }
    transitionsSettled_ = true;
    return false;
}

void Animator::enterState(size_t state) {
    state_ = state;
    time_ = 0.0;
    clipFinished_ = false;
    transitionsSettled_ = false;
    entered_ = true;
    startPending_ = true;
    ++entries_;
    const std::string& name = definition_->states[state].name;
    // A copy: a listener may add listeners, which may move the stored ones.
    for (size_t i = 0; i < stateEnteredListeners_.size(); ++i) {
        const auto listener = stateEnteredListeners_[i];
        listener(name);
    }
}

void Animator::fireStartEvents() {
    startPending_ = false;
    if (rate() < 0.0f) return;
    const std::vector<AnimationEvent>& events = states_[state_].events;
    const AnimationEvent atStart{0.0f, {}};
    const size_t count = std::upper_bound(events.begin(), events.end(), atStart, byTime) - events.begin();
    fireEventsAt(0, count);
}

bool Animator::fireEventsAt(size_t first, size_t last) {
    // States are never changed after construction, so this stays valid whatever the operations do.
    const State& state = states_[state_];
    const uint64_t entries = entries_;
    for (size_t i = first; i < last; ++i) {
        callOperation(state.events[i].operation);
        if (entries_ != entries || !isActiveAndEnabled()) return true;
    }
    return false;
}

void Animator::callOperation(const std::string& operation) {
    bool handled = false;
    // By index: an operation may add components (a copied template) and so move the list.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i)
        handled = components[i]->callEvent(operation) || handled;
    if (!handled)
        warnOnce("animator of " + gameObject().name() + ": no component has the event operation \"" +
                 operation + "\"");
}

// Moves playback stop by stop: each stop is the next marked time ahead or the clip's end in the
// direction of play, so the rate is read afresh after every event.
void Animator::playClip(double dt) {
    double remaining = dt;
    bool includeStart = false; // just wrapped: the events at the point arrived at are still to fire
    for (int stops = 0; remaining > 0.0 && stops < kMaxStopsPerFrame; ++stops) {
        const double playRate = rate();
        if (playRate == 0.0 || !std::isfinite(playRate)) return;
        const bool forward = playRate > 0.0;
        const AnimationClip& clip = definition_->states[state_].clip;
        const std::vector<AnimationEvent>& events = states_[state_].events;
        const double end = forward ? clip.length : 0.0;

        // The events at the next marked time in the direction of play, if any: [first, last).
        const auto after = [&](bool orAt) {
            return std::find_if(events.begin(), events.end(), [&](const AnimationEvent& event) {
                return orAt ? event.time >= time_ : event.time > time_;
            });
        };
        auto first = events.end();
        auto last = events.end();
        if (forward) {
            first = after(includeStart);
            if (first != events.end()) last = std::upper_bound(first, events.end(), *first, byTime);
        } else {
            const auto beyond = after(!includeStart);
            if (beyond != events.begin()) {
                last = beyond;
                first = std::lower_bound(events.begin(), last, *(last - 1), byTime);
            }
        }
        const bool atEvent = first != last;
        const double target = atEvent ? first->time : end;

        const double distance = std::abs(target - time_);
        const double reach = remaining * std::abs(playRate);
        if (distance > reach + kReachTolerance) {
            time_ += forward ? reach : -reach;
            return;
        }
        time_ = target;
        remaining = std::max(0.0, remaining - distance / std::abs(playRate));
        includeStart = false;
        // A non-looping clip has played to its end when it stands at the end it plays toward; a looping
        // one when it arrives there, not when it merely sets out backward from 0.
        if (time_ == end && (distance > 0.0 || !clip.looping) && !clipFinished_) {
            clipFinished_ = true;
            transitionsSettled_ = false;
        }

        if (atEvent) {
            if (fireEventsAt(first - events.begin(), last - events.begin())) return;
            continue;
        }
        if (!clip.looping) return;
        // Landing exactly on the end waits there, so the wrap's events come with the next bit of time.
        if (remaining * std::abs(playRate) <= kReachTolerance) return;
        time_ = forward ? 0.0 : clip.length;
        includeStart = true;
    }
}

} // namespace platform
