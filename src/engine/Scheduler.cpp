#include "engine/Scheduler.h"

#include <algorithm>

namespace quorvane {

namespace {
// Sums of frame times drift by a few ulps; without slack, 30 frames of 1/60 s could miss 0.5 s.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

Handle Scheduler::StartSequence(const void* owner, std::vector<SequenceBuilder::Item> items) {
    auto job = std::make_shared<Job>();
    job->state = std::make_shared<JobState>();
    job->owner = owner;
    job->items = std::move(items);
    Handle handle(job->state);
    jobs.push_back(job);
    // The leading steps run now, in the caller's frame, as a coroutine's first stretch would.
    if (RunSteps(*job, clock, frames)) {
        job->state->finished = true;
    }
    return handle;
}

Handle Scheduler::Repeat(float delay, float interval, std::function<void()> tick, const void* owner) {
    auto job = std::make_shared<Job>();
    job->state = std::make_shared<JobState>();
    job->owner = owner;
    job->isTimer = true;
    job->tick = std::move(tick);
    job->due = clock + std::max(0.0f, delay);
    job->interval = interval;
    jobs.push_back(job);
    return Handle(job->state);
}

void Scheduler::StopAll(const void* owner) {
    for (auto& job : jobs) {
        if (job->owner == owner) {
            job->state->stopped = true;
        }
    }
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        jobs.begin(), jobs.end(), [](const auto& j) { return !j->state->stopped && !j->state->finished; }));
}

bool Scheduler::RunSteps(Job& job, double now, std::uint64_t frame) {
    while (job.next < job.items.size()) {
        if (job.state->stopped) {
            return true;
        }
        const SequenceBuilder::Item& item = job.items[job.next];
        if (item.step) {
            ++job.next;
            item.step();
            continue;
        }
        if (!job.waiting) {
            job.waiting = true;
            job.waitUntil = now + item.wait;
            job.waitFrame = frame + 1;
        }
        bool over = item.nextFrame ? frame >= job.waitFrame : now + TIME_SLACK >= job.waitUntil;
        if (!over) {
            return false;
        }
        job.waiting = false;
        ++job.next;
    }
    return true;
}

void Scheduler::Advance(double now, std::uint64_t frame) {
    // Jobs started by a step are appended and looked at in this same pass; they are not due yet.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::shared_ptr<Job> job = jobs[i];
        if (job->state->stopped || job->state->finished) {
            continue;
        }
        if (!job->isTimer) {
            if (RunSteps(*job, now, frame)) {
                job->state->finished = true;
            }
            continue;
        }
        if (now + TIME_SLACK < job->due) {
            continue;
        }
        job->due += job->interval;
        if (job->due <= now + TIME_SLACK) {
            // After a long frame the next tick comes an interval later, not in a burst.
            job->due = now + std::max(0.0f, job->interval);
        }
        if (job->tick) {
            job->tick();
        }
    }
    std::erase_if(jobs, [](const auto& j) { return j->state->stopped || j->state->finished; });
}

}  // namespace quorvane
