/*
 * Counts requests per key in a list ordered by last use, with index_ pointing into it. Admit moves
 * the key it sees to the back, so expiry and eviction need look only at the front. A refused
 * request also counts as seen, but leaves the window's start alone.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace quorvane::server {

// A memory shorter than the window would forget a key midway and give it a fresh count.
RateLimiter::RateLimiter(uint32_t perMinute, size_t maxKeys, Clock::duration memory)
    : perMinute_(perMinute), maxKeys_(std::max<size_t>(1, maxKeys)), memory_(std::max<Clock::duration>(memory, WINDOW)) {
    index_.reserve(std::min<size_t>(maxKeys_, 1024));
}

void RateLimiter::ForgetOld(Clock::time_point now) {
    while (!order_.empty() && now - order_.front().lastSeen >= memory_) {
        // The index entry goes first, as its key is a view into the string that pop_front
        // destroys.
        index_.erase(order_.front().key);
        order_.pop_front();
    }
}

int RateLimiter::Admit(std::string_view key, Clock::time_point now) {
    if (perMinute_ == 0) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    ForgetOld(now);
    auto found = index_.find(key);
    Order::iterator entry;
    if (found == index_.end()) {
        if (index_.size() >= maxKeys_) {
            index_.erase(order_.front().key);
            order_.pop_front();
        }
        order_.push_back(Entry{std::string(key), now, now, 0});
        entry = std::prev(order_.end());
        index_.emplace(entry->key, entry);
    } else {
        entry = found->second;
        order_.splice(order_.end(), order_, entry);
    }
    entry->lastSeen = now;
    if (now - entry->windowStart >= WINDOW) {
        entry->windowStart = now;
        entry->count = 0;
    }
    if (entry->count >= perMinute_) {
        // Rounds up, so 59.2 s into a window the 0.8 s left is reported as 1.
        const auto left = std::chrono::ceil<std::chrono::seconds>(entry->windowStart + WINDOW - now).count();
        return static_cast<int>(std::max<decltype(left)>(left, 1));
    }
    ++entry->count;
    return 0;
}

bool RateLimiter::Knows(std::string_view key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    ForgetOld(now);
    return index_.count(key) != 0;
}

}  // namespace quorvane::server
