/*
 * Takes a non-blocking exclusive flock on a file beside the save and keeps it through the open
 * descriptor in fd_, where -1 means nothing is held; closing that descriptor gives the lock up.
 */
#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::sqlite {

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

SaveLock::Result SaveLock::take(const std::string& savePath, std::string& failure) {
    const std::string lockPath = savePath + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = "cannot open its lock file " + lockPath + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // close may overwrite errno, so the reason flock failed is kept first.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        failure = "cannot lock " + lockPath + ": " + std::strerror(error);
        return Result::Failed;
    }
    // An earlier lock is let go only once the new one is held, so a failed call leaves it in
    // place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Held;
}

} // namespace platform::sqlite
