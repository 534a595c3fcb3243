#include "RateLimiter.h"

namespace quorvane::server {

RateLimiter::RateLimiter(uint32_t perMinute, size_t maxKeys) : perMinute_(perMinute), maxKeys_(maxKeys) {}

int RateLimiter::Admit(std::string_view key, Clock::time_point now) {
    if (perMinute_ == 0) {
        return 0;
    }
    constexpr auto WINDOW = std::chrono::minutes(1);
    std::lock_guard lock(mutex_);
    if (now - windowStart_ >= WINDOW) {
        windowStart_ = now;
        counts_.clear();
    }
    auto it = counts_.find(std::string(key));
    if (it == counts_.end()) {
        // Past the bound the window is full anyway: a flood of new keys is refused until it ends, rather
        // than growing without limit.
        if (counts_.size() >= maxKeys_) {
            return static_cast<int>(
                std::chrono::ceil<std::chrono::seconds>(windowStart_ + WINDOW - now).count());
        }
        it = counts_.emplace(std::string(key), 0).first;
    }
    if (it->second >= perMinute_) {
        const auto left = std::chrono::ceil<std::chrono::seconds>(windowStart_ + WINDOW - now).count();
        return static_cast<int>(left < 1 ? 1 : left);
    }
    ++it->second;
    return 0;
}

}  // namespace quorvane::server
