#include "platform/schedule/Routine.h"

#include <exception>

namespace platform {

// Game logic reports no failures; an exception escaping a routine is a bug worth stopping for.
void Routine::promise_type::unhandled_exception() { std::terminate(); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

} // namespace platform
