/*
 * Writes bytes straight to a POSIX file descriptor; the first failure, in opening or writing,
 * sticks and turns away every later write.
 */
#include "app/replay/ByteSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace replay {

FileSink::FileSink(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) error_ = std::strerror(errno);
}

FileSink::~FileSink() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSink::write(const uint8_t* data, size_t size) {
    if (!ok()) return false;
    // The system may take only part of the bytes, so the rest is offered again; an interrupted
    // call is simply repeated.
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            error_ = std::strerror(errno);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace replay
