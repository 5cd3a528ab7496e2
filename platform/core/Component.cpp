/*
 * Ties a component to its object and world, and keeps its routines and events in lists searched by
 * name. Routines are handed to the world's scheduler, which is also asked to stop them or tell
 * whether they run; events are called directly. Whatever goes through `owner_` needs the component
 * to be attached first, as the pointer starts null; registering does not.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/schedule/Scheduler.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

// A name registered twice keeps its first body, since the search in startRoutine stops there.
void Component::registerRoutine(std::string_view name, std::function<Routine()> body) {
    routines_.emplace_back(std::string(name), std::move(body));
}

void Component::registerEvent(std::string_view name, std::function<void()> operation) {
    events_.emplace_back(std::string(name), std::move(operation));
}

void Component::startRoutine(std::string_view name) {
    for (auto& [registered, body] : routines_)
        if (registered == name) {
            // Calling `body` makes a new Routine for each start.
            world().scheduler().start(*this, registered, body());
            return;
        }
    warnUnregistered(name, "not started");
}

void Component::stopRoutine(std::string_view name) {
    // A registered routine that isn't running passes this test, so stopping it logs no warning.
    if (!hasRoutine(name)) return warnUnregistered(name, "nothing stopped");
    world().scheduler().stop(*this, name);
}

bool Component::hasRoutine(std::string_view name) const {
    for (const auto& registered : routines_)
        if (registered.first == name) return true;
    return false;
}

void Component::warnUnregistered(std::string_view name, std::string_view outcome) const {
    world().logOnce(gameObject().name() + ": no routine \"" + std::string(name) + "\"; " +
                    std::string(outcome));
}

bool Component::isRoutineRunning(std::string_view name) const {
    return world().scheduler().isRunning(*this, name);
}

// An unknown name is an ordinary answer here, not logged as it is for routines.
bool Component::callEvent(std::string_view name) {
    for (auto& [registered, operation] : events_)
        if (registered == name) {
            operation();
            return true;
        }
    return false;
}

} // namespace platform
