#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace quorvane::server {

// Log lines about one recurring failure, at most one a second: the first failure is written at once,
// the ones after it within the second are counted and written with the next line. Thread-safe.
class ThrottledLog {
  public:
    using Clock = std::chrono::steady_clock;

    // `what` starts each line, as in "the store failed".
    explicit ThrottledLog(std::string what);
    // Writes any failures still counted.
    ~ThrottledLog();
    ThrottledLog(const ThrottledLog&) = delete;
    ThrottledLog& operator=(const ThrottledLog&) = delete;

    // One failure, for `reason`; returns the line written to the standard error, or "" when only counted.
    std::string Report(const std::string& reason, Clock::time_point now = Clock::now());

  private:
    static std::string Line(const std::string& what, uint64_t count, const std::string& reason);

    const std::string what_;
    std::mutex mutex_;
    Clock::time_point lastLine_{};
    bool wrote_ = false;
    // Failures since the last line, and the last one's reason.
    uint64_t unwritten_ = 0;
    std::string lastReason_;
};

}  // namespace quorvane::server
