#include "platform/schedule/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

struct Scheduler::Entry {
    const Component* owner;
    std::string name;
    Routine::Handle handle;
    double resumeAt = 0.0;  // game time at which the wait is over
    uint64_t waitFrame = 0; // frame in which the wait began; never resumed in that frame
    bool stopped = false;   // stopped by name; destroyed at the next safe point
    bool running = false;   // inside resume() right now
};

Scheduler::~Scheduler() {
    for (Entry* entry : entries_) {
        if (entry->handle) entry->handle.destroy();
        delete entry;
    }
}

namespace {

// Runs a routine up to its next wait or its end. Returns false once it has finished.
bool runStep(Routine::Handle handle) {
    handle.resume();
    return !handle.promise().finished;
}

} // namespace

void Scheduler::start(Component& owner, std::string_view name, Routine routine) {
    auto* entry = new Entry{&owner, std::string(name), routine.release()};
    entries_.push_back(entry);
    const World& world = owner.world();
    entry->running = true;
    const bool suspended = runStep(entry->handle);
    entry->running = false;
    if (!suspended || entry->stopped) {
        entry->stopped = true;
        return;
    }
    entry->resumeAt = world.time() + entry->handle.promise().waitSeconds;
    entry->waitFrame = world.frameCount();
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    for (Entry* entry : entries_)
        if (entry->owner == &owner && entry->name == name) entry->stopped = true;
}

bool Scheduler::isRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry* e) { return e->owner == &owner && e->name == name && !e->stopped; });
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->stopped; }));
}

std::vector<std::string> Scheduler::runningNames() const {
    std::vector<std::string> names;
    for (const Entry* entry : entries_)
        if (!entry->stopped) names.push_back(entry->owner->gameObject().name() + "/" + entry->name);
    return names;
}

void Scheduler::resumeDue(double now, uint64_t frame) {
    // Rounding of frame times must not push a wait a whole frame late.
    constexpr double kTolerance = 1e-6;
    // Routines started during this pass wait for a later frame: only those present now are looked at.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i];
        if (entry->stopped || entry->waitFrame >= frame || entry->resumeAt > now + kTolerance) continue;
        entry->running = true;
        const bool suspended = runStep(entry->handle);
        entry->running = false;
        if (!suspended) {
            entry->stopped = true;
            continue;
        }
        entry->resumeAt = now + entry->handle.promise().waitSeconds;
        entry->waitFrame = frame;
    }
    // Finished and stopped routines are destroyed here, outside any routine's own frame.
    std::erase_if(entries_, [](Entry* entry) {
        if (!entry->stopped || entry->running) return false;
        if (entry->handle) entry->handle.destroy();
        delete entry;
        return true;
    });
}

} // namespace platform
