/*
 * Does file work inside one folder through a descriptor opened once, so relative names keep
 * resolving to that folder even if its path is later renamed. Names must be relative, since the
 * *at calls ignore the descriptor for an absolute path. To replace a file, a caller fills a fresh
 * one from CreateUnique with WriteAndClose, renames it over the old name and calls Sync last.
 * Callers build their messages from errno after a failure, so cleanup here must not disturb it.
 */
#include "platform/desktop/FolderFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

namespace quorvane {

namespace {

constexpr int ATTEMPTS = 100;

std::string RandomSuffix() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive: the array has 62 characters plus the terminating null, so sizeof
    // gives 63 and the last index is 61, the '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof LETTERS - 2);
    // IsTemporaryName in FilePreferenceStore.cpp expects exactly six characters; another length
    // would leave old temporaries unrecognised.
    std::string suffix(6, 'x');
    for (char& c : suffix) {
        c = LETTERS[pick(generator)];
    }
    return suffix;
}

void CloseKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace

FolderFiles::FolderFiles(const std::string& path) : path_(path) {
    if (!path_.empty()) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
}

FolderFiles::~FolderFiles() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FolderFiles::ReadStatus FolderFiles::Read(const std::string& name, std::string& out,
                                          uint64_t maxBytes) const {
    // Not blocking: opening a pipe for reading would otherwise wait for a writer that never comes.
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The preference store takes two missing files for a first start, so other errors must
        // stay distinct.
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    }
    struct stat info {};
    // Checks the opened descriptor, not the name, so the file examined is the one read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    // Earlier returns leave out untouched and later failures leave it partly filled, so it counts
    // only with Ok.
    out.clear();
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return ReadStatus::Unreadable;
        }
        if (n == 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
        // The file may have grown since fstat, so the limit is checked again.
        if (out.size() > maxBytes) {
            ::close(fd);
            return ReadStatus::TooLarge;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

int FolderFiles::OpenForAppend(const std::string& name) const {
    const int fd =
        ::openat(fd_, name.c_str(),
                 O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // A successful fstat sets no error for a wrong file type.
        errno = EINVAL;
        return -1;
    }
    // A plain file never blocks; the flag only guarded the open itself.
    ::fcntl(fd, F_SETFL, O_APPEND);
    return fd;
}

int FolderFiles::CreateUnique(const std::string& prefix, std::string& name) const {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        name = prefix + RandomSuffix();
        // O_EXCL makes the check and the creation one step; only a taken name is retried.
        const int fd =
            ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool FolderFiles::LinkUnique(const std::string& existing, const std::string& prefix,
                             std::string& name) const {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        name = prefix + RandomSuffix();
        // A hard link shares the existing file's data, so renaming another file over the first
        // name leaves the old content under this one.
        if (::linkat(fd_, existing.c_str(), fd_, name.c_str(), 0) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Takes over fd and closes it on success and failure alike.
bool FolderFiles::WriteAndClose(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            CloseKeepingErrno(fd);
            return false;
        }
        // After a short write, say 4 of 10 bytes, the loop goes on with the other 6.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::fsync(fd) != 0) {
        CloseKeepingErrno(fd);
        return false;
    }
    return ::close(fd) == 0;
}

bool FolderFiles::Rename(const std::string& from, const std::string& to) const {
    return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
}

bool FolderFiles::RenameToNew(const std::string& from, const std::string& to) const {
#ifdef RENAME_NOREPLACE
    if (::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two errors lead to the fallback; others, such as EEXIST, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // A file system without the no-replace rename: the name was free a moment ago.
    if (Exists(to)) {
        // MoveAside tries another number only on this error.
        errno = EEXIST;
        return false;
    }
    return Rename(from, to);
}

bool FolderFiles::Remove(const std::string& name) const {
    return ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool FolderFiles::Exists(const std::string& name) const {
    struct stat info {};
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderFiles::IsOwnPlainFile(const std::string& name) const {
    struct stat info {};
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}

// Syncing the directory makes renames durable; WriteAndClose covers only file content.
bool FolderFiles::Sync() const {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

}  // namespace quorvane
