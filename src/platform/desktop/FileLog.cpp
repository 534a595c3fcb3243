#include "platform/desktop/FileLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/Utf8.h"
#include "platform/desktop/FolderFiles.h"
#include "platform/desktop/SystemClock.h"

namespace quorvane {

namespace {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // a log that cannot be written must not stop the game
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

FileLog::FileLog(const std::string& dataDir) : FileLog(dataDir, FileLogOptions{}, &SystemClock::LocalNow) {}

FileLog::FileLog(const std::string& dataDir, FileLogOptions options, TimeSource time)
    : options_(options), time_(std::move(time)) {
    if (!dataDir.empty()) {
        dir_ = dataDir;
        path_ = dataDir + "/" + FILE_NAME;
        OpenFile();
    }
}

FileLog::~FileLog() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileLog::Info(std::string_view line) {
    Write(false, line);
}

void FileLog::Warning(std::string_view line) {
    Write(true, line);
}

std::string FileLog::FormatLine(const DateTime& time, bool warning, std::string_view text) {
    std::string out = time.ToIso();
    out += warning ? " WARN " : " INFO ";
    // One entry stays on one line of the file, whatever the text holds, and a text from outside sends
    // no command to the terminal that shows the log.
    out += Utf8::Escaped(text);
    out += '\n';
    return out;
}

void FileLog::Write(bool warning, std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string formatted = FormatLine(time_(), warning, text);
    if (options_.echoToStderr) {
        WriteAll(STDERR_FILENO, formatted);
    }
    if (fd_ >= 0) {
        if (fileBytes_ > 0 && fileBytes_ + formatted.size() > options_.maxFileBytes) {
            Rotate();
        }
        if (fd_ >= 0) {
            WriteAll(fd_, formatted);
            fileBytes_ += formatted.size();
        }
    }
    if (options_.keptLines > 0) {
        if (lines_.size() >= options_.keptLines) {
            lines_.pop_front();
        }
        lines_.push_back(LogLine{warning, std::string(text)});
    }
}

void FileLog::OpenFile() {
    // Only a plain file of that name in the folder itself: a link planted there leads nowhere.
    fd_ = FolderFiles(dir_).OpenForAppend(FILE_NAME);
    if (fd_ < 0) {
        if (options_.echoToStderr) {
            WriteAll(STDERR_FILENO, "Cannot open the log file " + path_ + "; logging to stderr only\n");
        }
        return;
    }
    struct stat info {};
    fileBytes_ = ::fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

void FileLog::Rotate() {
    ::close(fd_);
    fd_ = -1;
    // Failing to move the old file still leaves a log: the same file is reopened and grows.
    FolderFiles(dir_).Rename(FILE_NAME, std::string(FILE_NAME) + ".1");
    OpenFile();
}

}  // namespace quorvane
