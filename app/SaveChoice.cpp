/*
 * Words the refusal of a progress file, asking first whether another game holds it and otherwise
 * quoting the store's own reason.
 */
#include "app/SaveChoice.h"

#include "platform/store/SqliteStore.h"

namespace app {

std::string saveRefusal(const platform::SqliteStore& store) {
    if (store.inUse()) return "this progress file is in use by another running game: " + store.path();
    return "the progress file " + store.path() + " cannot be used (" + store.refusal() +
           "); nothing would be saved";
}

} // namespace app
