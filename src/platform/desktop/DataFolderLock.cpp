/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open until
 * destruction, since closing it releases the lock.
 */
#include "platform/desktop/DataFolderLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/desktop/FolderFiles.h"

namespace quorvane {

DataFolderLock::DataFolderLock(const std::string& dir) {
    FolderFiles folder(dir);
    const int fd = folder.Ok() ? folder.OpenForAppend(FILE_NAME) : -1;
    if (fd < 0) {
        error_ = "Cannot lock the data folder \"" + dir + "\": " + std::strerror(errno);
        return;
    }
    // A signal may interrupt the call, so EINTR tries again; other failures end the attempt.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // errno is read here and in the message below before close() can change it.
        heldElsewhere_ = errno == EWOULDBLOCK;
        error_ = heldElsewhere_ ? "Another Quorvane game is already playing from the data folder \"" + dir +
                                      "\"; close it first, or choose another folder with --data-dir"
                                : "Cannot lock the data folder \"" + dir + "\": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace quorvane
