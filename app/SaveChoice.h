#pragma once
// Which progress a front end plays on, and what it says about it: a demonstration keeps its progress in
// memory, and a save that cannot be used is named with the reason.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"

namespace platform {
class KeyValueStore;
class SqliteStore;
} // namespace platform

namespace app {

inline constexpr const char* kDemonstrationNotice =
    "a demonstration: the autoplay player plays on progress kept in memory for this run only "
    "(--save PATH plays on a progress file)";

// One line for a store that is not on disk: in use by another game, or why it cannot be used.
std::string saveRefusal(const platform::SqliteStore& store);

struct ChosenSave {
    std::unique_ptr<platform::KeyValueStore> store; // null: the progress file was refused
    const platform::SqliteStore* file = nullptr;    // the progress file, while the store is on disk
    std::string refusal;                            // why the file was refused
};

// A demonstration (the autoplay player) plays on the player's own progress only when --save names it, and
// otherwise on progress kept in memory for this run, so that it never touches a real career; a player
// plays on --save's file or the default one. What it chose, and a refusal, are said on `err`.
ChosenSave chooseSave(const Options& options, bool demonstration, std::ostream& err);

} // namespace app
