/*
 * Turns each answered request into one text line and gets it to the log without the caller waiting
 * on the disk. Record builds the line on the caller's thread and appends it to a shared buffer
 * under `mutex_`. The writer thread takes the whole buffer at once and writes it with that lock
 * released. The descriptor has its own lock, `fileMutex_`, so Reopen can swap files while requests
 * go on being recorded.
 */
#include "AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "SettingError.h"

namespace quorvane::server {

namespace {

// A field as the log shows it: one word of printable ASCII, anything else (and the backslash) as \xHH, so
// that nothing a client sends can break a line or forge one. Cut at `most` bytes.
void AppendField(std::string& out, std::string_view text, size_t most) {
    static constexpr char HEX[] = "0123456789abcdef";
    if (text.empty()) {
        out += '-';
    }
    // The cut counts input bytes, not output: 256 bytes that all need escaping come out as 1024
    // characters.
    for (size_t i = 0; i < text.size() && i < most; ++i) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and HEX
        // would be indexed out of range.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f || c == '\\' || c == '"') {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
}

void AppendTime(std::string& out) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part within the second is kept: 1234567 ms since the epoch gives 567, printed as
    // ".567Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    out += text;
    std::snprintf(text, sizeof text, ".%03dZ", static_cast<int>(millis));
    out += text;
}

}  // namespace

AccessLog::AccessLog(std::string destination) : destination_(std::move(destination)) {
    std::string error;
    fd_ = Open(error);
    if (fd_ < 0) {
        throw SettingError(error);
    }
    // Started last, when the descriptor is known to be good: a throw above leaves no thread to
    // join.
    writer_ = std::thread([this] { WriteLoop(); });
}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The writer drains the buffer before it ends, so the descriptor may be closed only after the
    // join.
    writer_.join();
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) {
        ::close(fd_);
    }
}

int AccessLog::Open(std::string& error) const {
    if (destination_ == "-") {
        return STDOUT_FILENO;
    }
    const int fd = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0640);
    if (fd < 0) {
        error = "--access-log: cannot open " + destination_ + ": " + std::strerror(errno);
    }
    return fd;
}

std::string AccessLog::Reopen() {
    if (destination_ == "-") {
        return "";
    }
    std::string error;
    // Opened before the lock is taken and the old file closed, so a failure leaves the log writing
    // where it was.
    const int fresh = Open(error);
    if (fresh < 0) {
        return error;
    }
    std::lock_guard lock(fileMutex_);
    ::close(fd_);
    fd_ = fresh;
    return "";
}

void AccessLog::Record(std::string_view peer, std::string_view method, std::string_view target, unsigned status,
                       uint64_t bytes, std::chrono::nanoseconds elapsed) {
    std::string line;
    line.reserve(160);
    AppendTime(line);
    line += ' ';
    AppendField(line, peer, 64);
    line += ' ';
    AppendField(line, method, 16);
    line += ' ';
    // A query may carry what its sender did not mean to be kept; the service's own paths have none.
    AppendField(line, target.substr(0, target.find('?')), 256);
    char tail[64];
    std::snprintf(tail, sizeof tail, " %u %llu %.6f\n", status, static_cast<unsigned long long>(bytes),
                  std::chrono::duration<double>(elapsed).count());
    line += tail;
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        // A line that does not fit is dropped whole, never cut.
        if (buffer_.size() + line.size() > BUFFER_LIMIT) {
            ++dropped_;
            return;
        }
        buffer_ += line;
        full = buffer_.size() >= FLUSH_BYTES;
    }
    if (full) {
        wake_.notify_one();
    }
}

void AccessLog::WriteLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A few lines a second reach the file without waiting for a full buffer.
        wake_.wait_for(lock, std::chrono::milliseconds(200),
                       [this] { return stopping_ || buffer_.size() >= FLUSH_BYTES; });
        std::string text;
        text.swap(buffer_);
        if (dropped_ != 0) {
            text += "# " + std::to_string(dropped_) + " lines dropped: the log could not be written fast enough\n";
            dropped_ = 0;
        }
        // Read under the lock, before the write. Lines that arrive during a last write leave the
        // buffer filled, and the loop goes round once more for them.
        const bool last = stopping_;
        lock.unlock();
        WriteOut(text);
        lock.lock();
        if (last && buffer_.empty()) {
            return;
        }
    }
}

void AccessLog::WriteOut(const std::string& text) {
    // Held for the whole batch, so Reopen cannot close the descriptor between two partial writes.
    std::lock_guard lock(fileMutex_);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A full disk loses these lines, never a request.
            return;
        }
        written += static_cast<size_t>(n);
    }
}

}  // namespace quorvane::server
