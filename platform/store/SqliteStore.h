#pragma once
// The store on disk: one SQLite database, table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL),
// integers as SQLite integers, texts as UTF-8 text, WAL journal with synchronous=FULL (a flush survives a
// power cut), one transaction per flush. One store at a time holds a save: a second one, in this process
// or another, finds it in use (an exclusive flock on "<path>.lock").
// Every row is read into memory at open, so reads never touch the disk; writes wait in memory until the
// next flush.

#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"

namespace platform {

class Log;

class SqliteStore : public KeyValueStore {
  public:
    // Opens (or creates, with its folders) the database, and makes it and its journals mode 0600. A file
    // that is not a usable progress database (not a database, other tables, a failed integrity check, a
    // prefs table that refuses the game's writes) is moved aside with its journals, byte for byte, to
    // "<path>.damaged-<unix time>" with a log line, and a fresh one is started. A save in use by another
    // store, a symbolic link, a read-only file or one that cannot be opened at all is left alone; the
    // store then keeps its values in memory only and every flush fails. Messages go to `log` when given,
    // else to standard error.
    explicit SqliteStore(std::string path, Log* log = nullptr);
    // Does not flush: like a crash, it loses whatever was written since the last flush.
    ~SqliteStore() override;

    int64_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    StoredKind kindOf(std::string_view key) const override;
    void setInt(std::string_view key, int64_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    // Writes every pending set and delete in one transaction, durable when it returns. On failure nothing
    // is written, the changes stay pending for the next flush and the answer is false; a log line says why
    // when saving starts failing, and another when it works again.
    bool flush() override;
    StoredValues entries() const override;
    void forEachEntry(const EntryVisit& visit) const override;
    // Moves everything flushed into the database file itself and empties its journal, so that the save's
    // folder holds the database alone; false when that could not be done (the journal still holds it all).
    bool emptyJournal();

    const std::string& path() const { return path_; }
    bool onDisk() const; // false when the file could not be opened (values live in memory only)
    bool inUse() const;  // not on disk because another running game holds the save
    const std::string& refusal() const; // why the store is not on disk
    bool saving() const;                // on disk, and the last flush (if any) worked
    size_t pendingCount() const;        // changes not yet flushed
    // The default place: $XDG_DATA_HOME/dodgeball/progress.db, else ~/.local/share/dodgeball/progress.db.
    static std::string defaultPath();

  private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
