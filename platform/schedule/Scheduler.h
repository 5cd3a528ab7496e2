#pragma once
// Runs timed routines: starts them by name on a component, resumes them when their waits end, stops them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/schedule/Routine.h"

namespace platform {

class Component;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler(); // destroys every routine still suspended

    // Runs the routine at once up to its first wait (or its end), then keeps it until the wait is over.
    void start(Component& owner, std::string_view name, Routine routine);
    // Ends every routine of that name on that component; a routine stopping its own name ends at its
    // next wait or return and is never resumed. Stopping a name that is not running does nothing.
    void stop(const Component& owner, std::string_view name);
    bool isRunning(const Component& owner, std::string_view name) const;
    // Resumes, in the order they were started, the routines whose waits have passed by `now`; a wait
    // of 0 (or one that ends within this frame's time) never resumes in the frame it began.
    void resumeDue(double now, uint64_t frame);
    size_t runningCount() const;
    // "object/routine" for every routine still running, in the order they were started.
    std::vector<std::string> runningNames() const;

  private:
    struct Entry;
    std::vector<Entry*> entries_;
};

} // namespace platform
