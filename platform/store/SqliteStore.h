#pragma once
// The store on disk: one SQLite database, table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL),
// integers as SQLite integers, texts as UTF-8 text, WAL journal, one transaction per flush.

#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"

namespace platform {

class SqliteStore : public KeyValueStore {
  public:
    // Opens (or creates, mode 0600, with its folders) the database. A file that is not a readable
    // database is moved aside to "<path>.damaged-<time>" with a log line, and a fresh one is started.
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;

    int64_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int64_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool flush() override;

    const std::string& path() const { return path_; }
    // The default place: $XDG_DATA_HOME/dodgeball/progress.db, else ~/.local/share/dodgeball/progress.db.
    static std::string defaultPath();

  private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
