#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/SequenceBuilder.h"

namespace quorvane {

// Runs the scene's timed sequences and repeating timers on game time. The scene advances it once a
// frame, after the components' Update. Sequences and timers run until they end or are stopped (by
// their handle, or all of an owner's with StopAll); hiding or disabling a component does not stop
// what it started.
class Scheduler {
  public:
    // `clock` and `frames` are the scene's game time and frame count, read when a job starts.
    Scheduler(const double& clock, const std::uint64_t& frames) : clock(clock), frames(frames) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A new sequence; `owner` (any pointer, usually the starting component) lets StopAll find it.
    SequenceBuilder Sequence(const void* owner = nullptr) { return SequenceBuilder(*this, owner); }
    // Calls `tick` first `delay` seconds from now, then every `interval` seconds. A frame that passes
    // several ticks calls it once; the next tick is then an interval after that frame.
    Handle Repeat(float delay, float interval, std::function<void()> tick, const void* owner = nullptr);
    // Stops every sequence and timer started with this owner.
    void StopAll(const void* owner);
    // Sequences and timers still running.
    std::size_t RunningCount() const;

    // Runs the steps and ticks that are due at game time `now` (the frame's time).
    void Advance(double now, std::uint64_t frame);

  private:
    friend class SequenceBuilder;
    struct Job {
        std::shared_ptr<JobState> state;
        const void* owner = nullptr;
        // Sequence
        std::vector<SequenceBuilder::Item> items;
        std::size_t next = 0;
        double waitUntil = 0;
        std::uint64_t waitFrame = 0;
        bool waiting = false;
        // Timer
        bool isTimer = false;
        std::function<void()> tick;
        double due = 0;
        float interval = 0;
    };
    Handle StartSequence(const void* owner, std::vector<SequenceBuilder::Item> items);
    // Runs steps until a wait that has not ended; returns true when the sequence is done.
    bool RunSteps(Job& job, double now, std::uint64_t frame);

    const double& clock;
    const std::uint64_t& frames;
    std::vector<std::shared_ptr<Job>> jobs;
};

}  // namespace quorvane
