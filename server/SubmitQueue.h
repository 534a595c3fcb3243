#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "Store.h"

namespace quorvane::server {

// Scores waiting for a store's writing thread. Submitters add to it from any thread; the one writing
// thread takes everything waiting at once, so scores that arrive together are handled together.
class SubmitQueue {
  public:
    // What a queued item asks of the store: to take a score, or an operator's change to one player
    // (removing the device, or renaming its player to the score's name).
    enum class Change { Score, Remove, Rename };
    struct Pending {
        Score score;
        Store::Done done;
        Change change = Change::Score;
    };

    // Queues the score, or answers it at once as refused when the queue is closed.
    void Push(Score score, Store::Done done, Change change = Change::Score);
    // Queues every item of `items` (leaving it empty) with one wake-up; for a queue between two stages,
    // which is closed only once nothing more comes.
    void PushAll(std::vector<Pending>& items);
    // Waits until a score is waiting or the queue is closed, then moves everything waiting into `batch`.
    // Returns false when the queue is closed and nothing is left.
    bool Take(std::vector<Pending>& batch);
    // Moves everything waiting into the empty `batch` without waiting.
    void TryTake(std::vector<Pending>& batch);
    // Stops taking scores and wakes every waiter; returns false if the queue was already closed.
    bool Close();
    bool Closed();
    // How many scores are waiting.
    size_t Size();
    // Waits up to `timeout`, returning early when the queue closes.
    void WaitForClose(std::chrono::milliseconds timeout);

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable closeWake_;
    std::vector<Pending> pending_;
    bool closing_ = false;
};

}  // namespace quorvane::server
