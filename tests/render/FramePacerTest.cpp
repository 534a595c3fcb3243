#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"

namespace quorvane {
namespace {

TEST(FramePacerTest, FramesAreDueOnePeriodApartWithoutDrift) {
    FramePacer pacer;
    const double p = 1.0 / 60;
    EXPECT_NEAR(pacer.BeginFrame(10.0), p, 1e-12) << "the first frame lasts one period";
    // The work took 4 ms: wait the rest of the period.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.004), p - 0.004, 1e-9);
    // Woken a millisecond late: the frame is measured as it was, and the next wait is shorter by as much.
    EXPECT_NEAR(pacer.BeginFrame(10.0 + p + 0.001), p + 0.001, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + p + 0.002), p - 0.002, 1e-9);
    pacer.BeginFrame(10.0 + 2 * p);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + 2 * p), p, 1e-9);
}

TEST(FramePacerTest, AfterAStallTheDeadlinesStartAgainInsteadOfRushing) {
    FramePacer pacer;
    pacer.BeginFrame(0);
    pacer.WaitAfterFrame(0);
    // A fifth of a second without a frame.
    EXPECT_NEAR(pacer.BeginFrame(0.2), 0.2, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.2), 1.0 / 60, 1e-9) << "no burst of catch-up frames";
    // A very long stall is given to the game as a bounded step.
    EXPECT_NEAR(pacer.BeginFrame(10.0), FramePacer::MAX_FRAME_SECONDS, 1e-9);
}

TEST(FramePacerTest, TheRequestedRateSetsThePeriodAndZeroMeansTheDefault) {
    FramePacer pacer;
    pacer.SetFrameRate(30);
    pacer.BeginFrame(1);
    EXPECT_NEAR(pacer.WaitAfterFrame(1), 1.0 / 30, 1e-9);
    pacer.SetFrameRate(0);
    EXPECT_EQ(pacer.FrameRate(), 60);
    pacer.SetFrameRate(-1);
    EXPECT_EQ(pacer.FrameRate(), 60);
}

TEST(FramePacerTest, AResetMakesTheNextFrameAFreshStart) {
    FramePacer pacer;
    pacer.BeginFrame(0);
    pacer.Reset();
    // Back after an hour in the background: not an hour-long frame.
    EXPECT_NEAR(pacer.BeginFrame(3600), 1.0 / 60, 1e-9);
}

// The window's loop as DesktopApp runs it, on a clock of our own: a frame at each deadline, then a wait
// for input or the next deadline that input may end early and the system may let run late. The game's
// timers (a coin pop, a box drop, a countdown's seconds) must come due at the same game times as with
// frames exactly on their deadlines, however long the game sits idle.
struct LoopRun {
    double clock = 100.0;
    std::vector<double> starts;  // each frame's start on the clock
    std::vector<double> times;   // the game time in each frame
};

struct IdleSpan {
    const char* what;
    double seconds;
    double late;        // how long each wait oversleeps
    double inputEvery;  // input ends a wait early this often (0: no input)
};

LoopRun RunLoop(const IdleSpan& span, Scene& scene) {
    FramePacer pacer;
    LoopRun run;
    const double end = run.clock + span.seconds;
    double nextInput = span.inputEvery > 0 ? run.clock + span.inputEvery : 1e300;
    while (run.clock < end) {
        run.starts.push_back(run.clock);
        scene.Frame(static_cast<float>(pacer.BeginFrame(run.clock)));
        run.times.push_back(scene.time);
        run.clock += 0.0004;  // the frame's work
        pacer.WaitForDeadline([&run] { return run.clock; },
                              [&](int milliseconds) {
                                  EXPECT_GE(milliseconds, 1);
                                  const double woken = run.clock + milliseconds / 1000.0 + span.late;
                                  if (nextInput < woken) {
                                      run.clock = nextInput;
                                      nextInput += span.inputEvery;
                                  } else {
                                      run.clock = woken;
                                  }
                                  return true;
                              });
    }
    return run;
}

TEST(FramePacerTest, AWaitingLoopKeepsTheGameTimersDueTimesOverIdleSpans) {
    const IdleSpan spans[] = {
        {"half a second, waking on time", 0.5, 0, 0},
        {"ten seconds, each wait a millisecond late", 10, 0.001, 0},
        {"a minute with input every 7 ms", 60, 0.0002, 0.007},
        {"ten minutes, waits 3 ms late", 600, 0.003, 0},
    };
    const double p = 1.0 / 60;
    for (const IdleSpan& span : spans) {
        SCOPED_TRACE(span.what);
        Scene scene;
        // Game times at which each timer fired, and the loop's clock then.
        struct Fired {
            std::vector<double> at;
        } pop, drop, second;
        scene.scheduler.Repeat(0.75f, 0.75f, [&] { pop.at.push_back(scene.time); });
        scene.scheduler.Repeat(12.5f, 12.5f, [&] { drop.at.push_back(scene.time); });
        scene.scheduler.Repeat(1.0f, 1.0f, [&] { second.at.push_back(scene.time); });
        const LoopRun run = RunLoop(span, scene);

        // Game time is the time since the first frame (which lasts a period), never drifting.
        for (size_t i = 0; i < run.starts.size(); ++i) {
            ASSERT_NEAR(run.times[i], run.starts[i] - run.starts[0] + p, 1e-4) << "frame " << i;
        }
        // Frames stay a period apart on average: sleeping neither skips nor adds frames.
        EXPECT_NEAR(static_cast<double>(run.starts.size()), span.seconds * 60, 2.0);
        // Each timer fires once per due time, in the first frame at or past it, a frame late at most.
        for (auto [fired, interval] : {std::pair{&pop, 0.75}, {&drop, 12.5}, {&second, 1.0}}) {
            const double last = run.times.back();
            const size_t due = static_cast<size_t>(std::floor(last / interval + 1e-9));
            ASSERT_EQ(fired->at.size(), due) << "timer every " << interval << " s";
            for (size_t k = 0; k < due; ++k) {
                const double at = (k + 1) * interval;
                EXPECT_GE(fired->at[k], at - 1e-4);
                EXPECT_LT(fired->at[k], at + p + span.late + 0.0005) << "timer every " << interval;
            }
        }
    }
}

TEST(FramePacerTest, TheWaitEndsAtTheDeadlineOrWhenTheLoopIsToStop) {
    FramePacer pacer;
    double clock = 0;
    // Before any frame there is nothing to wait for.
    pacer.WaitForDeadline([&] { return clock; },
                          [](int) {
                              ADD_FAILURE() << "waited before a frame";
                              return true;
                          });
    pacer.BeginFrame(clock);
    std::vector<int> asked;
    pacer.WaitForDeadline([&] { return clock; },
                          [&](int ms) {
                              asked.push_back(ms);
                              clock += 0.005;  // input after 5 ms each time
                              return true;
                          });
    // 16.7 ms rounded up, then what is left after each early wake.
    EXPECT_EQ(asked, (std::vector<int>{17, 12, 7, 2}));
    pacer.BeginFrame(clock);
    int calls = 0;
    pacer.WaitForDeadline([&] { return clock; }, [&](int) { return ++calls < 0; });
    EXPECT_EQ(calls, 1) << "a quit ends the wait at once";
}

}  // namespace
}  // namespace quorvane
