/*
 * Writes batches of changes to the prefs table through five statements that are prepared once and
 * reused. prepare() has to succeed before writeAll() or tryWriting(), which share one transaction
 * routine: the first commits, the second always rolls back. Failures travel as SQLite's message,
 * and an empty string means success.
 */
#include "platform/store/internal/SqliteConnection.h"

#include <sqlite3.h>

#include <string>

namespace platform::sqlite {

namespace {

sqlite3_stmt* prepareStatement(sqlite3* db, const char* sql, std::string& failure) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Only the first failure is kept, so prepare() reports the earliest statement that went wrong.
    if (rc != SQLITE_OK && failure.empty()) failure = sqlite3_errmsg(db);
    return statement;
}

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    // SQLITE_STATIC makes no copy: the key's bytes must stay alive until stepOnce() clears the
    // bindings.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void bindValue(sqlite3_stmt* statement, const MemoryStore::Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

} // namespace

Connection::~Connection() {
    // Statements go before the handle, since sqlite3_close_v2 keeps a database open while any
    // remain; finalizing null does nothing.
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, remove_})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

std::string Connection::prepare() {
    std::string failure;
    // IMMEDIATE takes the write lock at once, so a busy file fails before anything is half written.
    begin_ = prepareStatement(db_, "BEGIN IMMEDIATE", failure);
    commit_ = prepareStatement(db_, "COMMIT", failure);
    rollback_ = prepareStatement(db_, "ROLLBACK", failure);
    upsert_ = prepareStatement(
        db_,
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        failure);
    remove_ = prepareStatement(db_, "DELETE FROM prefs WHERE key = ?1", failure);
    return failure;
}

bool Connection::emptyJournal() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

std::string Connection::stepOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::string failure = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    // The low byte is the primary code, so extended codes compare correctly: 778
    // (SQLITE_IOERR_WRITE) gives 10, SQLITE_IOERR.
    if ((rc & 0xff) == SQLITE_FULL) diskFull_ = true;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failure;
}

void Connection::rollBack() {
    // SQLite ends the transaction itself after some errors, such as a full disk; autocommit is
    // then back on and a ROLLBACK would fail.
    if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
}

std::string Connection::writeAll(const PendingChanges& changes) {
    // stepOnce() only ever sets this flag, so an earlier full disk must be cleared here.
    diskFull_ = false;
    const std::string failure = writeInTransaction(std::span(&changes, 1), true);
    if (failure.empty() || !diskFull_) return failure;
    // SQLite checkpoints only after a commit that worked, so a journal that filled the disk would stay
    // full for good; a truncating checkpoint moves what it holds into the file and gives its space back.
    if (!emptyJournal()) return failure;
    // The failed attempt was rolled back, so the whole batch is written again, once.
    return writeInTransaction(std::span(&changes, 1), true);
}

std::string Connection::tryWriting(std::span<const PendingChanges> steps) {
    return writeInTransaction(steps, false);
}

std::string Connection::writeInTransaction(std::span<const PendingChanges> steps, bool keep) {
    if (std::string failure = stepOnce(begin_); !failure.empty()) return failure;
    for (const PendingChanges& changes : steps)
        for (const auto& [key, value] : changes) {
            // A change without a value is a delete, which has no second parameter to bind.
            sqlite3_stmt* const statement = value ? upsert_ : remove_;
            bindKey(statement, key);
            if (value) bindValue(statement, *value);
            if (std::string failure = stepOnce(statement); !failure.empty()) {
                rollBack();
                return failure;
            }
        }
    if (!keep) {
        rollBack();
        return {};
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then be refused.
    if (std::string failure = stepOnce(commit_); !failure.empty()) {
        rollBack();
        return failure;
    }
    return {};
}

} // namespace platform::sqlite
