#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "Store.h"

namespace quorvane::server {

// Counters for the Prometheus text at /metrics: answers by status, the time to answer a score, and
// what the store last said of itself (players, errors, scores waiting, whether it can take scores).
// Thread-safe, lock-free.
class Metrics {
  public:
    void CountStatus(unsigned status);
    // The time from a whole request read to its answer ready.
    void ObserveLatency(std::chrono::nanoseconds elapsed);
    std::string Render(const StoreStatus& store) const;

    // The HTTP layer's connections: opened and closed, refused for an address's cap, and the pauses of
    // accepting when the process is out of descriptors.
    void CountConnectionOpened() { connectionsOpen_.fetch_add(1, std::memory_order_relaxed); }
    void CountConnectionClosed() { connectionsOpen_.fetch_sub(1, std::memory_order_relaxed); }
    void CountConnectionRefused() { connectionsRefused_.fetch_add(1, std::memory_order_relaxed); }
    void CountAcceptPause() { acceptPauses_.fetch_add(1, std::memory_order_relaxed); }
    // A score refused for its player's name.
    void CountNameRefused() { namesRefused_.fetch_add(1, std::memory_order_relaxed); }

    static constexpr std::array<unsigned, 13> STATUSES = {200, 400, 403, 404, 405, 408, 413,
                                                          429, 431, 500, 503, 505, 0};
    static constexpr std::array<double, 12> BUCKETS = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                       0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

  private:
    void RenderConnections(std::string& out) const;

    std::array<std::atomic<uint64_t>, STATUSES.size()> statuses_{};
    std::array<std::atomic<uint64_t>, BUCKETS.size() + 1> buckets_{};
    std::atomic<uint64_t> latencyCount_{0};
    std::atomic<uint64_t> latencySumNanos_{0};
    std::atomic<int64_t> connectionsOpen_{0};
    std::atomic<uint64_t> connectionsRefused_{0};
    std::atomic<uint64_t> acceptPauses_{0};
    std::atomic<uint64_t> namesRefused_{0};
};

}  // namespace quorvane::server
