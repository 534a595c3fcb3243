#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Store.h"

namespace quorvane::server {

// A store's last result and its count of failures, written by its threads and read by /healthz and
// /metrics. Thread-safe; a store that keeps succeeding takes no lock.
class StoreHealth {
  public:
    // The last attempt worked: whatever failed before is over.
    void Succeeded();
    // The last attempt failed for `problem`, costing `scores` scores.
    void Failed(const std::string& problem, uint64_t scores);
    // Adds the error count to `status`, and the last problem while it lasts (leaving it unhealthy).
    void Fill(StoreStatus& status) const;

  private:
    std::atomic<bool> failing_{false};
    std::atomic<uint64_t> errors_{0};
    mutable std::mutex mutex_;
    std::string problem_;
};

}  // namespace quorvane::server
