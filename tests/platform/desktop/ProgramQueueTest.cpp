/*
 * Checks how a queue of programs, run one after another off the calling thread, handles a batch's
 * time limit and the arrival of a newer batch. Lambdas stand in for running real programs,
 * recording their arguments and returning a status. Add queues a program and returns its id, with
 * a true second argument opening a new batch; Finish is called before TakeOutcomes, so that the
 * outcomes are complete when compared by id and status.
 */
#include "platform/desktop/ProgramQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

using Arguments = std::vector<std::string>;

// A batch's programs share one bound: a program that never answers is given what is left of it, and those
// after it are not run once it is up.
TEST(ProgramQueueTest, ABatchTakesNoLongerThanItsBoundWhateverItsProgramsDo) {
    constexpr int BOUND_MS = 200;
    std::vector<int> given;
    std::vector<Arguments> ran;
    ProgramQueue::Runner neverAnswers = [&](const Arguments& a, int timeoutMs) {
        given.push_back(timeoutMs);
        ran.push_back(a);
        // Sleeping for the whole time given uses up the batch's bound, so programs 1 to 6 reach
        // their turn with nothing left and are reported NOT_RUN without a call to the runner.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return ProgramQueue::NOT_RUN;
    };
    std::vector<ProgramQueue::Outcome> outcomes;
    {
        ProgramQueue queue(neverAnswers, std::chrono::milliseconds(BOUND_MS));
        std::vector<uint64_t> ids;
        for (int i = 0; i < 7; ++i) {
            ids.push_back(queue.Add({"program", std::to_string(i)}, i == 0));
        }
        queue.Finish();
        outcomes = queue.TakeOutcomes();
        ASSERT_EQ(outcomes.size(), 7u);
        for (size_t i = 0; i < outcomes.size(); ++i) {
            EXPECT_EQ(outcomes[i].id, ids[i]);
            EXPECT_EQ(outcomes[i].status, ProgramQueue::NOT_RUN);
        }
    }
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], (Arguments{"program", "0"}));
    ASSERT_EQ(given.size(), 1u);
    EXPECT_GT(given[0], 0);
    EXPECT_LE(given[0], BOUND_MS);
}

// A new batch replaces what still waits of the one before, and runs with a bound of its own.
TEST(ProgramQueueTest, ANewBatchReplacesTheProgramsStillWaiting) {
    std::vector<Arguments> ran;
    bool firstRunning = false, release = false;
    std::mutex m;
    std::condition_variable cv;
    ProgramQueue::Runner runner = [&](const Arguments& a, int) {
        std::unique_lock lock(m);
        ran.push_back(a);
        if (a[0] == "first") {
            firstRunning = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        }
        return 0;
    };
    ProgramQueue queue(runner, std::chrono::seconds(30));
    const uint64_t first = queue.Add({"first"}, true);
    const uint64_t waiting = queue.Add({"waiting"}, false);
    {
        // The first program must be inside the runner before the next batch is added; if it were
        // still waiting, it would be replaced as well and the runner would never see it.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return firstRunning; });
    }
    const uint64_t cancel = queue.Add({"cancel"}, true);
    const uint64_t after = queue.Add({"after"}, false);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    queue.Finish();
    const std::vector<ProgramQueue::Outcome> outcomes = queue.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 4u);
    // The dropped program comes first, since its outcome is settled when cancel is added, while
    // first is still held in the runner.
    EXPECT_EQ(outcomes[0].id, waiting);
    EXPECT_EQ(outcomes[0].status, ProgramQueue::DROPPED);
    EXPECT_EQ(outcomes[1].id, first);
    EXPECT_EQ(outcomes[2].id, cancel);
    EXPECT_EQ(outcomes[3].id, after);
    EXPECT_EQ(ran, (std::vector<Arguments>{{"first"}, {"cancel"}, {"after"}}));
}

}  // namespace
}  // namespace quorvane
