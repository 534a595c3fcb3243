/*
 * Reads a whole plain file into memory under a byte limit. Both entry points open with the same
 * flags and hand the descriptor to ReadOpen, which checks the kind of file on the open descriptor,
 * not on the path, so the file checked is the one read. ReadOpen closes the descriptor on every
 * way out, and every failed result is built by Failure, so its reason and its message agree.
 */
#include "platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane {

namespace {

// The message is built before the reason is moved from; the other order could leave the message
// without its reason.
FileReader::Result Failure(FileReader::Status status, const std::string& shownAs, std::string reason) {
    FileReader::Result r;
    r.status = status;
    r.error = "cannot read " + shownAs + ": " + reason;
    r.reason = std::move(reason);
    return r;
}

// Reads what the open descriptor holds, at most `maxBytes`; closes it.
FileReader::Result ReadOpen(int fd, uint64_t maxBytes, const std::string& shownAs) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Kept before close, which may overwrite errno.
        const int why = errno;
        ::close(fd);
        return Failure(FileReader::Status::Unreadable, shownAs, std::strerror(why));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failure(FileReader::Status::NotAFile, shownAs, "not a plain file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Failure(FileReader::Status::TooLarge, shownAs, tooLarge);
    }
    FileReader::Result r;
    r.content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    // Files of the kernel (/proc) tell no size, and a file may grow while it is read: the limit holds on
    // what arrives, not on what fstat said.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int why = errno;
            ::close(fd);
            return Failure(FileReader::Status::Unreadable, shownAs, std::strerror(why));
        }
        if (n == 0) {
            break;
        }
        // Checked before appending, so the content never passes the limit: with maxBytes 100000, a
        // first chunk of 65536 bytes fits and a following 34465 are refused, as they would make
        // 100001.
        if (r.content.size() + static_cast<uint64_t>(n) > maxBytes) {
            ::close(fd);
            return Failure(FileReader::Status::TooLarge, shownAs, tooLarge);
        }
        r.content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = FileReader::Status::Ok;
    return r;
}

FileReader::Result OpenFailure(int why, bool refuseLinks, const std::string& shownAs) {
    if (why == ENOENT || why == ENOTDIR) {
        return Failure(FileReader::Status::Missing, shownAs, std::strerror(why));
    }
    // O_NOFOLLOW on a link: ELOOP (Linux), EMLINK or EFTYPE elsewhere.
    if (refuseLinks && (why == ELOOP || why == EMLINK)) {
        return Failure(FileReader::Status::NotAFile, shownAs, "a link, which is not followed here");
    }
    return Failure(FileReader::Status::Unreadable, shownAs, std::strerror(why));
}

}  // namespace

int FileReader::OpenFlags(bool refuseLinks) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once; ReadOpen then turns the
    // pipe down by its type.
    return O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0);
}

FileReader::Result FileReader::Read(const std::string& path, Limits limits) {
    const int fd = ::open(path.c_str(), OpenFlags(limits.refuseLinks));
    if (fd < 0) {
        return OpenFailure(errno, limits.refuseLinks, path);
    }
    return ReadOpen(fd, limits.maxBytes, path);
}

// folderFd stays open and remains the caller's; an absolute name ignores it, as openat does.
FileReader::Result FileReader::ReadAt(int folderFd, const std::string& name, Limits limits,
                                      const std::string& shownAs) {
    const int fd = ::openat(folderFd, name.c_str(), OpenFlags(limits.refuseLinks));
    if (fd < 0) {
        return OpenFailure(errno, limits.refuseLinks, shownAs);
    }
    return ReadOpen(fd, limits.maxBytes, shownAs);
}

}  // namespace quorvane
