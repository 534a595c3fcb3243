/*
 * Holds a store's latest outcome as an atomic flag and counter, with the problem's text behind a
 * mutex. Whoever sets or clears the flag holds the mutex, so flag and text change together.
 */
#include "StoreHealth.h"

namespace quorvane::server {

void StoreHealth::Succeeded() {
    if (!failing_.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(mutex_);
    failing_.store(false, std::memory_order_release);
    problem_.clear();
}

void StoreHealth::Failed(const std::string& problem, uint64_t scores) {
    errors_.fetch_add(scores, std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    problem_ = problem;
    failing_.store(true, std::memory_order_release);
}

void StoreHealth::Fill(StoreStatus& status) const {
    status.errors += errors_.load(std::memory_order_relaxed);
    if (failing_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mutex_);
        // Checked again under the lock: a success in between clears the text, and an unhealthy
        // status would then carry no reason.
        if (failing_.load(std::memory_order_relaxed)) {
            status.healthy = false;
            status.problem = problem_;
        }
    }
}

}  // namespace quorvane::server
