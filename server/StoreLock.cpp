/*
 * Guards a store with an exclusive, non-blocking flock on a file beside it. The constructor keeps
 * the descriptor until the destructor closes it, while HeldElsewhere takes the lock for an instant
 * and lets it go. Both tell a held lock from other failures by the errno that TryLock leaves.
 */
#include "StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane::server {

namespace {

// Opens the lock file and tries the lock; returns the descriptor holding it, or -1 with errno set
// (EWOULDBLOCK when another process holds it).
int TryLock(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // close() may change errno, and the callers choose their answer by it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

StoreLock::StoreLock(const std::string& path) {
    const std::string lockPath = path + SUFFIX;
    fd_ = TryLock(lockPath);
    if (fd_ >= 0) {
        return;
    }
    if (errno == EWOULDBLOCK) {
        throw StoreLocked("another quorvane-leaderboard already serves " + path + " (it holds " + lockPath +
                          "); stop it first, or give this one another store");
    }
    throw std::runtime_error("cannot lock " + path + " through " + lockPath + ": " + std::strerror(errno));
}

StoreLock::~StoreLock() {
    ::close(fd_);
}

bool StoreLock::HeldElsewhere(const std::string& path) {
    const int fd = TryLock(path + SUFFIX);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Other failures, such as a folder that cannot be written, also answer false.
    return errno == EWOULDBLOCK;
}

}  // namespace quorvane::server
