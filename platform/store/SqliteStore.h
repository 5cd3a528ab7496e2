#pragma once
// The store on disk: one SQLite database, table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL),
// integers as SQLite integers, texts as UTF-8 text, WAL journal, one transaction per flush.
// Every row is read into memory at open, so reads never touch the disk; writes wait in memory until the
// next flush.

#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"

namespace platform {

class Log;

class SqliteStore : public KeyValueStore {
  public:
    // Opens (or creates, mode 0600, with its folders) the database. A file that is not a readable
    // database is moved aside to "<path>.damaged-<unix time>" with a log line, and a fresh one is started.
    // A file that cannot be opened at all is left alone; the store then keeps its values in memory only
    // and every flush fails. Messages go to `log` when given, else to standard error.
    explicit SqliteStore(std::string path, Log* log = nullptr);
    // Does not flush: like a crash, it loses whatever was written since the last flush.
    ~SqliteStore() override;

    int64_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int64_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    // Writes every pending set and delete in one transaction. On failure nothing is written, the
    // changes stay pending for the next flush, a log line says why, and the answer is false.
    bool flush() override;

    const std::string& path() const { return path_; }
    bool onDisk() const;         // false when the file could not be opened (values live in memory only)
    size_t pendingCount() const; // changes not yet flushed
    // The default place: $XDG_DATA_HOME/dodgeball/progress.db, else ~/.local/share/dodgeball/progress.db.
    static std::string defaultPath();

  private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
