#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/DesktopApp.h"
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

// The window's loop as DesktopApp runs it, on a clock of our own: a frame at each deadline (its logic in the
// pacer's steps), then a wait for input or the next deadline that input may end early and the system may
// let run late. The game's timers (a coin pop, a box drop, a countdown's seconds) must come due at the same
// game times as with frames exactly on their deadlines, however long the game sits idle and at rest.
struct LoopRun {
    double clock = 100.0;
    std::vector<double> starts;  // each frame's start on the clock
    std::vector<double> times;   // the game time in each frame
    std::vector<bool> atRest;    // whether each frame was one at rest
    std::vector<int> steps;      // each frame's steps of logic
};

struct IdleSpan {
    const char* what;
    double seconds;
    double late;        // how long each wait oversleeps
    double inputEvery;  // input ends a wait early this often (0: no input)
    double tapAt;       // one input this long after the start (0: none)
};

LoopRun RunLoop(const IdleSpan& span, Scene& scene) {
    FramePacer pacer;
    LoopRun run;
    const double start = run.clock, end = run.clock + span.seconds;
    double nextInput = span.inputEvery > 0 ? run.clock + span.inputEvery : 1e300;
    double tap = span.tapAt > 0 ? start + span.tapAt : 1e300;
    while (run.clock < end) {
        run.starts.push_back(run.clock);
        const double duration = pacer.BeginFrame(run.clock);
        for (int step = 0; step < pacer.Steps(); ++step)
            scene.Frame(static_cast<float>(duration / pacer.Steps()));
        run.times.push_back(scene.time);
        run.atRest.push_back(pacer.AtRest());
        run.steps.push_back(pacer.Steps());
        run.clock += 0.0004;  // the frame's work
        pacer.WaitForDeadline([&run] { return run.clock; },
                              [&](int milliseconds) {
                                  EXPECT_GE(milliseconds, 1);
                                  const double woken = run.clock + milliseconds / 1000.0 + span.late;
                                  const double input = std::min(nextInput, tap);
                                  if (input < woken) {
                                      run.clock = input;
                                      if (input == tap)
                                          tap = 1e300;
                                      else
                                          nextInput += span.inputEvery;
                                      pacer.NoteInput(run.clock);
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
        {"half a second, waking on time", 0.5, 0, 0, 0},
        {"ten seconds, each wait a millisecond late", 10, 0.001, 0, 0},
        {"a minute with input every 7 ms", 60, 0.0002, 0.007, 0},
        {"ten minutes, waits 3 ms late", 600, 0.003, 0, 0},
        {"a minute with a tap after twenty seconds", 60, 0.0005, 0, 20.01},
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
        // Frames stay a period apart on average, two at rest: sleeping neither skips nor adds frames.
        double full = span.seconds, resting = 0;
        if (span.inputEvery == 0) {
            const double rest = FramePacer::REST_AFTER_SECONDS;
            resting = std::max(0.0, span.seconds - rest);
            if (span.tapAt > 0)
                resting = std::max(0.0, span.tapAt - rest) + std::max(0.0, span.seconds - span.tapAt - rest);
            full = span.seconds - resting;
        }
        EXPECT_NEAR(static_cast<double>(run.starts.size()), full * 60 + resting * 30, 3.0);
        // Each timer fires once per due time, in the first step at or past it, a period late at most.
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

// Without input for a while the loop rests: frames come two periods apart, each running two steps of a
// period. A tap ends the rest within a period, and frames come every period again.
TEST(FramePacerTest, AtRestFramesComeHalfAsOftenUntilInput) {
    const IdleSpan span{"a tap after eight seconds", 14, 0, 0, 8.005};
    Scene scene;
    const LoopRun run = RunLoop(span, scene);
    const double p = 1.0 / 60;
    const double rest = FramePacer::REST_AFTER_SECONDS;
    for (size_t i = 1; i < run.starts.size(); ++i) {
        const double at = run.starts[i] - run.starts[0];
        const double gap = run.starts[i] - run.starts[i - 1];
        SCOPED_TRACE(at);
        if (at < rest - p) {
            ASSERT_FALSE(run.atRest[i]);
            ASSERT_NEAR(gap, p, 1e-3);
            ASSERT_EQ(run.steps[i], 1);
        } else if (at > rest + 3 * p && at < span.tapAt - 3 * p) {
            ASSERT_TRUE(run.atRest[i]);
            ASSERT_NEAR(gap, 2 * p, 1e-3);
            ASSERT_EQ(run.steps[i], 2);
        } else if (at > span.tapAt + p && at < span.tapAt + rest - p) {
            ASSERT_FALSE(run.atRest[i]);
            ASSERT_LE(gap, p + 1e-3);
        }
    }
    // The first frame after the tap comes within a period of it.
    const auto after = std::find_if(run.starts.begin(), run.starts.end(),
                                    [&](double s) { return s - run.starts[0] >= span.tapAt; });
    ASSERT_NE(after, run.starts.end());
    EXPECT_LE(*after - run.starts[0] - span.tapAt, p + 1e-3);
    // Rest again after the time without input.
    EXPECT_TRUE(run.atRest.back());
}

// What the player does (pointer, touch, keys, typing) and the window coming back into view end the rest;
// the system's own events do not.
TEST(FramePacerTest, OnlyThePlayersDoingEndsTheRest) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        bool input;
    };
    const Case cases[] = {
        {SDL_MOUSEMOTION, 0, true},
        {SDL_MOUSEBUTTONDOWN, 0, true},
        {SDL_MOUSEWHEEL, 0, true},
        {SDL_FINGERDOWN, 0, true},
        {SDL_FINGERMOTION, 0, true},
        {SDL_KEYDOWN, 0, true},
        {SDL_TEXTINPUT, 0, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, false},
        {SDL_AUDIODEVICEADDED, 0, false},
        {SDL_USEREVENT, 0, false},
        {SDL_RENDER_TARGETS_RESET, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        event.window.event = c.windowEvent;
        EXPECT_EQ(DesktopApp::IsPlayerInput(event), c.input)
            << "event " << c.type << "/" << int{c.windowEvent};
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
