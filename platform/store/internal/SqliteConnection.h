#pragma once
// Inside the SQLite store: the open connection with its prepared statements, and the opening steps
// (the lock, folders, a private file, the checks on a copy, moving a damaged file aside, loading every row).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/MemoryStore.h"
#include "platform/store/SaveLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

// Pending changes by key: a value to write, or nothing for a delete.
using PendingChanges = std::map<std::string, std::optional<MemoryStore::Value>, std::less<>>;
using Say = std::function<void(const std::string&)>;

class Connection {
  public:
    explicit Connection(sqlite3* db) : db_(db) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Prepares the statements a flush reuses; an empty answer means ready, else why not.
    std::string prepare();
    // Writes every change in one transaction, or none of them; an empty answer means committed. A write
    // that finds the disk full empties the journal into the file and tries once more: on a nearly full
    // disk the journal is what holds the space.
    std::string writeAll(const PendingChanges& changes);
    // Writes the steps one after the other, each as a flush would, in one transaction that is then rolled
    // back; an empty answer means every write was accepted.
    std::string tryWriting(std::span<const PendingChanges> steps);
    // Moves the write-ahead log into the database file and truncates the log; false when it could not.
    bool emptyJournal();

  private:
    std::string stepOnce(sqlite3_stmt* statement);
    std::string writeInTransaction(std::span<const PendingChanges> steps, bool keep);
    void rollBack();

    sqlite3* db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    bool diskFull_ = false; // a step since the last write began failed for want of space
};

struct Opened {
    std::unique_ptr<Connection> connection; // null: the store keeps its values in memory only
    MemoryStore rows;                       // every row on disk
    SaveLock lock;                          // held while the connection is open
    bool inUse = false;                     // another running game holds the save
    std::string refusal;                    // why there is no connection
};

// Opens the database at `path`, moving a damaged file aside and starting afresh; says what went wrong.
Opened openDatabase(const std::string& path, const Say& say);

} // namespace platform::sqlite
