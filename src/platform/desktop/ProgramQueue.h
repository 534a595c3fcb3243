#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {

// Runs programs one after the other on a worker thread of its own, so that a program slow to answer
// never holds up the caller. Programs come in batches, each with one bound on its whole run: a program
// still waiting when its batch's time is up is not run, and one running then is given no longer.
class ProgramQueue {
  public:
    // Runs a program from its argument list within `timeoutMs`; its exit status, or a negative number.
    using Runner = std::function<int(const std::vector<std::string>& arguments, int timeoutMs)>;
    // Status of a program not run because its batch's time was up.
    static constexpr int NOT_RUN = -1;
    // Status of a program replaced by a later batch before it ran.
    static constexpr int DROPPED = -2;

    // What became of one program.
    struct Outcome {
        uint64_t id = 0;
        int status = NOT_RUN;
    };

    ProgramQueue(Runner runner, std::chrono::milliseconds batchBound);
    // Finish(), then the worker ends.
    ~ProgramQueue();
    ProgramQueue(const ProgramQueue&) = delete;
    ProgramQueue& operator=(const ProgramQueue&) = delete;

    // Queues a program and gives its id. A new batch replaces the programs still waiting (they are not
    // run) and has the whole bound from now; otherwise the program joins the batch in force, or starts one
    // when that batch's time is up.
    uint64_t Add(std::vector<std::string> arguments, bool newBatch);
    // Waits until every queued program has run or its batch's time is up: never past the last bound.
    void Finish();
    // What became of the programs since the last call, in the order they were queued or dropped.
    std::vector<Outcome> TakeOutcomes();

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        uint64_t id = 0;
        std::vector<std::string> arguments;
        Clock::time_point deadline;
    };

    void Work();

    Runner runner_;
    std::chrono::milliseconds bound_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    std::vector<Outcome> outcomes_;
    Clock::time_point batchDeadline_{};
    uint64_t nextId_ = 1;
    bool running_ = false;
    bool stopping_ = false;
    // Last: it starts once everything it reads is in place.
    std::thread worker_;
};

}  // namespace quorvane
