#pragma once
// What the front ends say about the progress file they were given: a demonstration keeps its progress in
// memory, and a save that cannot be used is named with the reason.

#include <string>

namespace platform {
class SqliteStore;
}

namespace app {

inline constexpr const char* kDemonstrationNotice =
    "a demonstration: the autoplay player plays on progress kept in memory for this run only "
    "(--save PATH plays on a progress file)";

// One line for a store that is not on disk: in use by another game, or why it cannot be used.
std::string saveRefusal(const platform::SqliteStore& store);

} // namespace app
