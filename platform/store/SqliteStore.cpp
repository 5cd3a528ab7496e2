#include "platform/store/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/services/Services.h"
#include "platform/store/internal/SqliteConnection.h"

namespace platform {

struct SqliteStore::Impl {
    std::unique_ptr<sqlite::Connection> connection;
    MemoryStore values;             // what reads answer: the file's rows with every write since applied
    sqlite::PendingChanges pending; // what the next flush writes
    sqlite::SaveLock lock;          // one running game per save, for as long as the store is open
    bool inUse = false;
    std::string refusal;
    Log* log = nullptr;
    bool toldNotSaved = false;
    bool failing = false; // the last flush failed; said once until one works again

    void say(const std::string& message) const {
        if (log)
            log->line(message);
        else
            std::fprintf(stderr, "%s\n", logLine(message).c_str());
    }
};

SqliteStore::SqliteStore(std::string path, Log* log)
    : path_(std::move(path)), impl_(std::make_unique<Impl>()) {
    impl_->log = log;
    sqlite::Opened opened = sqlite::openDatabase(path_, [this](const std::string& m) { impl_->say(m); });
    impl_->connection = std::move(opened.connection);
    impl_->values = std::move(opened.rows);
    impl_->lock = std::move(opened.lock);
    impl_->inUse = opened.inUse;
    impl_->refusal = std::move(opened.refusal);
}

// The connection closes before the lock is let go, so the next game finds the file at rest.
SqliteStore::~SqliteStore() { impl_->connection.reset(); }

int64_t SqliteStore::getInt(std::string_view key) const { return impl_->values.getInt(key); }

std::string SqliteStore::getString(std::string_view key) const { return impl_->values.getString(key); }

bool SqliteStore::hasKey(std::string_view key) const { return impl_->values.hasKey(key); }

StoredKind SqliteStore::kindOf(std::string_view key) const { return impl_->values.kindOf(key); }

void SqliteStore::setInt(std::string_view key, int64_t value) {
    impl_->values.setInt(key, value);
    impl_->pending.insert_or_assign(std::string(key), MemoryStore::Value(value));
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    impl_->values.setString(key, value);
    impl_->pending.insert_or_assign(std::string(key), MemoryStore::Value(std::string(value)));
}

void SqliteStore::deleteKey(std::string_view key) {
    impl_->values.deleteKey(key);
    impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

bool SqliteStore::flush() {
    if (impl_->pending.empty()) return true;
    if (!impl_->connection) {
        // Said once: the reason was given at open and does not change during the run.
        if (!impl_->toldNotSaved)
            impl_->say("store: progress not saved: " + path_ +
                       " could not be opened; later flushes fail alike");
        impl_->toldNotSaved = true;
        return false;
    }
    // A disk that is full stays full for a while: one line when saving starts failing and one when it
    // works again, not one per save.
    if (const std::string failure = impl_->connection->writeAll(impl_->pending); !failure.empty()) {
        if (!impl_->failing)
            impl_->say("store: progress not saved to " + path_ + " (" + failure +
                       "); the changes are kept and every later save tries again");
        impl_->failing = true;
        return false;
    }
    impl_->pending.clear();
    if (impl_->failing) impl_->say("store: progress saved to " + path_ + " again");
    impl_->failing = false;
    return true;
}

bool SqliteStore::emptyJournal() { return impl_->connection && impl_->connection->emptyJournal(); }

StoredValues SqliteStore::entries() const { return impl_->values.entries(); }

void SqliteStore::forEachEntry(const EntryVisit& visit) const { impl_->values.forEachEntry(visit); }

bool SqliteStore::onDisk() const { return impl_->connection != nullptr; }

bool SqliteStore::inUse() const { return impl_->inUse; }

const std::string& SqliteStore::refusal() const { return impl_->refusal; }

bool SqliteStore::saving() const { return impl_->connection != nullptr && !impl_->failing; }

size_t SqliteStore::pendingCount() const { return impl_->pending.size(); }

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

} // namespace

std::string SqliteStore::defaultPath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string data = environment("XDG_DATA_HOME"); data.starts_with('/'))
        return data + "/dodgeball/progress.db";
    if (std::string home = homeFolder(); !home.empty()) return home + "/.local/share/dodgeball/progress.db";
    return "progress.db";
}

} // namespace platform
