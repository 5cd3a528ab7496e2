#pragma once
// The progress in the browser: the SQLite store on a file in the save folder, which the page keeps in the
// browser's own storage (IndexedDB). A flush commits the file, empties its journal into it (the folder
// stays as small as the progress, whatever the number of saves) and then copies the folder over; that copy
// completes later, in one storage transaction, so a tab closed in the middle leaves the last whole copy.
// A copy that fails makes the next flush fail, and the next flush copies again.

#include <string>

#include "platform/store/SqliteStore.h"

namespace web {

class WebStore : public platform::KeyValueStore {
  public:
    // Lives as long as the page: a copy on its way reports back to it.
    explicit WebStore(std::string path, platform::Log* log = nullptr);

    int64_t getInt(std::string_view key) const override { return file_.getInt(key); }
    std::string getString(std::string_view key) const override { return file_.getString(key); }
    bool hasKey(std::string_view key) const override { return file_.hasKey(key); }
    platform::StoredKind kindOf(std::string_view key) const override { return file_.kindOf(key); }
    void setInt(std::string_view key, int64_t value) override { file_.setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override { file_.setString(key, value); }
    void deleteKey(std::string_view key) override { file_.deleteKey(key); }
    // False when the file could not be committed, or when the browser refused the last copy.
    bool flush() override;
    platform::StoredValues entries() const override { return file_.entries(); }
    void forEachEntry(const EntryVisit& visit) const override { file_.forEachEntry(visit); }

    const platform::SqliteStore& file() const { return file_; }
    // The file takes its flushes and the browser took the last copy (or is still taking it).
    bool saving() const { return file_.saving() && !lastCopyFailed_; }
    bool copying() const { return copying_; } // a copy is still on its way into the browser's storage

    void copied(bool ok); // the page: the copy that was on its way has completed, or failed

  private:
    void startCopy();

    platform::SqliteStore file_;
    bool copying_ = false;
    bool copyAgain_ = false; // a flush came while a copy was on its way: its writes need one more
    bool lastCopyFailed_ = false;
};

} // namespace web
