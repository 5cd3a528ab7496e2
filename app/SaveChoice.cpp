/*
 * Picks the store a run plays on: memory for a demonstration without --save, else an SQLite
 * progress file, which is handed over only when it is on disk.
 */
#include "app/SaveChoice.h"

#include <ostream>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace app {

std::string saveRefusal(const platform::SqliteStore& store) {
    if (store.inUse()) return "this progress file is in use by another running game: " + store.path();
    return "the progress file " + store.path() + " cannot be used (" + store.refusal() +
           "); nothing would be saved";
}

ChosenSave chooseSave(const Options& options, bool demonstration, std::ostream& err) {
    ChosenSave chosen;
    if (demonstration && options.savePath.empty()) {
        err << "dodgeball: " << kDemonstrationNotice << "\n";
        chosen.store = std::make_unique<platform::MemoryStore>();
        return chosen;
    }
    auto file = std::make_unique<platform::SqliteStore>(
        options.savePath.empty() ? platform::SqliteStore::defaultPath() : options.savePath);
    if (!file->onDisk()) {
        chosen.refusal = saveRefusal(*file);
        err << "dodgeball: " << chosen.refusal << "\n";
        return chosen;
    }
    // The pointer is taken before the move, which leaves `file` null. It owns nothing and is good
    // only as long as chosen.store keeps the object.
    chosen.file = file.get();
    chosen.store = std::move(file);
    return chosen;
}

} // namespace app
