#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvane::server {

// At most `perMinute` requests per key in each minute-long window; 0 lets everything through.
// Thread-safe.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(uint32_t perMinute, size_t maxKeys = 1'000'000);
    // 0 when the request may go ahead, else the whole seconds until the key's window ends.
    int Admit(std::string_view key, Clock::time_point now = Clock::now());

  private:
    uint32_t perMinute_;
    size_t maxKeys_;
    std::mutex mutex_;
    Clock::time_point windowStart_{};
    std::unordered_map<std::string, uint32_t> counts_;
};

}  // namespace quorvane::server
