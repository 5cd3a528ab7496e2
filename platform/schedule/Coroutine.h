#pragma once
// The C++20 coroutine library under one name: the standard header where the standard library has it, else
// the experimental one of older libc++ (the browser build's), which the compiler accepts the same way.

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif
