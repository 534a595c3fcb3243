/*
 * Counts failures under a mutex and writes them as one line with the latest reason. With failures
 * at 0, 0.3, 0.6 and 1.2 s, the first is written alone and the last writes "3 times".
 */
#include "ThrottledLog.h"

#include <cstdio>

namespace quorvane::server {

ThrottledLog::ThrottledLog(std::string what) : what_(std::move(what)) {}

ThrottledLog::~ThrottledLog() {
    if (unwritten_ > 0) {
        std::fputs(Line(what_, unwritten_, lastReason_).c_str(), stderr);
    }
}

std::string ThrottledLog::Line(const std::string& what, uint64_t count, const std::string& reason) {
    std::string line = "quorvane-leaderboard: " + what;
    if (count > 1) {
        line += " " + std::to_string(count) + " times";
    }
    return line + ": " + reason + "\n";
}

std::string ThrottledLog::Report(const std::string& reason, Clock::time_point now) {
    std::string line;
    {
        std::lock_guard lock(mutex_);
        ++unwritten_;
        lastReason_ = reason;
        // `wrote_` lets the first failure through whatever the clock reads.
        if (wrote_ && now - lastLine_ < std::chrono::seconds(1)) {
            return "";
        }
        line = Line(what_, unwritten_, lastReason_);
        unwritten_ = 0;
        lastLine_ = now;
        wrote_ = true;
    }
    // Written outside the lock, so that a slow standard error does not hold up other reporters.
    std::fputs(line.c_str(), stderr);
    return line;
}

}  // namespace quorvane::server
