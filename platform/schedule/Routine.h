#pragma once
// Timed routines: C++20 coroutines that wait in seconds of game time.
//
//   platform::Routine HitCheck() { co_await platform::Wait(1.0f); ... }
//
// A routine is started by name through Component::startRoutine, which runs it at once up to its first
// wait; the scheduler resumes it in phase 4 of the first frame at which the wait has passed.

#include "platform/schedule/Coroutine.h"

namespace platform {

class Routine {
  public:
    struct promise_type {
        float waitSeconds = 0.0f; // the wait the routine is suspended on
        bool finished = false;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() { // hands the coroutine to the scheduler
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// `co_await Wait(seconds)`: suspends the routine for that much game time (0: until the next frame).
struct Wait {
    explicit Wait(float waitSeconds) : seconds(waitSeconds) {} // clang 14 has no aggregate ( ) initialisation
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

} // namespace platform
