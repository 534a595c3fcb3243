/*
 * Hands jobs from the caller to one worker thread, first in, first out. Add fills waiting_, Work
 * moves each job's status to outcomes_, and TakeOutcomes empties that. Both the worker and Finish
 * wait on changed_, so every change wakes all.
 */
#include "platform/desktop/ProgramQueue.h"

namespace quorvane {

ProgramQueue::ProgramQueue(Runner runner, std::chrono::milliseconds batchBound)
    : runner_(std::move(runner)), bound_(batchBound), worker_([this] { Work(); }) {}

ProgramQueue::~ProgramQueue() {
    Finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

uint64_t ProgramQueue::Add(std::vector<std::string> arguments, bool newBatch) {
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        if (newBatch) {
            // A job already running has left waiting_, so it is not dropped and still reports its
            // own status.
            for (const Job& dropped : waiting_) {
                outcomes_.push_back({dropped.id, DROPPED});
            }
            waiting_.clear();
        }
        // With a bound of 500 ms, jobs added at 0 and 400 ms share the deadline 500; one added at
        // 600 gets 1100.
        if (newBatch || now >= batchDeadline_) {
            batchDeadline_ = now + bound_;
        }
        id = nextId_++;
        waiting_.push_back({id, std::move(arguments), batchDeadline_});
    }
    changed_.notify_all();
    return id;
}

void ProgramQueue::Finish() {
    std::unique_lock lock(mutex_);
    // waiting_ is already empty while the last job runs, hence running_ as well.
    changed_.wait(lock, [this] { return waiting_.empty() && !running_; });
}

std::vector<ProgramQueue::Outcome> ProgramQueue::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    std::vector<Outcome> taken;
    taken.swap(outcomes_);
    return taken;
}

void ProgramQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Rounds down to whole milliseconds, so 0.9 ms left counts as none.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(job.deadline - Clock::now());
        if (left.count() <= 0) {
            outcomes_.push_back({job.id, NOT_RUN});
            changed_.notify_all();
            continue;
        }
        running_ = true;
        // Unlocked during the run, so Add and TakeOutcomes need not wait for the program.
        lock.unlock();
        const int status = runner_(job.arguments, static_cast<int>(left.count()));
        lock.lock();
        running_ = false;
        outcomes_.push_back({job.id, status});
        changed_.notify_all();
    }
}

}  // namespace quorvane
