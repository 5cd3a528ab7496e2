/*
 * Appends the index in decimal, so "PTname" and 12 give "PTname12".
 */
#include "game/core/StoredKeys.h"

namespace stored {

std::string key(std::string_view prefix, int index) {
    std::string composed(prefix);
    composed += std::to_string(index);
    return composed;
}

} // namespace stored
