#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvane::server {

// At most `perMinute` requests per key in each of its minute-long windows (a key's window starts with its
// first request after the last one ended); 0 lets everything through and remembers nothing. Remembers at
// most `maxKeys` keys, each until `memory` after it was last seen: when full it forgets the key seen
// longest ago, so a key never seen is never refused for want of room. Thread-safe.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto WINDOW = std::chrono::minutes(1);

    RateLimiter(uint32_t perMinute, size_t maxKeys, Clock::duration memory = WINDOW);
    // 0 when the request may go ahead, else the whole seconds until the key's window ends.
    int Admit(std::string_view key, Clock::time_point now = Clock::now());
    // Whether `key` is remembered: seen within the memory and not pushed out since.
    bool Knows(std::string_view key, Clock::time_point now = Clock::now());

  private:
    struct Entry {
        std::string key;
        Clock::time_point windowStart;
        Clock::time_point lastSeen;
        uint32_t count = 0;
    };
    using Order = std::list<Entry>;

    // Drops the keys not seen within the memory; the caller holds the lock.
    void ForgetOld(Clock::time_point now);

    uint32_t perMinute_;
    size_t maxKeys_;
    Clock::duration memory_;
    std::mutex mutex_;
    // Seen longest ago first.
    Order order_;
    // Keys point into their entries, which a list never moves.
    std::unordered_map<std::string_view, Order::iterator> index_;
};

}  // namespace quorvane::server
