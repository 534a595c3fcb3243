#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quorvane::server {

// One line per answered request, for an operator looking back: the time (UTC), the peer, the method, the
// path (without any query), the status, the body's bytes and the seconds from the request read to its
// answer written. Never a header or a body. Lines are buffered and written by a thread of its own, so
// that a slow disk never holds a request up; past a bound they are dropped and counted in the log rather
// than waited for. Thread-safe.
class AccessLog {
  public:
    // "-" writes to standard output, anything else is a file appended to (made with mode 0640). Throws
    // SettingError when the file cannot be opened.
    explicit AccessLog(std::string destination);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Record(std::string_view peer, std::string_view method, std::string_view target, unsigned status,
                uint64_t bytes, std::chrono::nanoseconds elapsed);
    // Opens the file again by its name, for after it was moved away to rotate it; "" when done, else
    // why the file in use stays.
    std::string Reopen();

    // What the buffer may hold before lines are dropped.
    static constexpr size_t BUFFER_LIMIT = 4 << 20;
    // A buffer this full is written at once rather than at the next tick.
    static constexpr size_t FLUSH_BYTES = 64 * 1024;

  private:
    int Open(std::string& error) const;
    void WriteLoop();
    void WriteOut(const std::string& text);

    std::string destination_;
    std::mutex fileMutex_;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string buffer_;
    uint64_t dropped_ = 0;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace quorvane::server
