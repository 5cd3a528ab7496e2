#pragma once
// One running game per save: an exclusive lock on "<save>.lock", held for as long as the store is open.
// The operating system drops it when the process ends in any way, so a crashed game never leaves a stale
// lock behind. (SQLite's own locks cannot serve: they are dropped when any descriptor of the file closes.)

#include <string>

namespace platform::sqlite {

class SaveLock {
  public:
    enum class Result { Held, InUse, Failed };

    SaveLock() = default;
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

    // Takes the lock for `savePath` without waiting; `failure` says why when the answer is Failed.
    Result take(const std::string& savePath, std::string& failure);

  private:
    int fd_ = -1;
};

} // namespace platform::sqlite
