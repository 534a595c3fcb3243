/*
 * Hands items from many threads to one taker by swapping whole vectors under a mutex, so the lock
 * is held briefly however long the batch is. Closing refuses new scores from Push, while Take
 * still delivers what is waiting and returns false only after that.
 */
#include "SubmitQueue.h"

#include <iterator>

namespace quorvane::server {

void SubmitQueue::Push(Score score, Store::Done done, Change change) {
    {
        std::lock_guard lock(mutex_);
        if (!closing_) {
            // A taker woken for the first waiting score takes the ones after it too: waking another for
            // each would split them into batches of one.
            const bool first = pending_.empty();
            pending_.push_back(Pending{std::move(score), std::move(done), change});
            if (first) {
                wake_.notify_one();
            }
            return;
        }
    }
    // Called after the lock is released, so that a callback may use the queue again without a
    // deadlock.
    done(SubmitResult{false, {}, "the store is closed"});
}

void SubmitQueue::PushAll(std::vector<Pending>& items) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) {
            // The usual case moves no item: the vectors trade places and `items` receives the
            // empty one.
            pending_.swap(items);
        } else {
            pending_.insert(pending_.end(), std::make_move_iterator(items.begin()),
                            std::make_move_iterator(items.end()));
            items.clear();
        }
    }
    wake_.notify_one();
}

bool SubmitQueue::Take(std::vector<Pending>& batch) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return closing_ || !pending_.empty(); });
    if (pending_.empty()) {
        return false;  // closing, and everything submitted is answered
    }
    // A swap, so `batch` must come in empty: anything left in it would go back into the queue.
    batch.swap(pending_);
    return true;
}

void SubmitQueue::TryTake(std::vector<Pending>& batch) {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
}

bool SubmitQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        if (closing_) {
            return false;
        }
        // Set under the mutex, so that a waiter cannot miss it between its check and its sleep.
        closing_ = true;
    }
    wake_.notify_all();
    closeWake_.notify_all();
    return true;
}

bool SubmitQueue::Closed() {
    std::lock_guard lock(mutex_);
    return closing_;
}

size_t SubmitQueue::Size() {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void SubmitQueue::WaitForClose(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    closeWake_.wait_for(lock, timeout, [this] { return closing_; });
}

}  // namespace quorvane::server
