#pragma once

#include <memory>

namespace quorvane {

// The running state of one timed job (sequence, timer or tween), shared with its runner.
struct JobState {
    bool stopped = false;
    bool finished = false;
};

// Lets the starter of a timed job stop it later or ask whether it still runs. Empty by default;
// copying is cheap and a handle never keeps a finished job alive.
class Handle {
  public:
    Handle() = default;
    explicit Handle(std::weak_ptr<JobState> job) : job(std::move(job)) {}

    // True while the job has steps, ticks or movement left and was not stopped.
    bool IsRunning() const {
        auto s = job.lock();
        return s && !s->stopped && !s->finished;
    }
    // Stops the job: nothing more of it runs (a tween stays where it is, no completion).
    void Stop() const {
        if (auto s = job.lock()) {
            s->stopped = true;
        }
    }

  private:
    std::weak_ptr<JobState> job;
};

}  // namespace quorvane
